#include <gmock/gmock.h>

#include "engine/scene/scene_object.h"
#include "engine/templates/layout_box.h"
#include "engine/toolkit/controls/ui_camera.h"
#include "engine/toolkit/controls/ui_grid.h"
#include "engine/toolkit/ui_geometry.h"
#include "engine/toolkit/ui_widget.h"
#include "net/packets/card.h"
#include "player/player_card_data.h"
#include "player/player_soul_tower_data.h"
#include "screens/cards/page_card_management.h"
#include "screens/cards/popup_card_detail.h"
#include "screens/cards/ui_card_management_card_list.h"
#include "screens/cards/ui_card_management_card_package_disassemble.h"
#include "screens/cards/ui_card_management_deck_scroll.h"
#include "shell/game_main.h"
#include "system/save/save_data.h"
#include "system/save/save_user_data.h"
#include "tests/support/game/online_test.h"
#include "ui/framework/popup_manager.h"
#include "ui/widgets/ui_change_cover.h"

namespace zqd {
namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;

// The veteran's first deck is full, the second holds three cards and the third none.
class CardManagementPageTest : public OnlineTest {
protected:
    // Keeps the page in the fixture as well, because ShowDeck works on that one; it can't be
    // called before Open.
    Ref<PAGE_CardManagement> Open(ValueList params = {}) {
        GameMain::Instance().LoadPage("PAGE_CardManagement", std::move(params));
        Settle();
        page_ = As<PAGE_CardManagement>(GameMain::Instance().CurrentPage());
        return page_;
    }
    // Looks the deck up anew on each call, so a check made after a reply reads the current record.
    static Shared<CS_CardDeckData> Deck(int index) { return PlayerCardData::Instance().GetCardDeck(index); }
    void ShowDeck(uint8_t index) {
        page_->m_DeckScroll->OnRefresh(index);
        Settle();
    }

    Ref<PAGE_CardManagement> page_;
};

TEST_F(CardManagementPageTest, ShortcutTextsGiveTheModeAndTheCard) {
    LogIn();
    const Ref<PAGE_CardManagement> page = Open();
    struct Case {
        const char* text;
        ValueList params;
    };
    // World dungeon is the fallback mode, and with index 0 it gives no parameters at all. Another
    // mode without a number gets 0, an unknown name keeps its number under the fallback, and the
    // case of the letters doesn't matter.
    const Case cases[] = {
        {"", {}},
        {"WorldDungeon", {}},
        {"WorldDungeon|0", {}},
        {"EventDungeon", {eBattleMode::EventDungeon, 0}},
        {"2|15", {eBattleMode::WorldDungeon, 15}},
        {"nonsense|7", {eBattleMode::WorldDungeon, 7}},
        {"soultower2|4", {eBattleMode::SoulTower2, 4}},
    };
    for (const Case& test : cases) {
        EXPECT_EQ(page->ConvertShortcutParams(test.text), test.params) << test.text;
    }
}

TEST_F(CardManagementPageTest, ClientDecksFillTheirFirstGapOrTheChosenSlot) {
    LogIn();
    const Ref<PAGE_CardManagement> page = Open({eBattleMode::SoulTower2});
    // 0 marks an empty slot, so 5 goes between 12 and 7 and not to the end.
    List<int> list{12, 0, 7};
    EXPECT_TRUE(page->_EquipCardEmptySlotListBase(list, 5));
    EXPECT_THAT(list, ElementsAre(12, 5, 7));
    EXPECT_FALSE(page->_EquipCardEmptySlotListBase(list, 5)) << "a card is in a deck once";
    EXPECT_TRUE(page->_EquipCardEmptySlotListBase(list, 9)) << "a full list changes nothing but says it may have";
    EXPECT_THAT(list, ElementsAre(12, 5, 7));
    List<int> short_list{12};
    // Slots count from 1. Slot 3 lies beyond the one-card list, which is padded with 0 to reach
    // it.
    EXPECT_TRUE(page->_EquipCardSlotListBase(short_list, 5, 3));
    EXPECT_THAT(short_list, ElementsAre(12, 0, 5));
    Settle();
}

TEST_F(CardManagementPageTest, TheSecondTowerListChangesInMemoryAndResetsToEmpty) {
    LogIn();
    // Set before the page opens, so that the page starts from this deck.
    PlayerSoulTowerData::Instance().LAST_SELECTED_TOWER_2_CARDIDNS = ShareList<int>({4, 0});
    const Ref<PAGE_CardManagement> page = Open({eBattleMode::SoulTower2});
    page->EquipCardEmptySlot(2);
    Settle();
    EXPECT_THAT(*PlayerSoulTowerData::Instance().LAST_SELECTED_TOWER_2_CARDIDNS, ElementsAre(4, 2));
    page->UnEquipCard(4);
    Settle();
    // Taking a card out leaves 0 in its place, so the other card keeps its slot.
    EXPECT_THAT(*PlayerSoulTowerData::Instance().LAST_SELECTED_TOWER_2_CARDIDNS, ElementsAre(0, 2));
    page->OnResetClicked();
    StepFor(1);
    // A reset empties the list itself; it doesn't leave a row of zeros as taking cards out does.
    EXPECT_TRUE(PlayerSoulTowerData::Instance().LAST_SELECTED_TOWER_2_CARDIDNS->IsEmpty());
    page->OnResetClicked();
    StepFor(1);
    EXPECT_FALSE(UICamera::LockInputNotify) << "an empty deck's reset animates and unlocks too";
}

// The tap on the panel's frame sounds its button and then the card that lands in a deck the client keeps.
TEST_F(CardManagementPageTest, AFullTowerDeckTakesTheCardAtTheTappedFrame) {
    LogIn();
    PlayerSoulTowerData::Instance().LAST_SELECTED_TOWER_2_CARDIDNS = ShareList<int>({4, 2, 3});
    const Ref<PAGE_CardManagement> page = Open({eBattleMode::SoulTower2});
    // Button 1 with a single card is the request to equip it. All three slots are taken, so the
    // page puts frames over them and waits for a tap.
    page->CardDetailPopupClose(1, {7});
    Settle();
    // Frames count from 0, so frame 1 is the middle slot and card 7 replaces card 2.
    const Ref<SceneObject> frame = page->m_UIChangeCover->GetFocusCover(1);
    ASSERT_TRUE(frame);
    UICamera::Notify(frame, "OnClick");
    StepFor(1);
    EXPECT_THAT(*PlayerSoulTowerData::Instance().LAST_SELECTED_TOWER_2_CARDIDNS, ElementsAre(4, 7, 3));
    EXPECT_FALSE(UICamera::LockInputNotify);
}

TEST_F(CardManagementPageTest, AFullServerDeckAsksForASlotAndTheServerReplacesIt) {
    LogIn();
    const Ref<PAGE_CardManagement> page = Open();
    ShowDeck(1);
    // The slot has to hold another card than 2, or the replacement at the end would show nothing.
    ASSERT_EQ(Deck(1)->card_idn_2, 3);
    page->EquipCardEmptySlot(2);
    Settle();
    // The deck is full, so nothing is sent yet: the card is kept aside until a slot is chosen.
    EXPECT_EQ(page->SavedIDNToChange(), 2);
    page->CardChangeFromDeckChangePanel(0);
    EXPECT_EQ(page->SavedIDNToChange(), 0) << "a touch beside the frames forgets the card";

    // The cancelled choice forgot the card, so it has to be asked for again. The panel's slots
    // count from 1, as 0 stands for no choice.
    page->EquipCardEmptySlot(2);
    page->CardChangeFromDeckChangePanel(2);
    Exchange();
    Settle();
    EXPECT_EQ(Deck(1)->card_idn_2, 2);
    EXPECT_EQ(Deck(1)->card_idn_1, 1);
}

TEST_F(CardManagementPageTest, ServerDecksChangeWhenTheReplyComes) {
    LogIn();
    const Ref<PAGE_CardManagement> page = Open();
    ShowDeck(3);
    // Deck 3 starts empty, so slot 1 stays free and is the first gap for card 9 further down,
    // although slot 2 is already taken.
    page->EquipCardSlot(7, 2);
    Exchange();
    StepFor(1);
    // Sent only after the first reply is in, so the refusal comes from card 7 being in the deck
    // and not from a change still under way.
    page->EquipCardSlot(7, 3);
    Exchange();
    StepFor(1);
    EXPECT_EQ(Deck(3)->card_idn_2, 7);
    EXPECT_EQ(Deck(3)->card_idn_3, 0) << "a card already in the deck is ignored";
    page->EquipCardEmptySlot(9);
    Exchange();
    Settle();
    EXPECT_EQ(Deck(3)->card_idn_1, 9);
    page->UnEquipCard(7);
    Exchange();
    Settle();
    EXPECT_EQ(Deck(3)->card_idn_2, 0);

    ShowDeck(2);
    page->OnResetClicked();
    Exchange();
    StepFor(1);
    EXPECT_TRUE(Deck(2)->IsEmpty());
    EXPECT_FALSE(UICamera::LockInputNotify) << "every reply and animation unlocks";

    // A fresh login shows that the server kept the changes, which the client's own copy can't
    // prove.
    LogIn();
    EXPECT_EQ(Deck(3)->card_idn_1, 9);
    EXPECT_TRUE(Deck(2)->IsEmpty());
}

// A change made while the game connection is down is held for the login that follows, and until its reply the deck on
// screen is what it was. Another change made from it meanwhile, on the page or in a card's details, would take the
// same card out again or fill the same slot anew: the server refuses the one and the other puts a card where the first
// went. Only the first goes out; once it is answered the deck changes again.
TEST_F(CardManagementPageTest, AChangeHeldForTheLoginKeepsOthersBackUntilItIsAnswered) {
    LogIn();
    const Ref<PAGE_CardManagement> page = Open();
    ShowDeck(2);
    // Slot 1 must hold a card, because the test takes it out and later puts it back in the same
    // place.
    const int card = Deck(2)->card_idn_1;
    ASSERT_GT(card, 0);
    DropGameConnection();

    // The first call is the one that is held. The repeat, the new card for the slot, the reset and
    // the change from the details popup all start from the old deck and have to be dropped, not
    // queued.
    page->UnEquipCard(card);
    page->UnEquipCard(card);
    page->EquipCardSlot(7, 1);
    page->OnResetClicked();
    page->OnCardClicked(card);
    Settle();
    const Ref<POPUP_CardDetail> details = As<POPUP_CardDetail>(PopupManager::Instance().CurrentPopup());
    ASSERT_TRUE(details);
    details->RunCardChange();
    FastLogIn();
    Settle();
    // Gives any change that was queued after all the time to reach the server before the requests
    // are counted.
    StepFor(1);
    EXPECT_THAT(disconnects_, testing::IsEmpty());
    EXPECT_EQ(standin_.Command("count C2G_CardDeckSet"), "1");
    EXPECT_EQ(standin_.Command("count C2G_CardDeckReset"), "0");
    EXPECT_EQ(Deck(2)->card_idn_1, 0);
    // Slot 2 still has its card, so the deck lost one card and was not reset.
    EXPECT_NE(Deck(2)->card_idn_2, 0);

    PopupManager::Instance().CloseAll();
    Settle();
    // Shows that the block ends with the answer: the same card goes back into the slot it left.
    page->EquipCardSlot(card, 1);
    Exchange();
    StepFor(1);
    EXPECT_EQ(Deck(2)->card_idn_1, card);
    EXPECT_THAT(disconnects_, testing::IsEmpty());
    EXPECT_FALSE(UICamera::LockInputNotify);
}

TEST_F(CardManagementPageTest, ADetailResultOfAnotherShapeOnlyRefreshes) {
    LogIn();
    const Ref<PAGE_CardManagement> page = Open();
    // Stands for a details popup left open on card 5; the page has to clear it when the result
    // comes in.
    CardManagementPageLink::CardManagementMemory().OpenPopupCardDetailIDN = 5;
    // Button 0 is no request to equip although a card comes with it, and the call below is button
    // 1 without a card. Neither may leave a card waiting for a slot.
    page->CardDetailPopupClose(0, {5});
    Settle();
    EXPECT_FALSE(UICamera::LockInputNotify);
    EXPECT_EQ(CardManagementPageLink::CardManagementMemory().OpenPopupCardDetailIDN, 0);
    page->CardDetailPopupClose(1, {});
    EXPECT_EQ(page->SavedIDNToChange(), 0);
}

// Break-up mode shows a counter for each grade and the button that breaks the chosen cards up, all of it inside the
// panel below the list.
TEST_F(CardManagementPageTest, TheBreakUpPanelHoldsItsCountersAndItsButton) {
    LogIn();
    const Ref<PAGE_CardManagement> page = Open();
    ASSERT_TRUE(page);
    page->m_ViewCardList->OnPackageSellClicked();
    Settle();
    // Pending layout is carried out first, as the rectangles below are read straight from the
    // widgets.
    LayoutBox::Flush();
    const Ref<UICardManagementCardPackageDisassemble> breakup = page->m_ViewCardList->PackageDisassemble();
    ASSERT_TRUE(breakup->IsShow());
    const Ref<SceneObject> button = breakup->Object().FindDescendant("BreakUpChosen");
    ASSERT_TRUE(button);
    // A widget's own rectangle, and the box around a part and all below it, in the page's units.
    const auto own = [&](const UIWidget& widget) {
        return TransformRect(RelativeMatrix(widget.Object(), &page->Object()), widget.LocalRect());
    };
    const auto bounds = [&](const SceneObject& object) { return RelativeWidgetBounds(page->Object(), object); };
    const Rect panel = own(*breakup->m_Panel);
    const Ref<UIWidget> column = page->m_ViewCardList->Object().GetComponent<UIWidget>();
    ASSERT_TRUE(column);
    const Rect list = own(*column);
    // Checked along x in two steps: the button and the counters lie within the panel, and the
    // panel within the list's column. All rectangles are relative to the page, so they can be
    // compared although their objects have different parents.
    for (const auto& part : {bounds(*button), bounds(breakup->m_SelectGrid->Object())}) {
        EXPECT_GE(part.Min().x, panel.x);
        EXPECT_LE(part.Max().x, panel.XMax());
    }
    EXPECT_GE(panel.x, list.x);
    EXPECT_LE(panel.XMax(), list.XMax());
}

}  // namespace
}  // namespace zqd
