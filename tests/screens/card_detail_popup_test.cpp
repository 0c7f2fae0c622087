#include <gmock/gmock.h>

#include "base/format.h"
#include "engine/templates/layout_box.h"
#include "engine/templates/template.h"
#include "engine/toolkit/controls/ui_grid.h"
#include "engine/toolkit/ui_geometry.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_panel.h"
#include "engine/toolkit/ui_sprite.h"
#include "engine/toolkit/ui_widget.h"
#include "net/packets/card.h"
#include "net/packets/card_data.h"
#include "player/player_card_data.h"
#include "player/player_collection_data.h"
#include "player/player_soul_tower_data.h"
#include "screens/cards/popup_card_book_detail.h"
#include "screens/cards/popup_card_detail.h"
#include "screens/cards/ui_popup_card_book_detail_body_base.h"
#include "screens/cards/ui_popup_card_detail_auto_skill.h"
#include "screens/cards/ui_popup_card_detail_detail.h"
#include "screens/cards/ui_popup_card_detail_equipment_list.h"
#include "screens/cards/ui_popup_card_detail_game_item_list.h"
#include "screens/cards/ui_popup_card_detail_information.h"
#include "screens/cards/ui_popup_card_detail_introduction.h"
#include "screens/cards/ui_popup_card_detail_skill.h"
#include "screens/cards/ui_popup_card_detail_tab.h"
#include "system/global_data.h"
#include "system/localize_text.h"
#include "tables/card_info.h"
#include "tables/equipment_info.h"
#include "tables/skill_info.h"
#include "tests/support/game/online_test.h"
#include "ui/alarm_manager.h"
#include "ui/framework/popup_manager.h"
#include "ui/widgets/ui_sprite_multi.h"

namespace zqd {
namespace {

using testing::ElementsAre;

// Holds what the popup passed to its closing callback. The number and meaning of the params depend
// on the button: the tests below see four after a deck change, two when no mode is set and none
// after a disassembly, so check the count before indexing.
struct Result {
    // -2 is none of the results expected below (-1, 0, 1 and 3), so a popup that has not yet
    // reported its closing cannot pass for one that has.
    int button = -2;
    ValueList params;
};

// Googletest builds a new fixture for each test, so the login runs again and both recording fields
// start fresh. The tests depend on this player's data: card 8 is missing from the first world
// dungeon deck, card 5 is third in it, and card 1 is locked.
class CardDetailPopupTest : public OnlineTest {
protected:
    CardDetailPopupTest() { LogIn("veteran"); }

    // Returns an empty reference when no popup came up, which the test with an unowned card relies
    // on. The handler for the previous card is passed empty here, so a test that needs both arrows
    // has to call OpenPopup itself.
    Ref<POPUP_CardDetail> Open(int card_idn, eBattleMode mode, uint8_t deck_idx = 1,
                               PopupCardDetailProperty::delNextCardHandler next = {}) {
        // Cleared so that the list names the cards of this opening alone. The closing result is
        // not reset: it keeps the values of the last popup closed until the next one reports.
        shown_.Clear();
        POPUP_CardDetail::OpenPopup(card_idn, mode, deck_idx, {}, {}, std::move(next),
                                    Unowned([this](int id) { shown_.Add(id); }),
                                    Unowned([this](int button, const ValueList& params) {
                                        result_ = {button, params};
                                    }));
        // The current popup is read after the opening has been given time to run, not straight
        // after the request.
        Settle();
        return As<POPUP_CardDetail>(PopupManager::Instance().CurrentPopup());
    }

    int SentAttributes() { return std::stoi(standin_.Command("count C2G_CardAttributeSet")); }
    int SentDeckSets() { return std::stoi(standin_.Command("count C2G_CardDeckSet")); }

    // The order matters: closing may itself send a change, so the popup must be gone before the
    // exchange, and the exchange must be done before a count is read. The wait ends when no popup
    // is on top, so it suits a test where this is the last one open.
    void CloseAndWait(const Ref<POPUP_CardDetail>& popup) {
        popup->Close();
        PumpUntil([] { return TopPopup().empty(); });
        Exchange();
    }

    // Card numbers in the order in which the popup reported showing them, the first being the card
    // it opened with.
    List<int> shown_;
    Result result_;
};

TEST_F(CardDetailPopupTest, AttributesReachTheServerOnceAndOnlyWhenChanged) {
    // Locked and unlocked again: the net change is nil.
    Ref<POPUP_CardDetail> popup = Open(8, eBattleMode::WorldDungeon);
    ASSERT_TRUE(popup);
    popup->OnLockClicked();
    // The player's own card data changes with the click, while the message to the server waits.
    // The two are checked separately for that reason.
    EXPECT_TRUE(PlayerCardData::Instance().GetCard(8)->HasAttribute(eCARD_ATTRIBUTE_FLAG::Locked));
    popup->OnLockClicked();
    CloseAndWait(popup);
    EXPECT_EQ(SentAttributes(), 0);

    popup = Open(8, eBattleMode::WorldDungeon);
    // Two different flags change in one opening, yet a single message is expected: the popup
    // gathers the changes and sends the outcome. Expecting 1 and not 2 below is what proves it.
    popup->OnLockClicked();
    popup->OnFavoriteClicked();
    EXPECT_EQ(SentAttributes(), 0) << "nothing goes out while the popup is open";
    CloseAndWait(popup);
    EXPECT_EQ(SentAttributes(), 1);

    // A second login loads the player again, so the flags read below show what the server kept and
    // not what the clicks left in memory. The card has to be fetched after this login for the same
    // reason.
    LogIn("veteran");
    const Shared<CS_CardData> card = PlayerCardData::Instance().GetCard(8);
    EXPECT_TRUE(card->HasAttribute(eCARD_ATTRIBUTE_FLAG::Locked));
    EXPECT_TRUE(card->HasAttribute(eCARD_ATTRIBUTE_FLAG::Favorite));
}

TEST_F(CardDetailPopupTest, APopupReleasedWithoutClosingStillSendsItsChange) {
    const Ref<POPUP_CardDetail> popup = Open(8, eBattleMode::WorldDungeon);
    popup->OnFavoriteClicked();
    // The popup's own Close is not called here, so the pending change has to go out on the way the
    // popup is released.
    PopupManager::Instance().CloseAll(true);
    Settle();
    Exchange();
    EXPECT_EQ(SentAttributes(), 1);
}

TEST_F(CardDetailPopupTest, APauseSendsTheChangeAtOnce) {
    const Ref<POPUP_CardDetail> popup = Open(8, eBattleMode::WorldDungeon);
    popup->OnLockClicked();
    // After a pause the popup must take the state it sent as its new starting point. Otherwise the
    // closing below would find the same lock change again and the count would reach 2.
    popup->OnPaused(true);
    Exchange();
    EXPECT_EQ(SentAttributes(), 1);
    CloseAndWait(popup);
    EXPECT_EQ(SentAttributes(), 1) << "the change went out once";
}

TEST_F(CardDetailPopupTest, TurningToTheNextCardSendsTheChangeOfTheCardLeft) {
    // The handler answers 3 whatever card it is asked about, so one step forward from card 8 leads
    // to card 3.
    const Ref<POPUP_CardDetail> popup = Open(8, eBattleMode::WorldDungeon, 1, Unowned([](int) { return 3; }));
    popup->OnFavoriteClicked();
    popup->OnNextCardClicked();
    // The turn does not finish within the click, and the card data may be empty in between, so it
    // is tested before its number is read.
    PumpUntil([&] { return popup->CurrentCardData() && popup->CurrentCardData()->card_idn == 3; });
    Exchange();
    // No closing has happened yet, so this one message can only come from the turn. It carries the
    // favourite mark of card 8, which the popup no longer shows.
    EXPECT_EQ(SentAttributes(), 1);
    EXPECT_THAT(shown_, ElementsAre(8, 3));
}

TEST_F(CardDetailPopupTest, ASkillChainKeepsTheCardItLeftUntilThePlayerTurnsBack) {
    // A handler for the next card is given so that the next button is visible to begin with. When
    // it disappears later, the kept card is the cause and not a missing handler.
    const Ref<POPUP_CardDetail> popup = Open(8, eBattleMode::WorldDungeon, 1, Unowned([](int) { return 3; }));
    const auto shows = [&](int card_idn) { return popup->CurrentCardData()->card_idn == card_idn; };
    ASSERT_TRUE(popup->m_NextCardBtn->IsVisible());
    EXPECT_FALSE(popup->m_ParentChainCard->IsVisible());

    // The second argument is the skill to return to. With card 8 showing, this call keeps 8 as the
    // chain card and 77 as its skill; the later turn to card 5 with 78 replaces neither, so
    // turning back gives 8 and 77.
    popup->ChainCardTurn(3, 77);
    PumpUntil([&] { return shows(3); });
    EXPECT_EQ(popup->ChainCardIDN(), 8);
    EXPECT_TRUE(popup->m_ParentChainCard->IsVisible());
    EXPECT_FALSE(popup->m_NextCardBtn->IsVisible()) << "no browsing while a card is kept";

    // A chain from the chained card keeps the first card.
    popup->ChainCardTurn(5, 78);
    PumpUntil([&] { return shows(5); });
    EXPECT_EQ(popup->ChainCardIDN(), 8);

    popup->OnBackToChainCard();
    PumpUntil([&] { return shows(8); });
    // Zero means that no card is kept, and with it the next button comes back.
    EXPECT_EQ(popup->ChainCardIDN(), 0);
    EXPECT_FALSE(popup->m_ParentChainCard->IsVisible());
    EXPECT_TRUE(popup->m_NextCardBtn->IsVisible());
    EXPECT_EQ(popup->GetFocusSkillIDN(), 77) << "the skill that the chain left from";
    // Reading the focus skill also clears it: the first call gives 77 and the second 0. A caller
    // that needs the number twice has to store it.
    EXPECT_EQ(popup->GetFocusSkillIDN(), 0);
}

TEST_F(CardDetailPopupTest, TheDeckButtonPutsInAndTakesOutAtTheRightPlace) {
    // The first deck is full: the opener decides, and nothing is sent.
    Ref<POPUP_CardDetail> popup = Open(8, eBattleMode::WorldDungeon, 1);
    popup->OnClickedEquipDeck();
    PumpUntil([] { return TopPopup().empty(); });
    // Button 1 hands the choice back to the opener with the card's number as the first value,
    // whereas button 0 below reports a deck change already made.
    EXPECT_EQ(result_.button, 1);
    EXPECT_EQ(result_.params[0].Get<int>(), 8);
    EXPECT_EQ(SentDeckSets(), 0);

    // Card 5 sits in the third place of the first deck; the reply of a take-out names no card.
    popup = Open(5, eBattleMode::WorldDungeon, 1);
    popup->OnClickedEquipDeck();
    PumpUntil([] { return TopPopup().empty(); });
    // These are assertions and not expectations because the values are indexed next, and a
    // different result would carry a shorter list.
    ASSERT_EQ(result_.button, 0);
    ASSERT_EQ(result_.params.Count(), 4);
    // Places count from 1. The four values are the deck, the place, the card and whether it was
    // put in; taking card 5 out of the third place gives place 3, card 0 and false.
    EXPECT_EQ(result_.params[1].Get<uint8_t>(), 3);
    EXPECT_EQ(result_.params[2].Get<int>(), 0);
    EXPECT_FALSE(result_.params[3].Get<bool>());

    // The third deck is empty: the card goes to the first place.
    popup = Open(8, eBattleMode::WorldDungeon, 3);
    popup->OnClickedEquipDeck();
    PumpUntil([] { return TopPopup().empty(); });
    ASSERT_EQ(result_.params.Count(), 4);
    EXPECT_EQ(result_.params[0].Get<uint8_t>(), 3);
    EXPECT_EQ(result_.params[1].Get<uint8_t>(), 1);
    EXPECT_TRUE(result_.params[3].Get<bool>());
}

// In this mode the deck is a plain list of card numbers held in the player's soul tower data,
// where 0 marks a gap. Card 8 is the one put in or taken out in each case.
TEST_F(CardDetailPopupTest, DeviceListsFillTheirFirstGapAndStopWhenFull) {
    struct Case {
        List<int> list;
        int max;
        List<int> after;
        int button;
        int position;
        bool put_in;
    };
    // In the first case, {5, 0, 7} has its gap at index 1, so card 8 goes there and the reported
    // place is 2. In the second there is no gap but still room, so 8 is appended as place 3. In
    // the third the list is full, stays as it was and gives button 1. Taking a card out writes 0
    // in its place and does not shorten the list, as the last case shows.
    const Case cases[] = {
        {{5, 0, 7}, 3, {5, 8, 7}, 0, 2, true},
        {{5, 7}, 3, {5, 7, 8}, 0, 3, true},
        {{5, 6, 7}, 3, {5, 6, 7}, 1, 0, false},
        // A list already longer than the maximum does not grow.
        {{5, 6, 7, 9}, 3, {5, 6, 7, 9}, 1, 0, false},
        // A card held twice leaves only its last place.
        {{8, 6, 8}, 3, {8, 6, 0}, 0, 3, false},
    };
    for (const Case& test : cases) {
        // The list is set before the popup opens, and each round replaces what the round before
        // left in it.
        PlayerSoulTowerData::Instance().LAST_SELECTED_TOWER_2_CARDIDNS = ShareList<int>(test.list);
        const Ref<POPUP_CardDetail> popup = Open(8, eBattleMode::SoulTower2);
        ASSERT_TRUE(popup);
        popup->OnClickedEquipDeck();
        PumpUntil([] { return TopPopup().empty(); });
        EXPECT_EQ(*PlayerSoulTowerData::Instance().LAST_SELECTED_TOWER_2_CARDIDNS, test.after);
        EXPECT_EQ(result_.button, test.button);
        // A full list reports button 1, which has no place to compare, so the 0 and false in those
        // rows are fillers.
        if (test.button == 0) {
            ASSERT_EQ(result_.params.Count(), 4);
            EXPECT_EQ(result_.params[1].Get<uint8_t>(), test.position);
            EXPECT_EQ(result_.params[3].Get<bool>(), test.put_in);
        }
    }
}

// Two reasons can forbid disassembly, and the player is told of one at a time. Card 1 meets both
// and gets the message about the lock; card 5 is in a deck but not locked, so it gets the message
// about the deck.
TEST_F(CardDetailPopupTest, DisassemblyIsRefusedInItsOrder) {
    // Card 1 is locked and in a deck: the lock is named first.
    Ref<POPUP_CardDetail> popup = Open(1, eBattleMode::WorldDungeon);
    popup->OnDisassembleClicked();
    EXPECT_THAT(AlarmManager::Instance().ShownText(), testing::HasSubstr("Unlock the card"));
    CloseAndWait(popup);

    popup = Open(5, eBattleMode::WorldDungeon);
    popup->OnDisassembleClicked();
    EXPECT_THAT(AlarmManager::Instance().ShownText(), testing::HasSubstr("out of its deck"));
    CloseAndWait(popup);

    // A card of the player's decks stays out of disassembly also where the popup shows another deck, such as one
    // kept on the device.
    for (const eBattleMode mode : {eBattleMode::Arena, eBattleMode::EventDungeon, eBattleMode::SoulTower2}) {
        SCOPED_TRACE(static_cast<int>(mode));
        popup = Open(5, mode);
        popup->OnDisassembleClicked();
        ASSERT_EQ(TopPopup(), "POPUP_CardDetail") << "no disassembly opens";
        EXPECT_THAT(AlarmManager::Instance().ShownText(), testing::HasSubstr("out of its deck"));
        CloseAndWait(popup);
    }

    popup = Open(8, eBattleMode::Raid);
    popup->OnDisassembleClicked();
    EXPECT_THAT(AlarmManager::Instance().ShownText(), testing::HasSubstr("out of its deck"));

    // A card disassembled closes the detail with that result and nothing more.
    popup->OnCardDisassembleClosed(kNoChoice);
    EXPECT_EQ(TopPopup(), "POPUP_CardDetail");
    popup->OnCardDisassembleClosed(1);
    PumpUntil([] { return TopPopup().empty(); });
    EXPECT_EQ(result_.button, 3);
    EXPECT_TRUE(result_.params.IsEmpty());
}

TEST_F(CardDetailPopupTest, WithoutAModeTheMarksStayHiddenAndTheChoiceGoesBack) {
    const Ref<POPUP_CardDetail> popup = Open(8, eBattleMode::_None_);
    // The marks are read through the widget on the same object, since that is what carries the
    // visibility.
    EXPECT_FALSE(popup->m_LockBtn->Object().GetComponent<UIWidget>()->IsVisible());
    EXPECT_FALSE(popup->m_FavoriteBtn->Object().GetComponent<UIWidget>()->IsVisible());
    popup->OnClickedEquipDeck();
    PumpUntil([] { return TopPopup().empty(); });
    // Without a mode there is no deck to change, so the button gives -1 and hands over the card's
    // number together with its data.
    EXPECT_EQ(result_.button, -1);
    ASSERT_EQ(result_.params.Count(), 2);
    EXPECT_EQ(result_.params[0].Get<int>(), 8);
    EXPECT_EQ(result_.params[1].Get<Shared<CS_CardData>>(), PlayerCardData::Instance().GetCard(8));
}

// The card tab's four buttons of a row fit its body, as its other rows do.
TEST_F(CardDetailPopupTest, TheCardTabsButtonsStandInsideItsBody) {
    const Ref<POPUP_CardDetail> popup = Open(8, eBattleMode::WorldDungeon);
    ASSERT_TRUE(popup);
    // Brings the layout up to date before anything is measured; without it the bounds could be
    // those from before the boxes placed their children.
    LayoutBox::Flush();
    const Ref<SceneObject> body = popup->Object().FindDescendant("CardBody");
    ASSERT_TRUE(body);
    // The body's rectangle and each button's bounds are both in the body's own coordinates, so
    // they can be compared directly. Only the horizontal edges are checked.
    const Rect room = body->GetComponent<UIWidget>()->LocalRect();
    for (const char* name :
         {"Detail", "Train", "ExpItems", "Discussion", "Enchant", "Pieces", "Disassemble", "Equip"}) {
        const Ref<SceneObject> button = body->FindDescendant(name);
        ASSERT_TRUE(button) << name;
        const Bounds shown = RelativeWidgetBounds(*body, *button);
        EXPECT_GE(shown.Min().x, room.x) << name;
        EXPECT_LE(shown.Max().x, room.XMax()) << name;
    }
}

// The mode's tab set shows and the other stays hidden; the sets are alike, the second a copy of the first, and each
// tab colours its own button and label when chosen, while both sets lead to the same bodies.
TEST_F(CardDetailPopupTest, OnlyTheModesTabSetShowsAndItsTabsLeadToTheBodies) {
    // The flag says which set the mode should use: the one with disassembly for the world dungeon,
    // the default one for the arena. Only the first entry needs its type written out, since the
    // list takes its element type from it.
    for (const auto& [mode, disassemble] : {std::pair{eBattleMode::WorldDungeon, true}, {eBattleMode::Arena, false}}) {
        const Ref<POPUP_CardDetail> popup = Open(8, mode);
        ASSERT_TRUE(popup) << EnumName(mode);
        const List<Ref<UIPopupCardDetailTab>>& used = disassemble ? popup->m_DissassembleTabs : popup->m_DefaultTabs;
        const List<Ref<UIPopupCardDetailTab>>& other = disassemble ? popup->m_DefaultTabs : popup->m_DissassembleTabs;
        ASSERT_EQ(used.Count(), 3);
        ASSERT_EQ(other.Count(), 3);
        EXPECT_TRUE((disassemble ? popup->m_DissasembleTabsWidget : popup->m_DefaultTabsWidget)->IsVisible());
        EXPECT_FALSE((disassemble ? popup->m_DefaultTabsWidget : popup->m_DissasembleTabsWidget)->IsVisible());
        EXPECT_EQ(popup->CurrentTab(), used[0]);
        for (int i = 0; i < 3; ++i) {
            // Tab i of both sets points to one shared body, while the tabs themselves are separate
            // objects. The two checks below make sure that a tab's button and label lie under that
            // tab, so a copied tab cannot end up colouring its twin in the hidden set.
            EXPECT_EQ(used[i]->m_Body, other[i]->m_Body) << i;
            EXPECT_NE(used[i], other[i]) << i;
            EXPECT_TRUE(used[i]->m_Button->Object().IsChildOf(used[i]->Object())) << i;
            EXPECT_TRUE(used[i]->m_Label->Object().IsChildOf(used[i]->Object())) << i;
        }
        // Sends the click by name to the tab's object, which also tests that the tab handles that
        // message. Calling the popup's handler would skip this step.
        used[2]->Object().SendMessage("OnClick");
        Settle();
        EXPECT_EQ(popup->CurrentTab(), used[2]);
        EXPECT_TRUE(used[2]->m_Body->m_BaseWidget->IsVisible());
        EXPECT_FLOAT_EQ(used[2]->m_Button->Alpha(), 1.0f);
        // A tab not chosen keeps its button at 0.01, nearly transparent but not zero.
        EXPECT_FLOAT_EQ(used[0]->m_Button->Alpha(), 0.01f);
        CloseAndWait(popup);
    }
}

// The views that lie over the card tab's body draw above its level and enchant bars; the automatic skill's choice
// covers the tabs and the worn equipment as well, from edge to edge.
TEST_F(CardDetailPopupTest, TheViewsOverTheCardTabDrawAboveTheBarsTheyCover) {
    const Ref<POPUP_CardDetail> popup = Open(8, eBattleMode::WorldDungeon);
    ASSERT_TRUE(popup);
    const auto info = popup->Object().GetComponentsInChildren<UIPopupCardDetailInformation>();
    ASSERT_FALSE(info.IsEmpty());
    // Ends up as the highest depth among the five bar widgets, or 0 if none lies above that. A
    // view that draws above this one draws above them all.
    int bars = 0;
    for (const Ref<UIWidget>& bar : {As<UIWidget>(info[0]->m_CardExpBar), As<UIWidget>(info[0]->m_CardExpIncreaseBar),
                                     As<UIWidget>(info[0]->m_CardPieceCountBar), As<UIWidget>(info[0]->m_CardLevelExp),
                                     As<UIWidget>(info[0]->m_CardPieceEnchant)})
        bars = std::max(bars, bar->Depth());
    // Widget depths say something about drawing order only within one panel, so the panel of the
    // bars is kept here. Sprites in another panel are left out of the comparison below.
    const Ref<UIPanel> panel = info[0]->m_CardLevelExp->Panel();
    const Ref<SceneObject> base = popup->m_CardDetail->Object().FindDescendant("BaseValues");
    ASSERT_TRUE(base);
    List<Ref<UIWidget>> cover = {popup->m_CardDetail->Object().GetComponent<UIWidget>()};
    for (const Ref<UISprite>& sprite : base->GetComponentsInChildren<UISprite>()) cover.Add(sprite);
    for (const Ref<UILabel>& label : base->GetComponentsInChildren<UILabel>()) cover.Add(label);
    // The full stats' scroll bar draws in the panel around its view, above their backdrop.
    const Ref<SceneObject> functions = popup->m_CardDetail->Object().FindDescendant("Functions");
    ASSERT_TRUE(functions);
    for (const Ref<UISprite>& sprite : functions->GetComponentsInChildren<UISprite>(Inactive::Include))
        if (sprite->Panel() == panel) cover.Add(sprite);
    for (const Ref<UIWidget>& widget : cover) EXPECT_GT(widget->Depth(), bars) << widget->Object().Name();
    // The EXP items and the equipment lie over the bars with their backdrops at the body's depth, later in the popup,
    // and cover them also with no entry in their lists. They take their content when first shown.
    EXPECT_FALSE(popup->m_GameItemList->Object().IsBuilt());
    EXPECT_FALSE(popup->m_EquipmentList->Object().IsBuilt());
    // The two views take turns on the left side, and each is asked for once so that both get
    // built. Their backdrops are read afterwards, when the content exists.
    popup->UpdateLeftShowType(CardDetailPopupLink::eLEFT_SHOW_TYPE::CardEXP);
    popup->UpdateLeftShowType(CardDetailPopupLink::eLEFT_SHOW_TYPE::Equipment);
    Settle();
    for (const Ref<UIWidget>& backdrop : {popup->m_GameItemList->m_Root, popup->m_EquipmentList->m_CurrentWidget}) {
        EXPECT_EQ(backdrop->Panel(), panel);
        EXPECT_GE(backdrop->Depth(), bars) << backdrop->Object().Name();
    }

    // The automatic skill's choice covers the worn equipment too, whose icons draw higher still: it draws in a panel
    // of its own above the body's, with its list above that.
    popup->OnClickedAutoSkill();
    Settle();
    const Ref<UIPopupCardDetailAutoSkill> automatic = popup->m_AutoSkill;
    ASSERT_TRUE(automatic->Object().IsBuilt());
    const Ref<UIPanel> own = automatic->m_Panel->Panel();
    ASSERT_TRUE(own);
    // Here the depths of the panels are compared and not those of the widgets, because the choice
    // draws in a different panel from the bars.
    EXPECT_GT(own->Depth(), panel->Depth());
    const auto lists = automatic->Object().GetComponentsInChildren<UIPanel>();
    ASSERT_FALSE(lists.IsEmpty());
    for (const Ref<UIPanel>& list : lists) EXPECT_GT(list->Depth(), own->Depth()) << list->Object().Name();

    LayoutBox::Flush();
    const Ref<SceneObject> left = popup->Object().FindDescendant("LeftPanels");
    ASSERT_TRUE(left);
    // The area and the choice are both measured in the coordinates of LeftPanels. Half a unit of
    // tolerance allows for rounding in the layout.
    const Rect room = left->GetComponent<UIWidget>()->LocalRect();
    const Bounds shown = RelativeWidgetBounds(*left, automatic->m_Panel->Object());
    EXPECT_NEAR(shown.Min().x, room.x, 0.5);
    EXPECT_NEAR(shown.Max().x, room.XMax(), 0.5);
    EXPECT_NEAR(shown.Max().y, room.YMax(), 0.5);
}

// The depths of the panels that `object` holds, in order, less `raised`.
List<int> PanelDepths(const SceneObject& object, int raised = 0) {
    List<int> depths;
    // Inactive panels are included, as parts of a template may be switched off. Subtracting the
    // popup's own depth makes built content comparable with its template: with a popup at 100, a
    // panel at 103 gives 3, the depth it has in the template.
    for (const Ref<UIPanel>& panel : object.GetComponentsInChildren<UIPanel>(Inactive::Include))
        depths.Add(panel->Depth() - raised);
    return depths;
}

// The tabs that the popup does not show at first, its full stats and its automatic skill take their content when first
// shown: each then shows what it shows built at once, with its panels raised among the popup's as those of the rest.
TEST_F(CardDetailPopupTest, WhatTakesItsContentAtItsFirstShowShowsAsBuiltAtOnce) {
    const Ref<POPUP_CardDetail> popup = Open(8, eBattleMode::WorldDungeon, 1, Unowned([](int) { return 3; }));
    ASSERT_TRUE(popup);
    const List<Ref<UIPopupCardDetailTab>>& tabs = popup->m_DissassembleTabs;
    ASSERT_EQ(tabs.Count(), 3);
    EXPECT_EQ(popup->CurrentTab(), tabs[0]);
    const Shared<CardInfo> info = popup->CurrentCardInfo();
    // Guards the comparisons below: if a template held no panel, two empty lists would be equal
    // and prove nothing.
    for (const char* name : {"UIPopupCardDetailSkill", "UIPopupCardDetailIntroduction", "UIPopupCardDetailDetail"}) {
        ASSERT_FALSE(PanelDepths(*Template::Get(name)->Prototype()).IsEmpty()) << name;
    }

    const auto skill = As<UIPopupCardDetailSkill>(tabs[1]->m_Body);
    const auto story = As<UIPopupCardDetailIntroduction>(tabs[2]->m_Body);
    ASSERT_TRUE(skill && story);
    EXPECT_FALSE(skill->Object().IsBuilt());
    EXPECT_FALSE(story->Object().IsBuilt());
    tabs[1]->Object().SendMessage("OnClick");
    Settle();
    EXPECT_EQ(popup->CurrentTab(), tabs[1]);
    ASSERT_TRUE(skill->Object().IsBuilt());
    EXPECT_FALSE(story->Object().IsBuilt()) << "each waits for its own tab";
    EXPECT_TRUE(skill->m_BaseWidget->IsVisible());
    // Equal lists mean that the late build raised each panel by exactly the popup's depth. A panel
    // left out, or raised twice, would differ here.
    EXPECT_EQ(PanelDepths(skill->Object(), popup->PanelDepth()),
              PanelDepths(*Template::Get("UIPopupCardDetailSkill")->Prototype()));
    ASSERT_EQ(skill->SkillContents().Count(), 5);
    const Shared<SkillInfo> first = SkillInfoManager::Instance().GetInfoByStrKey(info->ActiveSkillIDList[0]);
    ASSERT_TRUE(first);
    // The first skill is chosen without a click, so the name and the arrow must already belong to
    // it when the tab first shows.
    EXPECT_EQ(skill->CurrentSkill(), skill->SkillContents()[0]);
    EXPECT_EQ(skill->SkillContents()[0]->Skill_Info(), first);
    EXPECT_EQ(skill->m_SkilName->Label()->Text(), GlobalData::GetLocalizeText(first->NameKey));
    EXPECT_TRUE(skill->SkillContents()[0]->m_Arrow->IsVisible());

    tabs[2]->Object().SendMessage("OnClick");
    Settle();
    EXPECT_EQ(popup->CurrentTab(), tabs[2]);
    EXPECT_FALSE(skill->m_BaseWidget->IsVisible());
    ASSERT_TRUE(story->Object().IsBuilt());
    EXPECT_TRUE(story->m_BaseWidget->IsVisible());
    EXPECT_EQ(PanelDepths(story->Object(), popup->PanelDepth()),
              PanelDepths(*Template::Get("UIPopupCardDetailIntroduction")->Prototype()));
    // Used for card 8 and again for card 3, since a story tab that is already built must follow a
    // turn too. The expected text is put together from the name of the race's enum value, so the
    // localisation key has to match that name.
    const auto shows_race_of = [&](const CardInfo& card) {
        EXPECT_EQ(story->m_CardRace->Label()->Text(),
                  "Race: " + GlobalData::GetLocalizeText("COMMON_CardRace_" + std::string(EnumName(card.RaceType))));
        // The texts and the rows of an icon and a text line up on the left, whatever the texts' widths were before.
        for (const Ref<SceneObject>& line : story->m_Tabel->Object().Children())
            EXPECT_NEAR(RelativeWidgetBounds(story->m_Tabel->Object(), *line).Min().x, 0, 0.5) << line->Name();
    };
    shows_race_of(*info);
    popup->OnNextCardClicked();
    PumpUntil([&] { return popup->CurrentCardData()->card_idn == 3; });
    Settle();
    shows_race_of(*popup->CurrentCardInfo());

    // The full stats, set up with every refresh while they wait, show the values of the latest.
    tabs[0]->Object().SendMessage("OnClick");
    const Ref<UIPopupCardDetailDetail> stats = popup->m_CardDetail;
    EXPECT_FALSE(stats->Object().IsBuilt());
    // Serves as the yardstick: the same template built at once under the test's root, initialised
    // and then set up with the card now showing, which is card 3. The waiting view was first set
    // up for card 8, so equal rows prove that the latest setup was kept.
    const auto alone = Template::Get("UIPopupCardDetailDetail")->Instantiate<UIPopupCardDetailDetail>(root_);
    alone->Init();
    alone->Setup(popup->CurrentCardData(),
                 PlayerCollectionData::Instance().IsUseCollectionCompleteBuff(eBattleMode::WorldDungeon));
    popup->OnCardDetail();
    Settle();
    EXPECT_EQ(popup->LeftShowType(), CardDetailPopupLink::eLEFT_SHOW_TYPE::Detail);
    ASSERT_TRUE(stats->Object().IsBuilt());
    EXPECT_TRUE(stats->m_Widget->IsVisible());
    // The separate instance lies outside the popup and is not raised, so nothing is subtracted
    // from its depths.
    EXPECT_EQ(PanelDepths(stats->Object(), popup->PanelDepth()), PanelDepths(alone->Object()));
    ASSERT_EQ(stats->StatusList().Count(), alone->StatusList().Count());
    for (int i = 0; i < alone->StatusList().Count(); ++i) {
        EXPECT_EQ(stats->StatusList()[i]->m_StatValue->Text(), alone->StatusList()[i]->m_StatValue->Text()) << i;
        EXPECT_EQ(stats->StatusList()[i]->m_AddedValue->Text(), alone->StatusList()[i]->m_AddedValue->Text()) << i;
    }

    // The automatic skill's choice lists the card's active skills.
    const Ref<UIPopupCardDetailAutoSkill> automatic = popup->m_AutoSkill;
    EXPECT_FALSE(automatic->Object().IsBuilt());
    popup->OnClickedAutoSkill();
    Settle();
    EXPECT_EQ(popup->LeftShowType(), CardDetailPopupLink::eLEFT_SHOW_TYPE::AutoSkill);
    ASSERT_TRUE(automatic->Object().IsBuilt());
    EXPECT_TRUE(automatic->m_Panel->IsVisible());
    EXPECT_EQ(PanelDepths(automatic->Object(), popup->PanelDepth()),
              PanelDepths(*Template::Get("UIPopupCardDetailAutoSkill")->Prototype()));
    // Read again because the popup has turned since the start; the info taken at the top still
    // belongs to card 8.
    const Shared<CardInfo> shown = popup->CurrentCardInfo();
    ASSERT_FALSE(automatic->ActiveSkillList().IsEmpty());
    EXPECT_EQ(automatic->ActiveSkillList()[0],
              SkillInfoManager::Instance().GetInfoByStrKey(shown->ActiveSkillIDList[0]));
    const List<Ref<UIPopupCardDetailAutoSkillContent>> entries =
        automatic->Object().GetComponentsInChildren<UIPopupCardDetailAutoSkillContent>();
    // The entry is looked up by its skill and not by position, so the test does not depend on the
    // order in which the list lays out its entries.
    const Ref<UIPopupCardDetailAutoSkillContent> first_entry =
        entries.Find([&](const Ref<UIPopupCardDetailAutoSkillContent>& entry) {
            return entry->Skill() == automatic->ActiveSkillList()[0];
        });
    ASSERT_TRUE(first_entry);
    EXPECT_EQ(first_entry->m_SkillName->Text(), GlobalData::GetLocalizeText(automatic->ActiveSkillList()[0]->NameKey));

    // The equipment, refreshed with every card while it waits, lists what the player owns once opened, its first
    // entry at hand for the tutorial; the EXP items list theirs.
    const Ref<UIPopupCardDetailEquipmentList> equipment = popup->m_EquipmentList;
    EXPECT_FALSE(equipment->Object().IsBuilt());
    // Asking for the tutorial's entry before the list is built must give an empty reference and
    // must not fail.
    EXPECT_FALSE(equipment->GetGuideEquipment(1));
    popup->OnEquipmentList(static_cast<int>(UIPopupCardDetailEquipmentList::eEquipmentOrderBy::All));
    Settle();
    EXPECT_EQ(popup->LeftShowType(), CardDetailPopupLink::eLEFT_SHOW_TYPE::Equipment);
    ASSERT_TRUE(equipment->Object().IsBuilt());
    EXPECT_TRUE(equipment->m_CurrentWidget->IsVisible());
    EXPECT_EQ(PanelDepths(equipment->Object(), popup->PanelDepth()),
              PanelDepths(*Template::Get("UIPopupCardDetailEquipmentList")->Prototype()));
    ASSERT_GT(equipment->EquipmentCount(), 0);
    EXPECT_FALSE(equipment->m_EquipmentScrollView->GetList().IsEmpty());
    EXPECT_TRUE(equipment->GetGuideEquipment(equipment->EquipPairList()[0]->m_Item->idn));

    const Ref<UIPopupCardDetailGameItemList> items = popup->m_GameItemList;
    EXPECT_FALSE(items->Object().IsBuilt());
    popup->UpdateLeftShowType(CardDetailPopupLink::eLEFT_SHOW_TYPE::CardEXP);
    Settle();
    ASSERT_TRUE(items->Object().IsBuilt());
    EXPECT_TRUE(items->m_Root->IsVisible());
    // The EXP items take the equipment's place, and its disappearance is waited for, since it need
    // not be finished once the new view is up.
    PumpUntil([&] { return !equipment->m_CurrentWidget->IsVisible(); });
    EXPECT_EQ(PanelDepths(items->Object(), popup->PanelDepth()),
              PanelDepths(*Template::Get("UIPopupCardDetailGameItemList")->Prototype()));
    ASSERT_FALSE(items->HaveGameItem().IsEmpty());
    EXPECT_EQ(items->m_ItemScrollView->GetList().Count(), items->HaveGameItem().Count());
}

TEST_F(CardDetailPopupTest, ACardNotOwnedOpensNothing) {
    // The detail needs a card from the player's collection. For a number not in it the opening
    // ends without a popup, and the opener gives back an empty reference.
    EXPECT_FALSE(Open(99999, eBattleMode::WorldDungeon));
    EXPECT_EQ(TopPopup(), "");
}

TEST_F(CardDetailPopupTest, TheCardBookStartsEveryCardAtTheMaximum) {
    // The fourth argument is the handler for the previous card and the fifth that for the next.
    // With the fourth left empty, the previous button must stay hidden.
    POPUP_CardBookDetail::OpenPopup(8, false, {}, {}, Unowned([](int) { return 3; }), {});
    Settle();
    const Ref<POPUP_CardBookDetail> popup = As<POPUP_CardBookDetail>(PopupManager::Instance().CurrentPopup());
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->CardLevel(), POPUP_CardBookDetail::CardMaxLevel());
    EXPECT_EQ(popup->CurrentCardData()->enchant, POPUP_CardBookDetail::CardMaxEnchant());
    EXPECT_GT(popup->CurrentCardData()->fighting_power, 0);
    EXPECT_FALSE(popup->m_PrevCardBtn->IsVisible());
    EXPECT_TRUE(popup->m_NextCardBtn->IsVisible());

    // Lowered by the information body, then browsed: the next card starts at the maximum again.
    popup->Setup(8, 1, 0);
    EXPECT_EQ(popup->CurrentCardData()->level, 1);
    popup->OnNextCardClicked();
    PumpUntil([&] { return popup->CurrentCardData()->card_idn == 3; });
    EXPECT_EQ(popup->CardLevel(), POPUP_CardBookDetail::CardMaxLevel());
    // The book changes the level on card data of its own. Had it used the player's card 3, the
    // maximum level would now stand there in place of 35.
    EXPECT_EQ(PlayerCardData::Instance().GetCard(3)->level, 35) << "the player's own card stays as it was";
}

// The card book's skill and story tabs take the card detail's bodies, as the book's own, when first shown, and show
// the card that the popup has turned to while they waited, which only the shown tab is refreshed with.
TEST_F(CardDetailPopupTest, TheCardBooksTabsTakeTheirBodiesWhenFirstShown) {
    POPUP_CardBookDetail::OpenPopup(8, false, {}, {}, Unowned([](int) { return 3; }), {});
    Settle();
    const Ref<POPUP_CardBookDetail> popup = As<POPUP_CardBookDetail>(PopupManager::Instance().CurrentPopup());
    ASSERT_TRUE(popup);
    ASSERT_EQ(popup->m_Tabs.Count(), 3);
    const auto skill = As<UIPopupCardBookDetailSkill>(popup->m_Tabs[1]->m_Body);
    const auto story = As<UIPopupCardBookDetailIntroduction>(popup->m_Tabs[2]->m_Body);
    ASSERT_TRUE(skill && story);
    EXPECT_FALSE(skill->Object().IsBuilt());
    EXPECT_FALSE(story->Object().IsBuilt());
    const Shared<CardInfo> left = popup->CurrentCardInfo();
    popup->OnNextCardClicked();
    PumpUntil([&] { return popup->CurrentCardData()->card_idn == 3; });
    Settle();
    // Makes sure the two cards differ in first skill and in description. If they were alike, a tab
    // still showing card 8 would pass the text checks below.
    ASSERT_NE(popup->CurrentCardInfo()->ActiveSkillIDList[0], left->ActiveSkillIDList[0]);
    ASSERT_NE(popup->CurrentCardInfo()->DescriptionKey, left->DescriptionKey);
    EXPECT_FALSE(skill->Object().IsBuilt());

    popup->OnTabClicked(popup->m_Tabs[1]);
    Settle();
    ASSERT_TRUE(skill->Object().IsBuilt());
    EXPECT_FALSE(story->Object().IsBuilt());
    // Filling the body from the card detail's template must leave one component of this type on
    // the object, not a second beside it.
    EXPECT_EQ(skill->Object().GetComponents<UIPopupCardDetailSkill>().Count(), 1);
    EXPECT_TRUE(skill->m_BaseWidget->IsVisible());
    EXPECT_EQ(PanelDepths(skill->Object(), popup->PanelDepth()),
              PanelDepths(*Template::Get("UIPopupCardDetailSkill")->Prototype()));
    ASSERT_EQ(skill->SkillContents().Count(), 5);
    const Shared<SkillInfo> first =
        SkillInfoManager::Instance().GetInfoByStrKey(popup->CurrentCardInfo()->ActiveSkillIDList[0]);
    ASSERT_TRUE(first);
    EXPECT_EQ(skill->m_SkilName->Label()->Text(), GlobalData::GetLocalizeText(first->NameKey));

    popup->OnTabClicked(popup->m_Tabs[2]);
    Settle();
    EXPECT_FALSE(skill->m_BaseWidget->IsVisible());
    ASSERT_TRUE(story->Object().IsBuilt());
    EXPECT_EQ(story->Object().GetComponents<UIPopupCardDetailIntroduction>().Count(), 1);
    EXPECT_TRUE(story->m_BaseWidget->IsVisible());
    EXPECT_EQ(story->m_CardSettingDescription->Label()->Text(),
              GlobalData::GetLocalizeText(popup->CurrentCardInfo()->DescriptionKey));
}

// The arrows that turn to the previous and the next card stand beside the card, where the card covers none of them.
TEST_F(CardDetailPopupTest, TheArrowsToTheOtherCardsStandClearOfTheCard) {
    // One handler serves both directions, so both arrows are visible and can be measured.
    const auto turn = Unowned([](int) { return 3; });
    const auto expect_clear = [](const SceneObject& popup, const SceneObject& card, const UIWidget& prev,
                                 const UIWidget& next) {
        LayoutBox::Flush();
        // A failed assertion here leaves the lambda but not the test, so the second popup would
        // still be checked.
        ASSERT_TRUE(prev.IsVisible() && next.IsVisible());
        const Bounds shown = RelativeWidgetBounds(popup, card);
        // The drawn icon is measured, not the button around it, so the area that takes the click
        // may reach further than the arrow.
        const Ref<SceneObject> left = prev.Object().FindDescendant("Icon");
        const Ref<SceneObject> right = next.Object().FindDescendant("Icon");
        ASSERT_TRUE(left && right);
        EXPECT_LE(RelativeWidgetBounds(popup, *left).Max().x, shown.Min().x) << popup.Name();
        EXPECT_GE(RelativeWidgetBounds(popup, *right).Min().x, shown.Max().x) << popup.Name();
    };

    POPUP_CardDetail::OpenPopup(8, eBattleMode::WorldDungeon, 1, {}, turn, turn, {}, {});
    Settle();
    const Ref<POPUP_CardDetail> detail = As<POPUP_CardDetail>(PopupManager::Instance().CurrentPopup());
    ASSERT_TRUE(detail);
    expect_clear(detail->Object(), *detail->m_CardParent, *detail->m_PrevCardBtn, *detail->m_NextCardBtn);
    detail->Close();
    // The first popup has to be gone before the book opens, so that the current popup read
    // afterwards can only be the book.
    PumpUntil([] { return TopPopup().empty(); });

    POPUP_CardBookDetail::OpenPopup(8, false, {}, turn, turn, {});
    Settle();
    const Ref<POPUP_CardBookDetail> book = As<POPUP_CardBookDetail>(PopupManager::Instance().CurrentPopup());
    ASSERT_TRUE(book);
    expect_clear(book->Object(), *book->m_CardParent, *book->m_PrevCardBtn, *book->m_NextCardBtn);
}

// Before the summons open a new player's card shows none of its lock and favourite marks; what marks it shows stand
// in the middle under the card, as for a player who has them all.
class NewcomerCardDetailTest : public OnlineTest {
protected:
    NewcomerCardDetailTest() { LogIn("newcomer"); }
};

TEST_F(NewcomerCardDetailTest, TheMarksShownStandInTheMiddleUnderTheCard) {
    ASSERT_FALSE(PlayerCardData::Instance().CardList().IsEmpty());
    // Takes the first card the newcomer has, so the test does not rely on a particular card
    // number.
    const int card = PlayerCardData::Instance().CardList()[0]->card_idn;
    POPUP_CardDetail::OpenPopup(card, eBattleMode::WorldDungeon, 1, {}, {}, {}, {}, {});
    Settle();
    const Ref<POPUP_CardDetail> popup = As<POPUP_CardDetail>(PopupManager::Instance().CurrentPopup());
    ASSERT_TRUE(popup);
    LayoutBox::Flush();
    // The extremes start the wrong way round so that the first mark counted sets both edges.
    float left = 1e9f;
    float right = -1e9f;
    int shown = 0;
    for (const Ref<UISpriteMulti>& mark : {popup->m_LockBtn, popup->m_FavoriteBtn, popup->m_AutoSkillButton}) {
        const Ref<UIWidget> widget = mark->Object().GetComponent<UIWidget>();
        // A mark can be hidden by switching off its object or by an alpha of zero, and neither
        // kind may widen the span.
        if (!mark->Object().ActiveInHierarchy() || widget->Alpha() == 0) continue;
        ++shown;
        const Bounds place = RelativeWidgetBounds(popup->Object(), mark->Object());
        left = std::min(left, place.Min().x);
        right = std::max(right, place.Max().x);
    }
    // Checked before the middle is worked out, since with no mark counted the edges would still
    // hold their starting values.
    ASSERT_EQ(shown, 1) << "only the automatic skill's gear";
    const Bounds under = RelativeWidgetBounds(popup->Object(), *popup->m_CardParent);
    // Both spans are in the popup's coordinates. A mark from -20 to 30, for example, has its
    // middle at 5, and the card's middle may differ from that by at most 1.
    EXPECT_NEAR((left + right) / 2, under.center.x, 1);
}

}  // namespace
}  // namespace zqd
