/*
 * Restores one saved QuickSDK purchase twice and checks that the player is paid once. Each round
 * writes the same record, drops the purchase instance as a restart would, loads the record back
 * and restores it.
 */
#include "platform/zqd_iap.h"
#include "platform/zqd_native.h"
#include "player/player_data.h"
#include "system/global_data.h"
#include "tables/app_property_info.h"
#include "tests/support/game/online_test.h"

namespace zqd {

namespace {

using PurchaseTest = OnlineTest;

TEST_F(PurchaseTest, APurchaseCutOffBeforeOrAfterItsGrantIsDeliveredOnce) {
    // The property has to be in place before Init, which sets up the channel from it.
    AppPropertyInfoManager::Instance().CurrentAppInfo()->QuickSDKProperty = MakeShared<AppPropertyInfo::QuickSDKInfo>();
    ZQDNative::Instance().Init(nullptr);
    LogIn();
    GlobalData::g_StoreType = eAppStoreType::QuickSDK;
    // Read once, before both rounds: the second round also expects 100 more than this, not 200,
    // since its order was granted in the first.
    const int gems = PlayerData::Instance().GetPoint(ePOINT_TYPE::Gem);

    // The second round finds the record again, as after a reply that was lost.
    for (int round = 0; round < 2; ++round) {
        ZQDIAP::Instance().AddSaveData_QuickSDK("gems_small", "order", "payload", "receipt", false, false);
        ZQDIAP::ClearInstance();
        ZQDIAP::Instance().LoadSavedData();
        std::optional<eInAppPurchaseResult> heard;
        ZQDIAP::Instance().DoPurchaseRestore(
            Bind(&listener_, [&](eInAppPurchaseResult result, const std::string&) { heard = result; }), nullptr);
        PumpUntil([&] { return heard.has_value(); });
        EXPECT_EQ(heard, eInAppPurchaseResult::RestroreSuccess);
        // The record goes even when the server had granted the order before; otherwise it would be
        // restored at every start.
        EXPECT_FALSE(ZQDIAP::Instance().HasRestore());
        EXPECT_EQ(PlayerData::Instance().GetPoint(ePOINT_TYPE::Gem), gems + 100);
    }
}

}  // namespace

}  // namespace zqd
