#include "base/format.h"
#include "platform/local_services.h"
#include "platform/zqd_iap.h"
#include "player/player_data.h"
#include "system/global_data.h"
#include "tests/support/game/online_test.h"

namespace zqd {

namespace {

using Result = eInAppPurchaseResult;

// The development build pays at the desktop's store, which the stand-in keeps, so that a purchase outlasts its client.
class LocalStoreTest : public OnlineTest {
protected:
    void SetUp() override {
        OnlineTest::SetUp();
        const auto store = MakeShared<LocalBilling>();
        store->at_stand_in = true;
        DeviceServices::Instance().develop_store = store;
        LogIn();
        GlobalData::g_StoreType = eAppStoreType::Develop;
    }

    int Gems() const { return PlayerData::Instance().GetPoint(ePOINT_TYPE::Gem); }

    Result Buy(const std::string& product) {
        std::optional<Result> heard;
        // The callback writes to a local variable by reference, so this must not return before the
        // answer is in. Should the pumping end without one, value() throws instead of passing off
        // a made-up result.
        ZQDIAP::Instance().DoPurchaseProcess(
            product, Bind(&listener_, [&](Result result, const std::string&) { heard = result; }));
        PumpUntil([&] { return heard.has_value(); });
        return heard.value();
    }

    Result Restore() {
        std::optional<Result> heard;
        ZQDIAP::Instance().DoPurchaseRestore(
            Bind(&listener_, [&](Result result, const std::string&) { heard = result; }), nullptr);
        PumpUntil([&] { return heard.has_value(); });
        return heard.value();
    }
};

TEST_F(LocalStoreTest, TheStoreTellsItsPricesAndEachOutcome) {
    bool loaded = false;
    ZQDIAP::Instance().DoStoreProductLoad(Bind(&listener_, [&](bool) { loaded = true; }));
    PumpUntil([&] { return loaded; });
    EXPECT_EQ(ZQDIAP::Instance().GetProductLocalizePrice("gems_small"), "$0.99");

    const int gems = Gems();
    EXPECT_EQ(Buy("gems_small"), Result::Success);
    EXPECT_EQ(Gems(), gems + 100);
    // The three outcomes are queued in this order, and each of the next three purchases takes one.
    standin_.Command("store next cancel failure owned");
    EXPECT_EQ(Buy("gems_small"), Result::Cancel);
    EXPECT_EQ(Buy("gems_small"), Result::Failed);
    EXPECT_EQ(Buy("gems_small"), Result::AlreadyOwned);
    // An owned product is held by the store and not in the client's own records, so HasRestore is
    // false although Restore will deliver something.
    EXPECT_FALSE(ZQDIAP::Instance().HasRestore());
    EXPECT_EQ(Gems(), gems + 100);
    // What the store held delivers with the restore, and the store sells the product again.
    EXPECT_EQ(Restore(), Result::RestroreSuccess);
    // 100 from the first purchase and 100 from the restore; the cancelled, failed and already
    // owned attempts added nothing.
    EXPECT_EQ(Gems(), gems + 200);
    EXPECT_EQ(Buy("gems_small"), Result::Success);
    EXPECT_EQ(Gems(), gems + 300);
}

TEST_F(LocalStoreTest, APurchaseWhoseClientStoppedIsGrantedOnceAtTheNextStart) {
    const int gems = Gems();
    // The request is lost, then the reply to it: either way the client stops before it hears the server.
    for (const char* fault : {"ignore", "mute"}) {
        SCOPED_TRACE(fault);
        standin_.Command(Format("{0} C2G_InAppPurchase", fault));
        ZQDIAP::Instance().DoPurchaseProcess(
            "gems_medium", Unowned([](Result, const std::string&) { ADD_FAILURE() << "The server never answered"; }));
        // HasRestore turns true once the purchase is on record and still unconfirmed, which is the
        // moment at which the client is stopped.
        PumpUntil([&] { return ZQDIAP::Instance().HasRestore(); });
        standin_.Sync();
        // Dropping the instance loses what it held in memory, so what LoadSavedData finds next can
        // come only from the saved record.
        ZQDIAP::ClearInstance();

        ZQDIAP::Instance().LoadSavedData();
        ASSERT_TRUE(ZQDIAP::Instance().HasRestore());
        EXPECT_EQ(Restore(), Result::RestroreSuccess);
        EXPECT_FALSE(ZQDIAP::Instance().HasRestore());
    }
    // One grant of 550 for each fault. After "mute" the server had already handled the request, so
    // a restore that granted again would show here as 3 * 550.
    EXPECT_EQ(Gems(), gems + 2 * 550);
    EXPECT_EQ(Restore(), Result::RestoreEmpty);
}

}  // namespace

}  // namespace zqd
