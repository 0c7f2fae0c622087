/*
 * Checks how the pick-up popup chooses a count between one and the number owned, and what it
 * reports when it closes. Open shows the popup for a card's pieces and records the answer in
 * results_ and counts_, while the tests press its buttons by name. The step size lives in a memory
 * shared by successive popups, which the fixture clears and the tests set or read around an
 * opening. The number pad and the sell popup come in where they touch that count or that memory.
 */
#include <gmock/gmock.h>

#include "engine/toolkit/ui_label.h"
#include "net/packets/account_login.h"
#include "player/player_card_data.h"
#include "player/player_data.h"
#include "player/player_use_item_data.h"
#include "screens/inventory/popup_item_sell.h"
#include "screens/inventory/popup_pick_up_item.h"
#include "system/localize_text.h"
#include "tests/support/game/shell_test.h"
#include "tests/support/player/sample_records.h"
#include "ui/framework/popup_manager.h"
#include "ui/widgets/ui_radio_button.h"

namespace zqd {
namespace {

using testing::ElementsAre;
using Toggle = POPUP_PickUpItem::eButtonType;

// Three of Morwen's pieces, 250 of Nyx's, none of Lunara's.
class PickUpItemTest : public ShellTest {
protected:
    // The first two ids must agree with the card_piece_list in the constructor, where they stand
    // as plain numbers. kLunara is left out there, which is what makes her count zero.
    static constexpr int kMorwen = 4, kNyx = 22, kLunara = 16;

    PickUpItemTest() {
        LoadPlainPage();
        // These memories outlive a popup and would carry one test's step into the next within the
        // same process.
        POPUP_PickUpItem::PopupPickUpItemMemory() = {};
        POPUP_ItemSell::PopupItemSellMemory() = {};
        // One login record feeds three player data objects. The 40 of use item 2 are for the sell
        // popup, which needs something to sell.
        const auto login = RecordOf<G2C_AccountLoginAck>(R"({"level": 30,
            "card_piece_list": [{"card_idn": 4, "piece_count": 3}, {"card_idn": 22, "piece_count": 250}],
            "useitem_list": [{"useitem_idn": 2, "useitem_count": 40}]})");
        PlayerData::Instance().SetupFromLogin(*login);
        PlayerCardData::Instance().SetupFromLogin(*login);
        PlayerUseItemData::Instance().SetupFromLogin(*login);
    }

    // A close adds one entry to results_, but counts_ grows only if parameters come along, so the
    // two lists can differ in length.
    Ref<POPUP_PickUpItem> Open(int card_idn, bool start_at_max) {
        POPUP_PickUpItem::OpenPopup(eSELLABLE_ITEM_TYPE::CardPiece, card_idn, 0, start_at_max,
                                    Unowned([this](int button, const ValueList& params) {
                                        results_.Add(button);
                                        for (const Value& each : params) counts_.Add(each.Get<int>());
                                    }));
        Settle();
        return As<POPUP_PickUpItem>(PopupManager::Instance().CurrentPopup());
    }
    // The key names the end that the button would jump to, not the one the count is at: a popup
    // opened at the most shows Min.
    static std::string Toggled(const Ref<POPUP_PickUpItem>& popup) { return popup->m_MaxMinButton->InternalKey(); }

    List<int> results_;
    List<int> counts_;
};

// Step keys 0, 1 and 2 stand for steps of 1, 10 and 100. The step is added to the count and then
// clamped: 1, 101, 201, then 301 cut to 250. With none owned the upper bound wins, and the count
// is 0 rather than 1. The toggle turns when the count reaches an end and otherwise stays, so 240
// still offers Min until MaxMin takes it to 1.
TEST_F(PickUpItemTest, TheCountMovesByTheStepWithinOneAndTheOwnedCount) {
    const struct {
        const char* name;
        int card_idn;
        bool start_at_max;
        int step_key;
        List<const char*> presses;
        List<int> counts;  // after the opening, then after each press
        Toggle toggle;
    } cases[] = {
        {"three owned, at the most", kMorwen, true, 0, {"Increase"}, {3, 3}, Toggle::Min},
        {"by hundreds to the owned count",
         kNyx,
         false,
         2,
         {"Increase", "Increase", "Increase"},
         {1, 101, 201, 250},
         Toggle::Min},
        {"by tens down to one",
         kNyx,
         true,
         1,
         {"Decrease", "MaxMin", "Decrease", "Decrease"},
         {250, 240, 1, 1, 1},
         Toggle::Max},
        {"a step back from the most",
         kNyx,
         true,
         2,
         {"Decrease", "Decrease", "Decrease"},
         {250, 150, 50, 1},
         Toggle::Max},
        {"the toggle both ways", kNyx, false, 0, {"MaxMin", "MaxMin"}, {1, 250, 1}, Toggle::Max},
        {"none owned, at the most", kLunara, true, 0, {}, {0}, Toggle::Min},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        // Set before Open, because the popup takes its step from the memory as it opens.
        POPUP_PickUpItem::PopupPickUpItemMemory().LastPickCountKey = each.step_key;
        const Ref<POPUP_PickUpItem> popup = Open(each.card_idn, each.start_at_max);
        ASSERT_TRUE(popup);
        // The opening count goes in first, so a case lists one count more than presses.
        List<int> counts{popup->PickCount()};
        for (const char* button : each.presses) {
            Press(button);
            counts.Add(popup->PickCount());
        }
        EXPECT_EQ(counts, each.counts);
        EXPECT_EQ(popup->CurrentButtonType(), each.toggle);
        EXPECT_EQ(Toggled(popup), each.toggle == Toggle::Min ? "POPUP_PickUpItem_Min" : "POPUP_PickUpItem_Max");
        EXPECT_EQ(popup->m_PickCount->Text(), std::to_string(each.counts.Last()));
        PressBack();
    }
}

// Taking none is still an answer, 1 with a count of 0. The second popup steps from 1 to 2, and the
// back key gives -1 without a count, which leaves two counts for three results.
TEST_F(PickUpItemTest, OkReportsTheCountEvenNoneAndAnyOtherCloseReportsNothing) {
    Open(kLunara, true);
    Press("Take");
    Open(kNyx, false);
    Press("Increase");
    Press("Take");
    Open(kMorwen, true);
    PressBack();
    EXPECT_THAT(results_, ElementsAre(1, 1, -1));
    EXPECT_THAT(counts_, ElementsAre(0, 2)) << "the opener decides what none means";
    EXPECT_TRUE(TopPopup().empty());
}

TEST_F(PickUpItemTest, TheNumberPadSetsTheCountOnlyWhenConfirmed) {
    const struct {
        const char* name;
        bool start_at_max;  // the toggle starts at the other end
        List<const char*> keys;
        bool confirmed;  // otherwise the pad is closed without its Enter
        int count;
        Toggle toggle;
    } cases[] = {
        {"the owned count", false, {"Max"}, true, 250, Toggle::Min},
        {"one", true, {"Min"}, true, 1, Toggle::Max},
        {"between leaves the toggle", false, {"4", "2"}, true, 42, Toggle::Max},
        {"closed", true, {"4"}, false, 7, Toggle::Min},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        const Ref<POPUP_PickUpItem> popup = Open(kNyx, each.start_at_max);
        // Seven lies at neither end and in none of the confirmed results, so it shows whether the
        // pad changed the count. It also leaves the toggle where the opening put it.
        popup->ValueUpdate(7);
        Press("Count");
        ASSERT_EQ(TopPopup(), "POPUP_NumberInput");
        for (const char* key : each.keys) Press(key);
        if (each.confirmed) {
            Press("Enter");
        } else {
            PressBack();
        }
        // Enter and the back key must both close the pad alone; the pick-up popup has to be on top
        // again before its count is read.
        ASSERT_EQ(TopPopup(), "POPUP_PickUpItem");
        EXPECT_EQ(popup->PickCount(), each.count);
        EXPECT_EQ(popup->CurrentButtonType(), each.toggle);
        PressBack();
    }
}

// The step chosen is shown chosen by the next pick-up popup, while the sell popup keeps its own.
TEST_F(PickUpItemTest, TheStepChosenIsRememberedForTheNextPickUpOnly) {
    Ref<POPUP_PickUpItem> popup = Open(kNyx, false);
    EXPECT_EQ(popup->m_RadioButtonManager->GetCurrentKey(), 0);
    popup->m_RadioButtonManager->ForceRadioButton(2);
    // Leaving by the back key is enough to keep the step; no take is needed.
    PressBack();
    EXPECT_EQ(POPUP_PickUpItem::PopupPickUpItemMemory().LastPickCountKey, 2);

    POPUP_ItemSell::OpenPopup(eSELLABLE_POPUP_TYPE::Sell, eSELLABLE_ITEM_TYPE::UseItem, 2, 0, {});
    Settle();
    const auto sell = As<POPUP_ItemSell>(PopupManager::Instance().CurrentPopup());
    ASSERT_TRUE(sell);
    // Key 0 in the sell popup, right after 2 was stored for picking up, shows that the two
    // memories are separate.
    EXPECT_EQ(sell->m_RadioButtonManager->GetCurrentKey(), 0);
    PressBack();

    popup = Open(kNyx, false);
    EXPECT_EQ(popup->m_RadioButtonManager->GetCurrentKey(), 2);
    // The radio button could show the step without using it, so one press proves it: 1 + 100 is
    // 101.
    Press("Increase");
    EXPECT_EQ(popup->PickCount(), 101);
}

}  // namespace
}  // namespace zqd
