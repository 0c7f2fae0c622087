/*
 * Checks the confirmation popup for a gem product and the product's row in the store, which both
 * add the rewards of running events to the product's own. The events sit in the shared
 * PlayerPackageData, so each fixture loads its own list before a product is shown. A product meets
 * its events where its package_idn equals an object's idx, and the tests pick numbers with or
 * without a match. The popup is opened anew for each product, while the row is one object that is
 * refilled, so its tests also check that nothing of the earlier product stays.
 */
#include <gmock/gmock.h>

#include <functional>

#include "base/format.h"
#include "engine/scene/scene_object.h"
#include "engine/templates/template.h"
#include "engine/toolkit/controls/ui_scroll_view.h"
#include "engine/toolkit/ui_geometry.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_widget.h"
#include "net/packets/currency.h"
#include "net/packets/event.h"
#include "net/packets/purchase.h"
#include "player/player_event_data.h"
#include "player/player_package_data.h"
#include "screens/shop/popup_gem_confirm.h"
#include "screens/shop/ui_gem_in_gem_store.h"
#include "tests/support/game/shell_test.h"
#include "tests/support/player/sample_records.h"
#include "ui/framework/popup_manager.h"
#include "ui/set_resolution.h"

namespace zqd {
namespace {

using testing::ElementsAre;

// A product with two bonus rewards, and a running first-purchase event that adds gems to it.
class GemStoreTest : public ShellTest {
protected:
    // Object 7 is the one the popup tests use: product 7 gains 100 gems from it, while product 9
    // matches no object.
    GemStoreTest() {
        LoadPlainPage();
        PlayerPackageData::Instance().UpdateGemStoreEventList(RecordsOf<CS_UEventData_GemStore>({
            R"({"event_idn": 1, "time_data": {"end_time": "max"}, "object_list": [{"idx": 7, "kind_type": "GemStoreFirst",
                "reward_data_list": [{"reward_type": "Gem", "reward_count": 100, "icon_id": "1"}]}]})",
            R"({"event_idn": 2, "object_list": [{"idx": 8, "kind_type": "GemStoreCountLimit", "kind_value": 3,
                "reward_data_list": [{"reward_type": "Gold", "reward_count": 10}]}]})"}));
    }

    Ref<POPUP_GemConfirm> Open(const std::string& product_json) {
        POPUP_GemConfirm::OpenPopup(RecordOf<CS_GemStoreIAPData>(product_json), "USD", {});
        Settle();
        return As<POPUP_GemConfirm>(PopupManager::Instance().CurrentPopup());
    }

    // Lists the active children in their order in the table, without sorting them, so a test sees
    // both the names and the order in which the groups stand. Hidden children are left out.
    static List<std::string> GroupNames(const Ref<POPUP_GemConfirm>& popup) {
        List<std::string> names;
        for (const auto& child : popup->m_ScrollTable->Object().Children()) {
            if (child->ActiveSelf()) names.Add(child->Name());
        }
        return names;
    }
};

TEST_F(GemStoreTest, TheConfirmationNamesItsGroupsInTheOrderTheyAreMade) {
    const Ref<POPUP_GemConfirm> popup =
        Open(R"({"product_id": "gems", "package_idn": 7, "gem_count": 550, "icon_id": "2",
        "bonus_reward_list": [{"reward_type": "Gold", "reward_count": 5000}, {"reward_type": "SP", "reward_count": 60}]})");
    ASSERT_TRUE(popup);
    // 00 is the product's own 550 gems and 01 the plus sign. From 11 on come the additions in the
    // order they are made: the event's 100 gems, then the Gold and the SP bonus.
    EXPECT_THAT(GroupNames(popup),
                ElementsAre("00.gem_group", "01.plus", "11.gem_group", "12.reward_group", "13.reward_group"));
    EXPECT_EQ(popup->m_RewardGroup->Object().Name(), "12.reward_group") << "the template is the first reward group";
    // The last child is 13.reward_group, a copy made for the second reward. The reference turns
    // false once its object is destroyed, so it is taken before the popup closes.
    const Ref<SceneObject> copy = popup->m_ScrollTable->Object().Children().Last();
    popup->Close();
    Settle();
    EXPECT_FALSE(copy) << "the copies go with the popup";
}

TEST_F(GemStoreTest, AProductWithoutBonusOrEventShowsItsGemsAlone) {
    const Ref<POPUP_GemConfirm> popup =
        Open(R"({"product_id": "gems", "package_idn": 9, "gem_count": 100, "icon_id": "1"})");
    ASSERT_TRUE(popup);
    EXPECT_THAT(GroupNames(popup), ElementsAre("00.gem_group"));
    // The two counts cover the additions and not the product's own gem group, which is shown here
    // while their sum is 0.
    EXPECT_EQ(popup->GemGroupCount() + popup->RewardGroupCount(), 0);
}

// Groups that fit stand in the middle of the view; a row longer than the view starts at its first group, so that a
// drag shows the rest.
TEST_F(GemStoreTest, GroupsThatFitStandInTheMiddleAndALongerRowStartsAtItsFirst) {
    // Format puts this reward in at each {0}, and the doubled braces around it come out as single
    // ones.
    const auto reward = R"({"reward_type": "Gold", "reward_count": 5000})";
    // Product 7 shows its gems, the plus sign and the event's gems before its bonuses, so two
    // bonuses make five groups, which fit, and five make eight, which do not.
    const struct {
        std::string product;
        bool fits;
    } cases[] = {
        {R"({"product_id": "gems", "package_idn": 9, "gem_count": 100, "icon_id": "1"})", true},
        {Format(R"({{"product_id": "gems", "package_idn": 7, "gem_count": 550, "icon_id": "2",
                 "bonus_reward_list": [{0}, {0}]}})",
                reward),
         true},
        {Format(R"({{"product_id": "gems", "package_idn": 7, "gem_count": 550, "icon_id": "2",
                 "bonus_reward_list": [{0}, {0}, {0}, {0}, {0}]}})",
                reward),
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.product);
        const Ref<POPUP_GemConfirm> popup = Open(c.product);
        ASSERT_TRUE(popup);
        // Both bounds are measured relative to the scroll's parent, so their centres and edges can
        // be compared directly.
        const SceneObject& frame = *popup->m_Scroll->Object().Parent();
        const Bounds view = RelativeWidgetBounds(frame);
        const Bounds row = RelativeWidgetBounds(frame, popup->m_ScrollTable->Object());
        if (c.fits) {
            EXPECT_NEAR(row.center.x, view.center.x, 1);
        } else {
            EXPECT_NEAR(row.Min().x, view.Min().x, 8);
            // The row must reach past the right edge; otherwise its start at the left would say
            // nothing about a row that is too long.
            EXPECT_GT(row.Max().x, view.Max().x);
        }
        // Closed before the next case, so that the current popup is then the one for the next
        // product.
        popup->Close();
        Settle();
    }
}

// Product 8 has two timed events that give the same reward and end a day apart, the first of them limited to three
// purchases of which one is made; product 9 has a plain event that never ends.
class GemStoreRowTest : public ShellTest {
protected:
    // The end times are relative to now, so the two timed events are running whenever the test is
    // run.
    GemStoreRowTest() {
        LoadPlainPage();
        PlayerPackageData::Instance().UpdateGemStoreEventList(RecordsOf<CS_UEventData_GemStore>({
            R"({"event_idn": 1, "time_data": {"end_time": "now+1d"}, "object_list": [{"idx": 8,
                "kind_type": "GemStoreCountLimit", "kind_value": 3,
                "reward_data_list": [{"reward_type": "Gold", "reward_count": 10}]}]})",
            R"({"event_idn": 2, "time_data": {"end_time": "now+2d"}, "object_list": [{"idx": 8, "kind_type": "None",
                "reward_data_list": [{"reward_type": "Gold", "reward_count": 5}]}, {"idx": 9, "kind_type": "None",
                "reward_data_list": [{"reward_type": "SP", "reward_count": 5}]}]})",
            R"({"event_idn": 3, "time_data": {"end_time": "max"}, "object_list": [{"idx": 10, "kind_type": "None",
                "reward_data_list": [{"reward_type": "SP", "reward_count": 5}]}]})"}));
        // One purchase is recorded for event 1 and object 8, which leaves two of the limit of
        // three.
        PlayerEventData::Instance().UEvent_UpdateObjectPlayerDataList(
            RecordOf<CS_UEventObjectPlayerData>(R"({"event_idn": 1, "object_idx": 8, "current_value": 1})"));
        row_ = Template::Get("UI_GemInGemStore")
                   ->Instantiate<UI_GemInGemStore>(&SetResolution::Instance().m_UIRoot->Object());
        row_->Init(nullptr);
    }

    // Each product made here has an ordinary bonus of 10 gems. A hidden bonus block is therefore
    // the work of an event and not the lack of a bonus.
    void ShowProduct(int package_idn) {
        row_->SetupForGem(RecordOf<CS_GemStoreIAPData>(
            Format(R"({{"product_id": "gems", "package_idn": {0}, "gem_count": 100, "icon_id": "1",
                "bonus_reward_list": [{{"reward_type": "Gem", "reward_count": 10}}]}})",
                   package_idn)));
    }

    Ref<UI_GemInGemStore> row_;
};

TEST_F(GemStoreRowTest, EventsSumTheirRewardsCountThePurchasesLeftAndCountDownToTheLatestEnd) {
    ShowProduct(8);
    // Both events give Gold, so 10 and 5 are merged into one slot and the second slot stays
    // hidden.
    EXPECT_EQ(row_->m_EventBonusRewardTexts[0]->Text(), "x15") << "one reward with the summed count";
    EXPECT_FALSE(row_->m_EventBonusRewardTexts[1]->Object().ActiveSelf());
    EXPECT_EQ(row_->m_EventTexts[1]->Text(), "2/3");
    EXPECT_TRUE(row_->HasEventEndTime());
    // Only the dates are compared, since the clock has moved on between loading the events and
    // this line.
    EXPECT_EQ(row_->EventEndTime().Date(), HalvTime::REAL_TIME().AddDays(2).Date()) << "the later end wins";
    EXPECT_EQ(row_->m_BonusInfo->Alpha(), 0) << "an event bonus replaces the ordinary one";

    // The same row is refilled while it still holds the countdown of product 8. The event of
    // product 10 ends at max, so its bonus shows but its time slot must go.
    ShowProduct(10);
    EXPECT_EQ(row_->m_EventGroupRoot->Alpha(), 1);
    EXPECT_FALSE(row_->m_EventTexts[0]->Object().ActiveSelf()) << "an event without end has no time slot";
    EXPECT_EQ(row_->m_BonusInfo->Alpha(), 0);
}

TEST_F(GemStoreRowTest, ARecycledRowStopsTheCountdownOfTheProductItShowedBefore) {
    const auto portion = RecordOf<CS_PointChargePriceData>(
        R"({"point_type": "Gem", "price": 20, "charge_count_per": 2000, "addition_data": {"icon_id": "1"}})");
    // Two ways to reuse a row: for a portion of Gold, which is filled through another method, and
    // for product 11, which no event names.
    for (const auto& next : List<std::function<void()>>{[&] { row_->SetupForPoint(ePOINT_TYPE::Gold, portion); },
                                                        [&] { ShowProduct(11); }}) {
        ShowProduct(8);
        // Product 8 is shown again before each reuse. Without a countdown running here, the check
        // after it would pass for nothing.
        ASSERT_TRUE(row_->HasEventEndTime());
        next();
        EXPECT_FALSE(row_->HasEventEndTime());
    }
    // A null list removes the events, so product 8 now behaves like a product that never had one.
    PlayerPackageData::Instance().UpdateGemStoreEventList(nullptr);
    ShowProduct(8);
    EXPECT_FALSE(row_->HasEventEndTime()) << "without events";
}

}  // namespace
}  // namespace zqd
