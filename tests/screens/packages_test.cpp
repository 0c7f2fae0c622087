/*
 * Checks the order of the package page, the price text without a package, and the popup that gives
 * out a package's rewards step by step. No server takes part: the tests put records straight into
 * PlayerPackageData, open POPUP_Package on them and hand replies to NetworkHandler themselves. The
 * popup reads the package by its id from that shared player data, so the record has to be there
 * before OpenPopup. Packages with reward_auto_send false are read through the small list, the
 * others through the big one.
 */
#include <gmock/gmock.h>

#include "client/network_handler.h"
#include "engine/toolkit/ui_sprite.h"
#include "engine/toolkit/ui_widget.h"
#include "net/packets/account_login.h"
#include "net/packets/purchase.h"
#include "player/player_package_data.h"
#include "screens/shop/package_purchase.h"
#include "screens/shop/page_in_app_package.h"
#include "screens/shop/popup_package.h"
#include "screens/shop/ui_popup_package_content.h"
#include "tests/support/game/shell_test.h"
#include "tests/support/player/sample_records.h"
#include "ui/alarm_manager.h"
#include "ui/framework/popup_manager.h"
#include "ui/widgets/list_item.h"
#include "ui/widgets/ui_draggable_panel2.h"
#include "ui/widgets/ui_icon.h"

namespace zqd {
namespace {

using testing::ElementsAre;

class PackagesTest : public ShellTest {
protected:
    PackagesTest() { LoadPlainPage(); }

    // Returns the ids in the order the page would show them. A package that the page leaves out is
    // missing from the result, so the expected list checks filtering and sorting together.
    static List<int> Order(const List<std::string>& packages) {
        List<int> ids;
        // Before C++23 the list made by RecordsOf is gone by the time the loop's body runs, so
        // this needs OrderPackages to return a list that keeps its packages alive.
        for (const auto& package : PAGE_InAppPackage::OrderPackages(*RecordsOf<CS_IAPPackagePageInfoData>(packages)))
            ids.Add(package->package_idn);
        return ids;
    }
};

// Package 6 was offered by itself half an hour ago, and its offer shows for an hour; package 7 has an offer that has
// not been shown.
TEST_F(PackagesTest, ThePageSortsTimedOffersFirstAndShowsSelfOpeningOnesOnlyWhileOffered) {
    PlayerPackageData& packages = PlayerPackageData::Instance();
    // The saved showing and the condition below together make the offer's end: shown 30 minutes
    // ago for 60 minutes, package 6 runs out in 30 minutes. Package 7 gets the same condition but
    // no saved showing, so it has no running offer.
    packages.SetupFromLoginPost(*RecordOf<G2C_AccountLoginPostNotify>(
        R"({"player_save_data": {"package_popup_savedata":
            [{"package_idn": 6, "popup_count": 1, "last_popup_time": "now-30m"}]}})"));
    packages.UpdatePackagePopupData(RecordsOf<CS_IAPPackagePopupData>(
        {R"({"package_idn": 6, "condition_list": [{"condition": "ShowTimeMinutes", "value": 60}]})",
         R"({"package_idn": 7, "condition_list": [{"condition": "ShowTimeMinutes", "value": 60}]})"}));

    // Seven packages go in and six come out, since 7 opens by itself and is not on offer. Package
    // 6 ends in 30 minutes by its offer, before the two days of 2 and 1, which tie and go by
    // orders 1 and 2. Among the rest the buyable 4 leads in spite of its order 5, and then 3 and 5
    // follow by orders 0 and 3.
    EXPECT_THAT(Order({
                    R"({"package_idn": 1, "order": 2, "is_purchase_enable": true, "end_time": "now+2d",
                        "package_flags": "TimeSort"})",
                    R"({"package_idn": 2, "order": 1, "is_purchase_enable": true, "end_time": "now+2d",
                        "package_flags": "TimeSort"})",
                    R"({"package_idn": 3, "order": 0, "is_purchase_enable": false, "end_time": "now+1d",
                        "package_flags": "TimeSort"})",
                    R"({"package_idn": 4, "order": 5, "is_purchase_enable": true, "end_time": "max"})",
                    R"({"package_idn": 5, "order": 3, "is_purchase_enable": false, "end_time": "max"})",
                    R"({"package_idn": 6, "order": 9, "is_purchase_enable": true, "end_time": "now+3d",
                        "package_flags": "PopupFirst, TimeSort"})",
                    R"({"package_idn": 7, "order": 0, "is_purchase_enable": true, "end_time": "max",
                        "package_flags": "PopupFirst"})",
                }),
                ElementsAre(6, 2, 1, 4, 3, 5))
        << "the shown offer sorts by its earlier end; equal ends go by order; the unbuyable timed one joins the rest";
}

// The page shows no package before the server's list has come, nor the currency that the list names.
TEST_F(PackagesTest, NoPackageChosenShowsNoPriceRatherThanATextKey) {
    // Null is a valid argument here and gives an empty text, so the page can ask for a price
    // before it has a package.
    EXPECT_EQ(PackagePurchase::PriceText(nullptr), "");
}

// Nothing has put package 99 into the player data. The popup must go away by itself during Settle,
// without a reply to wait for.
TEST_F(PackagesTest, APackagePopupForAPackageTheAccountDoesNotKnowClosesAtOnce) {
    POPUP_Package::OpenPopup(99);
    Settle();
    EXPECT_FALSE(PopupManager::Instance().CurrentPopup());
}

// A step package with five steps after the purchase's own; steps 0 to 2 taken and 3 takeable.
TEST_F(PackagesTest, ThePackagePopupOpensOnTheFirstStepLeftToTake) {
    // Step 3 has an empty reward list on purpose: being takeable is enough to make it the head,
    // and a step without rewards must not be skipped. Steps 4 and 5 are neither taken nor
    // takeable, so a popup that opened on the last step or on the first would fail.
    PlayerPackageData::Instance().UpdatePackageInfo(RecordOf<CS_IAPPackageInfoData>(R"({
        "package_idn": 5, "is_already_purchased": true, "reward_auto_send": false, "reward_list": [
          {"reward_idx": 0, "is_alreayd_taked": true, "reward_list": [{"reward_type": "Gem", "reward_count": 1}]},
          {"reward_idx": 1, "is_alreayd_taked": true, "reward_list": [{"reward_type": "Gem", "reward_count": 1}]},
          {"reward_idx": 2, "is_alreayd_taked": true, "reward_list": [{"reward_type": "Gem", "reward_count": 1}]},
          {"reward_idx": 3, "is_take_enable": true, "reward_list": []},
          {"reward_idx": 4, "reward_list": [{"reward_type": "Gem", "reward_count": 1}]},
          {"reward_idx": 5, "reward_list": [{"reward_type": "Gem", "reward_count": 1}]}]})"));
    POPUP_Package::OpenPopup(5);
    Settle();
    const auto popup = As<POPUP_Package>(PopupManager::Instance().CurrentPopup());
    ASSERT_TRUE(popup);
    // Steps count from 0, so head 3 means that the three taken ones lie above the first row shown.
    EXPECT_EQ(popup->m_SmallScrollView->HeadIDX(), 3);
    EXPECT_FALSE(popup->m_BigScrollView->Object().ActiveSelf());
}

// A step's take: a taken step turns to taken at once; a refusal names itself and asks the server for the whole package
// again, whose answer without a package says the offer is gone.
TEST_F(PackagesTest, ATakenStepTurnsTakenAndARefusalFetchesThePackageAgain) {
    using Result = eInAppPurchaseResult;
    // Two refusals are tried because they get their texts differently: AlreadySendedReward has a
    // sentence of its own, while CannotPurchaseNow falls back to one that carries the result's
    // number, 12.
    const struct {
        Result result;
        const char* toast;
        bool refetched;
    } cases[] = {{Result::Success, "The reward is yours.", false},
                 {Result::AlreadySendedReward, "You have taken this reward already.", true},
                 {Result::CannotPurchaseNow, "The reward could not be taken (code 12).", true}};
    for (const auto& test : cases) {
        SCOPED_TRACE(EnumName(test.result));
        // Put in afresh for each case, because the Success case leaves step 1 taken and the next
        // case needs it takeable again.
        PlayerPackageData::Instance().UpdatePackageInfo(RecordOf<CS_IAPPackageInfoData>(R"({
            "package_idn": 5, "is_already_purchased": true, "reward_auto_send": false, "reward_list": [
              {"reward_idx": 0, "is_alreayd_taked": true, "reward_list": [{"reward_type": "Gem", "reward_count": 1}]},
              {"reward_idx": 1, "is_take_enable": true, "reward_list": [{"reward_type": "Gem", "reward_count": 1}]}]})"));
        POPUP_Package::OpenPopup(5);
        Settle();
        const auto popup = As<POPUP_Package>(PopupManager::Instance().CurrentPopup());
        ASSERT_TRUE(popup);
        Ref<UIPopupPackageSmallContent> row;
        for (const auto& item : popup->m_SmallScrollView->GetList()) {
            // Index is the row's place in the list. It equals reward_idx here because the steps
            // start at 0 without gaps.
            if (item->Index() == 1) row = item->ItemComponent<UIPopupPackageSmallContent>();
        }
        ASSERT_TRUE(row);
        row->OnTakeClicked();
        // The reply names its step by package_idn and reward_idx, which must match the row
        // touched, or the row would have no reason to change.
        G2C_PackageRewardTakeAck reply;
        reply.result = test.result;
        reply.package_idn = 5;
        reply.reward_idx = 1;
        NetworkHandler::Instance().Received_G2C_Packet(reply);
        // Read before the next packet, whose own toast can replace this one.
        EXPECT_EQ(AlarmManager::Instance().ShownText(), test.toast);
        // An alpha of 1 is the cover over a taken step. After a refusal it must stay at 0, even
        // when the refusal says that the reward was taken: the state waits for the package to be
        // fetched.
        EXPECT_EQ(row->m_Disable->Alpha(), test.result == Result::Success ? 1 : 0);
        // The package fetched again comes back without a package.
        NetworkHandler::Instance().Received_G2C_Packet(G2C_PackageInfoGetAck());
        // The same empty answer is handed in for every case, and its effect tells whether it was
        // asked for. After Success nobody waits for it and the toast stays; after a refusal it
        // reports the offer as gone.
        EXPECT_EQ(AlarmManager::Instance().ShownText() == "This offer is no longer available.", test.refetched);
        // The empty answer may or may not have closed the popup, so this clears what is left
        // before the next case opens its own.
        PopupManager::Instance().CloseAll();
        Settle();
    }
}

// A row that the list sets up again for a step without rewards shows no icon of the step before.
TEST_F(PackagesTest, AnAutomaticPackagesRowWithoutRewardsShowsNoIcon) {
    // Step 0 has two rewards, one for the main icon and one for the bonus icon, so that both have
    // something to clear when step 1 comes with none.
    PlayerPackageData::Instance().UpdatePackageInfo(RecordOf<CS_IAPPackageInfoData>(R"({
        "package_idn": 8, "reward_auto_send": true, "reward_list": [
          {"reward_idx": 0, "reward_list": [{"reward_type": "Gem", "reward_count": 1},
                                            {"reward_type": "Gold", "reward_count": 5}]},
          {"reward_idx": 1, "reward_name": "Later", "reward_list": []}]})"));
    POPUP_Package::OpenPopup(8);
    Settle();
    const auto popup = As<POPUP_Package>(PopupManager::Instance().CurrentPopup());
    ASSERT_TRUE(popup);
    ASSERT_FALSE(popup->m_BigScrollView->GetList().IsEmpty());
    const auto row = popup->m_BigScrollView->GetList()[0]->ItemComponent<UIPopupPackageBigContent>();
    // The steps are read from the player data's own package, so package 8 must not be replaced
    // while this reference is in use.
    const auto& steps = *PlayerPackageData::Instance().GetPackage(8)->reward_list;
    // The same row is set up twice by hand, as the list does when it reuses a row. The alphas of 1
    // come first to prove that the icons were on, as otherwise the zeros after step 1 would show
    // nothing.
    row->Setup(steps[0]);
    EXPECT_EQ(row->m_MainRewardIcon->IconSprite()->Alpha(), 1);
    EXPECT_EQ(row->m_BonusRewardIcon->IconSprite()->Alpha(), 1);
    row->Setup(steps[1]);
    EXPECT_EQ(row->m_MainRewardIcon->IconSprite()->Alpha(), 0);
    EXPECT_EQ(row->m_BonusRewardIcon->IconSprite()->Alpha(), 0);
}

}  // namespace
}  // namespace zqd
