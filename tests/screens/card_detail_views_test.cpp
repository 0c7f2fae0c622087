/*
 * Drives the card popups as the game does and checks what they show. A fixture fills the player
 * singletons from JSON records or logs in to a server, opens a popup through its static OpenPopup,
 * lets it settle and takes it back from PopupManager. The tests then call the handlers behind the
 * buttons or press buttons by name, and read the outcome from labels, counters, the toast text of
 * AlarmManager and the name of the top popup. The player singletons and the popup stack are shared
 * state, so records have to be loaded before the view that reads them is shown. Tests on
 * OnlineTest also wait for replies, so they pump frames until the expected state appears; the
 * equipment order is tested on plain data without a popup.
 */
#include <gmock/gmock.h>

#include <tuple>

#include "base/format.h"
#include "engine/toolkit/controls/ui_button.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_sprite.h"
#include "engine/toolkit/ui_widget.h"
#include "net/packets/account_login.h"
#include "net/packets/card.h"
#include "net/packets/card_data.h"
#include "net/packets/reward.h"
#include "player/player_card_data.h"
#include "player/player_data.h"
#include "player/player_equip_data.h"
#include "player/player_game_item_data.h"
#include "screens/cards/popup_card_book_detail.h"
#include "screens/cards/popup_card_detail.h"
#include "screens/cards/popup_card_disassemble.h"
#include "screens/cards/popup_card_level_up.h"
#include "screens/cards/ui_popup_card_book_detail_information.h"
#include "screens/cards/ui_popup_card_detail_equipment_list.h"
#include "screens/cards/ui_popup_card_detail_game_item_list.h"
#include "screens/cards/ui_popup_card_detail_information.h"
#include "system/halv_time.h"
#include "system/localize_text.h"
#include "tables/equipment_info.h"
#include "tests/support/game/online_test.h"
#include "tests/support/game/shell_test.h"
#include "tests/support/player/sample_records.h"
#include "ui/alarm_manager.h"
#include "ui/framework/popup_manager.h"
#include "ui/requests/equipment.h"

namespace zqd {
namespace {

using eLEFT_SHOW_TYPE = CardDetailPopupLink::eLEFT_SHOW_TYPE;
using eEquipmentOrderBy = UIPopupCardDetailEquipmentList::eEquipmentOrderBy;

// Card 1 is of grade 4, whose levels end at 50, 120, 215, 340 and 495 EXP; here level 5 is the highest. Item 6 gives
// 200 EXP, item 2 gives 20 and 5 more for each further one.
class CardDetailViewsTest : public ShellTest {
protected:
    // Card 1 starts at 300 EXP, between the 215 and 340 that bound level 4, and can take 195 more
    // before the cap of 495. One item 6 gives 200, so its very first step already crosses the cap
    // by 5; several tests below rest on these numbers.
    CardDetailViewsTest() {
        LoadPlainPage();
        const auto login = RecordOf<G2C_AccountLoginAck>(R"({"level": 30, "point_data": {"gold": 2000},
            "card_config": {"card_level_max": 5, "card_enchant_max": 8},
            "card_data_list": [{"card_idn": 1, "level": 4, "exp": 300, "level_prev_exp": 215, "level_next_exp": 340},
                               {"card_idn": 3, "level": 2, "enchant": 5, "enchant_exp": 2000}]})");
        PlayerData::Instance().SetupFromLogin(*login);
        PlayerCardData::Instance().SetupFromLogin(*login);
        // Setting up the items again replaces what is held instead of adding to it, so a test can
        // call this once more with a list of its own before the view is first shown.
        PlayerGameItemData::Instance().SetupFromLoginPost(*RecordOf<G2C_AccountLoginPostNotify>(
            R"({"game_item_list": [{"item_idn": 6, "item_count": 10}, {"item_idn": 7, "item_count": 2}]})"));
    }

    // The popup is fetched only after Settle, so that opening has run its frames before a test
    // touches the widgets. The empty arguments are handlers and lists these tests have no use for.
    Ref<POPUP_CardDetail> Open(int card_idn) {
        POPUP_CardDetail::OpenPopup(card_idn, eBattleMode::WorldDungeon, 1, {}, {}, {}, {}, {});
        Settle();
        return As<POPUP_CardDetail>(PopupManager::Instance().CurrentPopup());
    }
    // Asks the popup for its current body at each call instead of keeping a reference, so it fits
    // only while the information tab is the body shown.
    static Ref<UIPopupCardDetailInformation> Information(const Ref<POPUP_CardDetail>& popup) {
        return As<UIPopupCardDetailInformation>(popup->CurrentBody());
    }
    // Whether a view's fade brings it to that state within two seconds of frames.
    static bool FadesTo(const UIWidget& view, bool visible) {
        // The loop ends as soon as the state matches, and a view already in that state passes
        // without a frame. To prove a fade, a test therefore has to see the opposite state first,
        // as the one that leaves the EXP items and opens them again does.
        for (int frame = 0; frame < 120 && view.IsVisible() != visible; ++frame) Settle();
        return view.IsVisible() == visible;
    }
};

// The record lists item 6 before item 7, so finding 7 first shows that the view sorts by falling
// item id and does not keep the order of the login.
TEST_F(CardDetailViewsTest, TheEntriesComeHighestItemFirst) {
    const Ref<POPUP_CardDetail> popup = Open(1);
    popup->UpdateLeftShowType(eLEFT_SHOW_TYPE::CardEXP);
    const auto& held = popup->m_GameItemList->HaveGameItem();
    ASSERT_EQ(held.Count(), 2);
    EXPECT_EQ(held[0]->item_idn, 7);
    EXPECT_EQ(held[1]->item_idn, 6);
}

// OnAddItemCount returns whether a further step may follow, not whether this one was applied: the
// first call returns false although the item is counted. Only the second call is refused, and it
// differs by leaving the count at 1 and raising the toast.
TEST_F(CardDetailViewsTest, TheStepOverTheCapIsTakenOnceAndTheNextRefused) {
    const Ref<POPUP_CardDetail> popup = Open(1);
    popup->UpdateLeftShowType(eLEFT_SHOW_TYPE::CardEXP);
    const Ref<UIPopupCardDetailGameItemList> list = popup->m_GameItemList;

    EXPECT_FALSE(list->OnAddItemCount(6, 1)) << "a held + stops at the step that crosses the cap";
    EXPECT_EQ(list->AppliedCount(6), 1);
    // The excess is measured against the last level's end: 300 + 200 = 500, which is 5 above 495.
    EXPECT_EQ(list->CurrentOverEXP(), 500 - 495);
    // SimulationEXP is the card's total with the chosen items, 300 + 200, and not just the EXP
    // they add. The reset below brings it to 0, which stands for no preview, and not back to the
    // card's own 300.
    EXPECT_EQ(Information(popup)->SimulationEXP(), 500);
    EXPECT_EQ(Information(popup)->m_CardLevel->Text(), "5");

    EXPECT_FALSE(list->OnAddItemCount(6, 1));
    EXPECT_EQ(list->AppliedCount(6), 1);
    EXPECT_THAT(AlarmManager::Instance().ShownText(), testing::HasSubstr("cannot take more EXP"));

    // The preview holds the bar's text still until the card is shown again.
    const std::string previewed = Information(popup)->m_CardLevelExp->Text();
    Information(popup)->OnClickedExpBar();
    EXPECT_EQ(Information(popup)->m_CardLevelExp->Text(), previewed);
    list->OnInitClicekd();
    EXPECT_EQ(Information(popup)->SimulationEXP(), 0);
    EXPECT_EQ(list->AppliedCount(6), 0);
}

// CurrentOverEXP describes the last step only, so it can't serve as the basis of the warning. Use
// has to work out the waste again from everything chosen, or a step back would hide it.
TEST_F(CardDetailViewsTest, UseWarnsOfWasteWhateverStepCameLast) {
    const Ref<POPUP_CardDetail> popup = Open(1);
    popup->UpdateLeftShowType(eLEFT_SHOW_TYPE::CardEXP);
    const Ref<UIPopupCardDetailGameItemList> list = popup->m_GameItemList;
    list->OnAddItemCount(6, 1);
    // OnChangeItemCount sets the count outright while OnAddItemCount moves it: 1, then 3, then 3 -
    // 1 = 2. Unlike the add step, it lets the count go well past the cap, to 300 + 600 = 900 EXP.
    list->OnChangeItemCount(6, 3);
    EXPECT_TRUE(list->OnAddItemCount(6, -1));
    EXPECT_EQ(list->CurrentOverEXP(), 0) << "a step back forgets the excess";

    // Two items still give 400 EXP more than the card can take.
    list->OnApplyClicked();
    Settle();
    EXPECT_EQ(TopPopup(), "POPUP_Message");
    // Two items bring the card to 300 + 400 = 700, and 700 - 495 = 205 is lost.
    EXPECT_TRUE(PopupShows("205 EXP would be lost"));
    Press("No");
    EXPECT_EQ(TopPopup(), "POPUP_CardDetail");
    EXPECT_EQ(list->AppliedCount(6), 2) << "declining keeps the choice";

    // With the choice reset there is nothing to use, so the second Use ends in a toast and asks no
    // question.
    list->OnInitClicekd();
    list->OnApplyClicked();
    EXPECT_THAT(AlarmManager::Instance().ShownText(), testing::HasSubstr("at least one item"));
}

TEST_F(CardDetailViewsTest, ChosenItemsAddTheirGrowingEXP) {
    const Ref<POPUP_CardDetail> popup = Open(1);
    popup->UpdateLeftShowType(eLEFT_SHOW_TYPE::CardEXP);
    const Ref<UIPopupCardDetailGameItemList> list = popup->m_GameItemList;
    // Each further item 2 is worth 5 more than the one before: 20, then 20 + 25 = 45, then 20 + 25
    // + 30 = 75. Multiplying the count by 20 would pass the first case and fail the others.
    const std::pair<int, int> cases[] = {{1, 20}, {2, 45}, {3, 75}};
    for (const auto& [count, exp] : cases) {
        // The count passed is absolute, so the cases don't add up over the loop. The fixture holds
        // no item 2, which shows that the added value is computed from the count given and not
        // from the holding.
        list->OnChangeItemCount(2, count);
        EXPECT_EQ(list->GetAddedValue(), exp) << count << " items";
    }
}

// The EXP items' view is made at its first show: it lists what is held by then, however often the popup refreshed
// while it waited, and its buttons and its entries' buttons act on it.
TEST_F(CardDetailViewsTest, TheEXPItemsMadeAtTheirFirstShowListWhatIsHeldThenAndAnswerTheirButtons) {
    const Ref<POPUP_CardDetail> popup = Open(1);
    const Ref<UIPopupCardDetailGameItemList> list = popup->m_GameItemList;
    // The view has to be still unbuilt here. Were it built at the opening, it would have read the
    // fixture's two items and the change of the holding below would prove nothing.
    ASSERT_FALSE(list->Object().IsBuilt());
    PlayerGameItemData::Instance().SetupFromLoginPost(
        *RecordOf<G2C_AccountLoginPostNotify>(R"({"game_item_list": [{"item_idn": 6, "item_count": 10}]})"));
    // Toggling the favorite makes the popup refresh while the EXP view is still waiting; the
    // refresh must neither build the view nor fix its list.
    popup->OnFavoriteClicked();
    popup->UpdateLeftShowType(eLEFT_SHOW_TYPE::CardEXP);
    Settle();
    ASSERT_TRUE(list->Object().IsBuilt());
    EXPECT_TRUE(FadesTo(*list->m_Root, true));
    // Item 7 has gone with the second record. The data list and the scroll view are checked apart,
    // since the first can be right while the entries on screen are stale.
    ASSERT_EQ(list->HaveGameItem().Count(), 1);
    EXPECT_EQ(list->m_ItemScrollView->GetList().Count(), 1);

    // With a single entry left, the name of the button can mean only item 6. Pressing by name also
    // goes through the button's wiring, which a direct call of OnAddItemCount would pass by.
    Press("More");
    EXPECT_EQ(list->AppliedCount(6), 1);
    EXPECT_EQ(list->CurrentOverEXP(), 500 - 495);
    Press("UseItems");
    EXPECT_EQ(TopPopup(), "POPUP_Message");
    Press("No");
    // The reset must empty the count that the entry's own button raised, so that the next press of
    // Use finds nothing chosen and warns by toast where it asked about waste before.
    Press("ResetItems");
    EXPECT_EQ(list->AppliedCount(6), 0);
    Press("UseItems");
    EXPECT_THAT(AlarmManager::Instance().ShownText(), testing::HasSubstr("at least one item"));

    // Left and opened again, it fades out and in as any view.
    popup->UpdateLeftShowType(eLEFT_SHOW_TYPE::Card);
    EXPECT_TRUE(FadesTo(*list->m_Root, false));
    popup->UpdateLeftShowType(eLEFT_SHOW_TYPE::CardEXP);
    EXPECT_TRUE(FadesTo(*list->m_Root, true));
}

// A popup that opens on its equipment shows the list at once, also to a player who owns none.
TEST_F(CardDetailViewsTest, APopupOpenedOnTheEquipmentShowsItsListAtOnce) {
    // This overload takes the side to show as its first argument, so the equipment list has to be
    // built during the opening itself and not by a later UpdateLeftShowType.
    POPUP_CardDetail::OpenPopup(eLEFT_SHOW_TYPE::Equipment, 1, nullptr, eBattleMode::WorldDungeon, 1, {}, {}, {}, {},
                                {});
    Settle();
    const Ref<POPUP_CardDetail> popup = As<POPUP_CardDetail>(PopupManager::Instance().CurrentPopup());
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->LeftShowType(), eLEFT_SHOW_TYPE::Equipment);
    const Ref<UIPopupCardDetailEquipmentList> list = popup->m_EquipmentList;
    // Being built and being visible are separate: the view exists at once but fades in over some
    // frames, hence the wait on the next line. A player without equipment gets the same view with
    // an empty list.
    ASSERT_TRUE(list->Object().IsBuilt());
    EXPECT_TRUE(FadesTo(*list->m_CurrentWidget, true));
    EXPECT_EQ(list->EquipmentCount(), 0);
    EXPECT_TRUE(list->m_EquipmentScrollView->GetList().IsEmpty());
    // Only the side asked for is built; the EXP items stay unbuilt until they are shown
    // themselves.
    EXPECT_FALSE(popup->m_GameItemList->Object().IsBuilt());
}

// Card 3 stands at enchant 5 of at most 8, so the empty bar doesn't come from having reached the
// maximum. Comparing with exactly 0.0f also catches a division by a missing amount, since NaN
// equals nothing and would fail here.
TEST_F(CardDetailViewsTest, ThePieceBarOfAnEnchantWithoutARowIsEmpty) {
    const Ref<POPUP_CardDetail> popup = Open(3);
    const Ref<UIPopupCardDetailInformation> information = Information(popup);
    ASSERT_TRUE(information);
    EXPECT_EQ(information->m_CardPieceCountBar->FillAmount(), 0.0f) << "nothing to measure the pieces against";
}

TEST_F(CardDetailViewsTest, TheEquipmentButtonsOpenSortAndCloseTheList) {
    const Ref<POPUP_CardDetail> popup = Open(1);
    // The handler takes the kind as an int, hence the casts. One handler serves three cases: a
    // closed list opens with the kind, another kind sorts the open list anew, and the kind already
    // shown closes it.
    popup->OnEquipmentList(static_cast<int>(eEquipmentOrderBy::Armor));
    EXPECT_EQ(popup->LeftShowType(), eLEFT_SHOW_TYPE::Equipment);
    EXPECT_EQ(popup->m_EquipmentList->CurrentSortType(), eEquipmentOrderBy::Armor);
    popup->OnEquipmentList(static_cast<int>(eEquipmentOrderBy::Weapon));
    EXPECT_EQ(popup->m_EquipmentList->CurrentSortType(), eEquipmentOrderBy::Weapon);
    popup->OnEquipmentList(static_cast<int>(eEquipmentOrderBy::Weapon));
    EXPECT_EQ(popup->LeftShowType(), eLEFT_SHOW_TYPE::Card) << "the kind shown again closes the list";
    // The list is opened again with Weapon first, so that All differs from the kind shown. It
    // closes the list nonetheless, which the rule of the repeated kind alone would not explain.
    popup->OnEquipmentList(static_cast<int>(eEquipmentOrderBy::Weapon));
    popup->OnEquipmentList(static_cast<int>(eEquipmentOrderBy::All));
    EXPECT_EQ(popup->LeftShowType(), eLEFT_SHOW_TYPE::Card) << "All always closes an open list";
}

// The disassembly popup over two cards, one of which wears two items.

TEST_F(CardDetailViewsTest, TwoCardsOpenThePackageFormAndTheWornItemsAreChosenToComeOff) {
    const Shared<CS_CardData> first = PlayerCardData::Instance().GetCard(1);
    const Shared<CS_CardData> second = PlayerCardData::Instance().GetCard(3);
    // The items are put on card 3 only, while card 1 stays bare for the last check of this test.
    // The negative ids name single items owned apart from the stacks, and the choice popup lists
    // and returns these ids, not the table ids 101 and 201.
    for (const int expand_idn : {-1, -2}) {
        const auto item = MakeShared<CS_EquipmentExpandData>();
        item->expand_idn = expand_idn;
        item->equipment_idn = expand_idn == -1 ? 101 : 201;
        item->socket_type = expand_idn == -1 ? eEQUIP_SOCKET_TYPE::Weapon : eEQUIP_SOCKET_TYPE::Armor;
        second->UpdateEquipmentExpand(item, false);
    }
    POPUP_CardDisassemble::OpenPopup(List<Shared<CS_CardData>>{first, second}, {});
    Settle();
    const Ref<POPUP_CardDisassemble> popup = As<POPUP_CardDisassemble>(PopupManager::Instance().CurrentPopup());
    ASSERT_TRUE(popup);
    EXPECT_TRUE(popup->IsPackage());
    // The label counts the cards beyond the first, so two cards give 1, and the package of three
    // further down gives 2.
    EXPECT_THAT(popup->m_CardCount->Label()->Text(), testing::HasSubstr("1[-,-] more"));

    const Ref<UIPopupCardDisassembleUnEquipmentPopup> choice = popup->m_UnEquipEquipmentPopup;
    List<List<int>> sent;
    // The handler records a list only for kYes, so the size of sent tells how often the choice was
    // answered with Yes. The lambda refers to this local, which outlives all the answers given
    // here.
    choice->Open({first, second}, Unowned([&](int button, const List<int>& unequip) {
                     if (button == kYes) sent.Add(unequip);
                 }));
    ASSERT_TRUE(choice->IsOpen());
    EXPECT_EQ(choice->SelectedExpandList(), (List<int>{-1, -2})) << "everything worn is ticked at first";
    choice->OnSelectAllOrUnSelectClick();
    EXPECT_TRUE(choice->SelectedExpandList().IsEmpty());
    // The label names what the next click would do and not the present state: with nothing ticked
    // it offers to tick all, and it has to change also when the ticks change one by one.
    EXPECT_EQ(choice->m_SelectAllLabel->Label()->Text(), "Tick all");
    choice->OnEquipmentClick(-2);
    choice->OnEquipmentClick(-1);
    EXPECT_EQ(choice->m_SelectAllLabel->Label()->Text(), "Untick all") << "ticking every item by hand";
    // A click on a ticked item unticks it. Both are ticked at this point, so -1 alone is left and
    // OK sends just that one.
    choice->OnEquipmentClick(-2);
    choice->OnOkClick();
    EXPECT_FALSE(choice->IsOpen());
    ASSERT_EQ(sent.Count(), 1);
    EXPECT_EQ(sent[0], (List<int>{-1}));

    choice->Open({first, second}, Unowned([&](int button, const List<int>& unequip) {
                     if (button == kYes) sent.Add(unequip);
                 }));
    choice->OnNoClick();
    // Since the handler drops anything but kYes, a second entry means that the No button also
    // answers with kYes, but with an empty list. A caller can't tell it from OK with nothing
    // ticked.
    ASSERT_EQ(sent.Count(), 2);
    EXPECT_TRUE(sent[1].IsEmpty()) << "No keeps everything on";
    // Open itself decides whether there is anything to ask, so a caller has to look at IsOpen and
    // can't take the popup for shown. The handler may be empty.
    choice->Open({first}, {});
    EXPECT_FALSE(choice->IsOpen()) << "a card that wears nothing has nothing to choose";
}

TEST_F(CardDetailViewsTest, DisassemblyKeepsTheConfiguredNumberOfCards) {
    // The account has two cards and must keep two, so taking apart even one would leave 1 and is
    // refused. The records replace those of the fixture and must be in place before the popup
    // opens.
    auto login =
        RecordOf<G2C_AccountLoginAck>(R"({"level": 30, "card_config": {"card_level_max": 5, "min_has_card_count": 2},
        "card_data_list": [{"card_idn": 1, "level": 4}, {"card_idn": 3, "level": 2}]})");
    PlayerCardData::Instance().SetupFromLogin(*login);
    POPUP_CardDisassemble::OpenPopup(PlayerCardData::Instance().GetCard(1), {});
    Settle();
    const Ref<POPUP_CardDisassemble> popup = As<POPUP_CardDisassemble>(PopupManager::Instance().CurrentPopup());
    ASSERT_TRUE(popup);
    EXPECT_FALSE(popup->IsPackage());
    EXPECT_TRUE(popup->m_Guide_OKBtn->GetComponent<UIButton>()) << "the tutorial points at the button itself";
    popup->OnExtractionClicked();
    EXPECT_THAT(AlarmManager::Instance().ShownText(), testing::HasSubstr("keep at least 2 cards"));
    // The refusal comes before any question is asked: no message popup covers the disassembly
    // popup, which stays open.
    EXPECT_EQ(TopPopup(), "POPUP_CardDisassemble");
}

// Only the third card of the package gives EXP and only the first takes equipment off for less: the package says
// both, the discount being the first card's.
TEST_F(CardDetailViewsTest, APackageTellsOfTheBonusesOfAnyOfItsCards) {
    const auto login = RecordOf<G2C_AccountLoginAck>(R"({"level": 30,
        "card_config": {"card_extraction_drop_exp_get_timeout_minutes": 60},
        "card_data_list": [{"card_idn": 1}, {"card_idn": 3}, {"card_idn": 5}]})");
    PlayerCardData& cards = PlayerCardData::Instance();
    cards.SetupFromLogin(*login);
    // Card 5 has a larger discount of 0.5, but the package is opened with card 1 in front, whose
    // rate of 0.25 gives the 25% in the text. Taking the best rate, or the last, would say 50%.
    const auto bonuses = RecordOf<G2C_CardExtractionDropExpGetAck>(R"({"is_reset": true,
        "drop_exp_info_list": [{"drop_rate": 0.1, "card_idns": [5]}],
        "drop_unequip_cost_info_list": [{"drop_equip_cost_rate": 0.25, "card_idns": [1]},
                                        {"drop_equip_cost_rate": 0.5, "card_idns": [5]}]})");
    cards.UpdateCardExtractionDropExpInfo(true, HalvTime::REAL_TIME().AddDays(1), bonuses->drop_exp_info_list,
                                          bonuses->drop_unequip_cost_info_list);
    POPUP_CardDisassemble::OpenPopup(List<Shared<CS_CardData>>{cards.GetCard(1), cards.GetCard(3), cards.GetCard(5)},
                                     {});
    Settle();
    const Ref<POPUP_CardDisassemble> popup = As<POPUP_CardDisassemble>(PopupManager::Instance().CurrentPopup());
    ASSERT_TRUE(popup);
    EXPECT_TRUE(popup->IsPackage());
    EXPECT_THAT(popup->m_CardCount->Label()->Text(), testing::HasSubstr("2[-,-] more cards"));
    EXPECT_EQ(popup->m_DropExpDescription->Text(),
              "Some of these cards also give EXP now.\nTaking equipment off costs 25% less now.");
}

// Gold for the common item is there, gems for the better one are not: nothing comes off.
TEST_F(CardDetailViewsTest, TheUnequipCostsConfirmOnlyWhenEveryCurrencySuffices) {
    // The fixture gives 2000 gold and names no gems. Grade 1 costs 100 gold and grade 2 costs 50
    // gems, so each item draws on a currency of its own and only one of the two can be paid.
    PlayerEquipData::Instance().SetupFromLogin(*RecordOf<G2C_AccountLoginAck>(R"({"equipment_config": {
        "unequip_configs": [{"grade": 1, "unequip_point": {"point_type": "Gold", "point": 100}},
                            {"grade": 2, "unequip_point": {"point_type": "Gem", "point": 50}}]}})"));
    const Shared<CS_CardData> card = PlayerCardData::Instance().GetCard(3);
    for (const auto& [expand_idn, equipment_idn, socket] :
         {std::tuple{-1, 101, eEQUIP_SOCKET_TYPE::Weapon}, std::tuple{-2, 203, eEQUIP_SOCKET_TYPE::Armor}}) {
        const auto item = MakeShared<CS_EquipmentExpandData>();
        item->expand_idn = expand_idn;
        item->equipment_idn = equipment_idn;
        item->socket_type = socket;
        card->UpdateEquipmentExpand(item, false);
    }
    // The test needs item 203 to be of grade 2 in the equipment table, since the grade picks the
    // currency. If the table changes, it stops here with a clear cause and not at the counts
    // below.
    ASSERT_EQ(EquipmentInfoManager::Instance().GetInfoByIntKey(203)->Grade, 2);
    POPUP_CardDisassemble::OpenPopup(card, {});
    Settle();
    const Ref<POPUP_CardDisassemble> popup = As<POPUP_CardDisassemble>(PopupManager::Instance().CurrentPopup());
    ASSERT_TRUE(popup);
    const Ref<UIPopupCardDisassembleUnEquipmentPopup> choice = popup->m_UnEquipEquipmentPopup;
    int confirmed = 0;
    // Adding the comparison counts the Yes answers only: true adds 1, false adds 0.
    choice->Open({card}, Unowned([&](int button, const List<int>&) { confirmed += button == kYes; }));
    ASSERT_TRUE(choice->IsOpen());
    // Everything worn is ticked at the opening, so OK asks for both costs at once. One currency
    // short must hold back the whole choice and leave it open, so that the player can untick the
    // dear item.
    choice->OnOkClick();
    EXPECT_EQ(confirmed, 0);
    EXPECT_TRUE(choice->IsOpen());
    choice->OnEquipmentClick(-2);
    choice->OnOkClick();
    EXPECT_EQ(confirmed, 1) << "the gold alone suffices";
}

// During the summon guide 3 cards are kept whatever the configuration, and the toast says so.
TEST_F(CardDetailViewsTest, TheTooFewCardsToastNamesTheMinimumInForce) {
    // Taking one of three cards apart leaves 2, which the configured minimum of 1 would allow.
    // Only the guide's minimum of 3 refuses it, so the toast has to name the number that decided.
    auto login =
        RecordOf<G2C_AccountLoginAck>(R"({"level": 30, "card_config": {"card_level_max": 5, "min_has_card_count": 1},
        "card_data_list": [{"card_idn": 1, "level": 4}, {"card_idn": 3, "level": 2}, {"card_idn": 5, "level": 2}],
        "game_config": {"forced_dialogue_complete_list": [{"dialogue_type": "GachaGuide", "complete_step": 5}]}})");
    PlayerCardData::Instance().SetupFromLogin(*login);
    PlayerData::Instance().SetupFromLogin(*login);
    PlayerData::Instance().SetupFromLoginPost(*RecordOf<G2C_AccountLoginPostNotify>(
        R"({"forced_dialogue_list": [{"dialogue_type": "GachaGuide", "last_step": 1}]})"));
    // The guide counts as unfinished because its last step, 1, lies before the completing step, 5.
    // Without this the configured minimum would apply and the test would check the wrong rule.
    ASSERT_TRUE(PlayerData::Instance().NeedForcedDialogue(eFORCED_DIALOGUE_TYPE::GachaGuide));
    POPUP_CardDisassemble::OpenPopup(PlayerCardData::Instance().GetCard(1), {});
    Settle();
    const Ref<POPUP_CardDisassemble> popup = As<POPUP_CardDisassemble>(PopupManager::Instance().CurrentPopup());
    popup->OnExtractionClicked();
    EXPECT_THAT(AlarmManager::Instance().ShownText(), testing::HasSubstr("keep at least 3 cards"));
}

// The order of equipment entries

Shared<EquipmentPairDataInfo> Pair(int idn, eEQUIP_SOCKET_TYPE socket, int grade, int level, int expand_idn = 0) {
    // A pair joins a table row in m_Info with the player's holding in m_Item. An expand id of 0
    // stands for an item from a stack, a negative one for a single item owned apart.
    const auto info = MakeShared<EquipmentInfo>();
    info->IDN = idn;
    info->SocketType = socket;
    info->Grade = grade;
    info->Level = level;
    const auto pair = MakeShared<EquipmentPairDataInfo>();
    pair->m_Item = MakeShared<CS_PossessedEquipData>();
    pair->m_Item->idn = idn;
    pair->m_Item->count = 1;
    pair->m_ExpandIDN = expand_idn;
    pair->m_Info = info;
    return pair;
}

List<int> Order(const UIPopupCardDetailEquipmentList::Pairs& pairs, eEquipmentOrderBy kind, bool descending,
                int level) {
    List<int> ids;
    // Items owned apart are listed by their negative id and stacks by their table id, so one list
    // of ints can tell 201 from a single piece with the same grade, level and socket.
    for (const auto& pair : UIPopupCardDetailEquipmentList::Sorted(pairs, kind, descending, level))
        ids.Add(pair->m_ExpandIDN < 0 ? pair->m_ExpandIDN : pair->m_Item->idn);
    return ids;
}

TEST(EquipmentListOrderTest, KindsLevelsGradesAndOwnershipSortAsTheListShowsThem) {
    using enum eEQUIP_SOCKET_TYPE;
    // A card of level 10: the grade-5 weapon needs level 20.
    const UIPopupCardDetailEquipmentList::Pairs pairs = {Pair(101, Weapon, 3, 5), Pair(102, Weapon, 5, 20),
                                                         Pair(201, Armor, 4, 1), Pair(301, Accessary, 4, 1),
                                                         Pair(202, Armor, 4, 1, -7)};
    struct Case {
        eEquipmentOrderBy kind;
        bool descending;
        List<int> order;
    };
    // In the two descending cases for one kind, look at the other kinds as well: for Armor, 102
    // ends last despite its grade 5, so what the card can wear still goes before the grade there.
    const Case cases[] = {
        // Wearable first, high grades first, weapons before armour before accessories, owned apart first.
        {eEquipmentOrderBy::All, true, {-7, 201, 301, 101, 102}},
        // Low grades first, stacks before items owned apart; what is too high stays last.
        {eEquipmentOrderBy::All, false, {101, 201, -7, 301, 102}},
        // The kind comes first and every other kind stays below it.
        {eEquipmentOrderBy::Armor, true, {-7, 201, 301, 101, 102}},
        // Within the other kinds the grade, ownership and table id decide, not the socket.
        {eEquipmentOrderBy::Weapon, true, {101, 102, -7, 301, 201}},
        // Ascending within one kind puts what the card cannot wear first.
        {eEquipmentOrderBy::Weapon, false, {102, 101, 301, 201, -7}},
    };
    for (const Case& test : cases) {
        // The kind and direction are added to the message because the cases share one line, and a
        // failure would not tell them apart otherwise.
        EXPECT_EQ(Order(pairs, test.kind, test.descending, 10), test.order)
            << EnumName(test.kind) << (test.descending ? " descending" : " ascending");
    }
    // Otherwise equal items come in falling table id either way.
    const UIPopupCardDetailEquipmentList::Pairs twins = {Pair(203, Armor, 2, 1), Pair(205, Armor, 2, 1)};
    // Ascending is not descending read backwards: 205 comes before 203 both ways. Reversing the
    // sorted list, or swapping the operands of the whole comparison, would break the second check.
    EXPECT_EQ(Order(twins, eEquipmentOrderBy::All, true, 10), (List<int>{205, 203}));
    EXPECT_EQ(Order(twins, eEquipmentOrderBy::All, false, 10), (List<int>{205, 203}));
}

// The information tab of a veteran's level-18 card, without equipment.
class CardInformationOnlineTest : public OnlineTest {
protected:
    static constexpr int kCard = 8;

    // A constructor can't hold ASSERT checks, which return from the function with a value of void.
    // It leaves information null when no popup came up, and each test asserts on it before use.
    CardInformationOnlineTest() {
        LogIn("veteran");
        POPUP_CardDetail::OpenPopup(kCard, eBattleMode::WorldDungeon, 1, {}, {}, {}, {}, {});
        Settle();
        popup = As<POPUP_CardDetail>(PopupManager::Instance().CurrentPopup());
        information = popup ? As<UIPopupCardDetailInformation>(popup->CurrentBody()) : nullptr;
    }

    // An armour piece of the sample's that the card can wear, from the popup's list of armour.
    Shared<EquipmentPairDataInfo> WearableArmour() {
        const int level = PlayerCardData::Instance().GetCard(kCard)->level;
        // Asking for the armour also leaves the popup on its equipment side, a side effect the
        // test of the equipped item relies on when it checks LeftShowType afterwards. Calling it
        // twice in a row would close the list again.
        popup->OnEquipmentList(static_cast<int>(eEquipmentOrderBy::Armor));
        for (const auto& pair : popup->m_EquipmentList->EquipPairList()) {
            if (pair->m_Info->SocketType == eEQUIP_SOCKET_TYPE::Armor && pair->m_Info->Level <= level) return pair;
        }
        return nullptr;
    }
    // Calls the handler that the popup runs when the equipment popup closes, without opening that
    // one. The list carries the table id first and the expand id second.
    void Equip(const EquipmentPairDataInfo& item) {
        popup->POPUP_ItemManagementClosed(static_cast<int>(PopupEquipmentProperty::eCLOSE_TYPE::EquipEquipment),
                                          {item.m_Item->idn, item.m_ExpandIDN});
    }

    Ref<POPUP_CardDetail> popup;
    Ref<UIPopupCardDetailInformation> information;
};

// A level bought with gold counts the tab's values up to the new ones.
TEST_F(CardInformationOnlineTest, AGoldLevelUpCountsTheLevelAndValuesUp) {
    ASSERT_TRUE(information);
    const int level = PlayerCardData::Instance().GetCard(kCard)->level;
    EXPECT_EQ(information->m_CardLevel->Text(), std::to_string(level));

    information->OnClickedLevelUp();
    Settle();
    ASSERT_EQ(TopPopup(), "POPUP_CardLevelUp");
    // Three levels are chosen at once, so the final level is checked as level + 3. The old level
    // was read before the purchase, as the card's data changes with the reply.
    As<POPUP_CardLevelUp>(PopupManager::Instance().CurrentPopup())->ValueUpdate(3);
    Press("Train");
    PumpUntil([] { return TopPopup() == "POPUP_CardDetail"; });
    // The count has to be caught running first; waiting only for its end would pass at once if it
    // never started. The labels are compared after it, since they show values in between while it
    // runs.
    EXPECT_TRUE(information->IsCounting());
    PumpUntil([&] { return !information->IsCounting(); });
    const Shared<CS_CardData> card = PlayerCardData::Instance().GetCard(kCard);
    EXPECT_EQ(card->level, level + 3);
    EXPECT_EQ(information->m_CardLevel->Text(), std::to_string(level + 3));
    EXPECT_EQ(information->m_CardHP->Text(), ToText(card->max_hp)) << "the count ends at the new value";
}

// An item chosen in the equipment popup goes on through the server, flies onto its slot and shows there.
TEST_F(CardInformationOnlineTest, AnEquippedItemLandsInTheSlotOfItsKind) {
    ASSERT_TRUE(information);
    const Shared<EquipmentPairDataInfo> armour = WearableArmour();
    ASSERT_TRUE(armour) << "the sample owns an armour piece that the card can wear";
    EXPECT_EQ(information->m_EquipedArmor->EquipmentIDN(), 0);

    Equip(*armour);
    // The slot fills only after the reply and the flight, so the wait is on the slot and not on
    // the card's data. The weapon slot is checked next to show that the item went by its kind.
    PumpUntil([&] { return information->m_EquipedArmor->EquipmentIDN() == armour->m_Item->idn; });
    EXPECT_EQ(information->m_EquipedWeapon->EquipmentIDN(), 0);
    const Shared<CS_CardData> card = PlayerCardData::Instance().GetCard(kCard);
    ASSERT_TRUE(card->GetEquipmentExpandData(eEQUIP_SOCKET_TYPE::Armor));
    EXPECT_EQ(card->GetEquipmentExpandData(eEQUIP_SOCKET_TYPE::Armor)->equipment_idn, armour->m_Item->idn);
    EXPECT_EQ(popup->LeftShowType(), CardDetailPopupLink::eLEFT_SHOW_TYPE::Equipment) << "the list still has items";

    // The popups go before the new login, and the card is then fetched again. This reads what the
    // server stored and not the data already changed in memory.
    PopupManager::Instance().CloseAll(true);
    LogIn("veteran");
    const auto worn = PlayerCardData::Instance().GetCard(kCard)->GetEquipmentExpandData(eEQUIP_SOCKET_TYPE::Armor);
    ASSERT_TRUE(worn) << "the server keeps what the card wears";
    EXPECT_EQ(worn->equipment_idn, armour->m_Item->idn);
}

// A piece chosen twice while the game connection is down goes on once: the first choice waits for the login that
// follows, and until its reply the piece is still in the list to choose, while the server, once it has put it on,
// holds none of it to put on again and drops the player for a second choice.
TEST_F(CardInformationOnlineTest, APieceChosenTwiceWhileTheConnectionComesBackGoesOnOnce) {
    ASSERT_TRUE(information);
    const Shared<EquipmentPairDataInfo> armour = WearableArmour();
    ASSERT_TRUE(armour);
    DropGameConnection();

    // Both choices fall between the drop and the new login, so neither can have been answered when
    // the second is made.
    Equip(*armour);
    Equip(*armour);
    FastLogIn();
    Settle();
    StepFor(2);
    EXPECT_THAT(disconnects_, testing::IsEmpty());
    // The two checks go together: the server counts one command, and no disconnect was noted.
    // StepFor comes first, to give a second command time to arrive if one had been held back.
    EXPECT_EQ(standin_.Command("count C2G_EquipmentEquip"), "1");
    EXPECT_EQ(information->m_EquipedArmor->EquipmentIDN(), armour->m_Item->idn);
}

class CardDisassembleOnlineTest : public OnlineTest {};

// A disassembly made while the game connection is down waits for the login that follows, and until its reply the
// popup still shows the card. Disassembled again it would be a card that the account no longer owns, which the server
// refuses and drops the player for: it goes once.
TEST_F(CardDisassembleOnlineTest, ACardDisassembledTwiceWhileTheConnectionComesBackGoesOnce) {
    LogIn("veteran");
    LoadPlainPage();
    constexpr int kCard = 109;
    POPUP_CardDisassemble::OpenPopup(PlayerCardData::Instance().GetCard(kCard), {});
    Settle();
    Exchange();
    const Ref<POPUP_CardDisassemble> popup = As<POPUP_CardDisassemble>(PopupManager::Instance().CurrentPopup());
    ASSERT_TRUE(popup);
    DropGameConnection();
    // The touches go through the question as well, so the answer Yes is part of what is repeated
    // and not just the button that opens it.
    TouchTwice([&] { popup->OnExtractionClicked(); }, "Yes");
    FastLogIn();
    Settle();
    StepFor(2);
    EXPECT_THAT(disconnects_, testing::IsEmpty());
    EXPECT_EQ(standin_.Command("count C2G_CardExtraction"), "1");
    // The count alone shows that one request was made; the missing card shows that its reply was
    // taken in too.
    EXPECT_FALSE(PlayerCardData::Instance().GetCard(kCard));
}

// The card book's information tab

class CardBookInformationTest : public OnlineTest {
protected:
    CardBookInformationTest() { LogIn("veteran"); }

    // The handler for the next card is optional. It is given the current card and returns the id
    // of the one to turn to; the other handlers stay empty.
    Ref<POPUP_CardBookDetail> Open(int card_idn, PopupCardBookDetailProperty::delNextCardHandler next = {}) {
        POPUP_CardBookDetail::OpenPopup(card_idn, false, {}, {}, std::move(next), {});
        Settle();
        return As<POPUP_CardBookDetail>(PopupManager::Instance().CurrentPopup());
    }
    static Ref<UIPopupCardBookDetailInformation> Information(const Ref<POPUP_CardBookDetail>& popup) {
        return As<UIPopupCardBookDetailInformation>(popup->CurrentTab()->m_Body);
    }
};

TEST_F(CardBookInformationTest, EnchantTabsStopAtTheMaximumAndTheLevelStaysInRange) {
    const Ref<POPUP_CardBookDetail> popup = Open(3);
    const Ref<UIPopupCardBookDetailInformation> information = Information(popup);
    ASSERT_TRUE(information);
    const int max_level = POPUP_CardBookDetail::CardMaxLevel();
    // Enchant 0 has a tab as well, so a maximum of 8 would make 9 tabs, and a tab's index equals
    // its enchant. Using EnchantTabs()[1] for enchant 1 relies on that.
    ASSERT_EQ(information->EnchantTabs().Count(), POPUP_CardBookDetail::CardMaxEnchant() + 1);
    EXPECT_EQ(information->CurrentEnchantTab()->EnchantLevel(), POPUP_CardBookDetail::CardMaxEnchant());

    // The book opens at the highest level and enchant, so both the step of one and the step of
    // five start at the upper limit and must leave it unchanged.
    information->OnPlusLevelClicked();
    information->OnBigPlusLevelClicked();
    EXPECT_EQ(popup->CardLevel(), max_level) << "at the maximum the level goes no higher";
    information->OnBigMinusLevelClicked();
    // The big step is 5 levels. The exact difference holds only while the maximum is at least 6;
    // below that the lower limit of 1 would cut it short.
    EXPECT_EQ(popup->CardLevel(), max_level - 5);
    EXPECT_EQ(information->m_CurrentLevel->Text(), std::to_string(max_level - 5));
    information->OnEnchantLevel(information->EnchantTabs()[1]);
    EXPECT_EQ(popup->CardEnchant(), 1);
    EXPECT_EQ(popup->CardLevel(), max_level - 5) << "an enchant keeps the level";

    // The arguments are card, level and enchant. From level 3 a step of 5 would lead to -2 and has
    // to stop at 1, and from 1 both steps must stay there without touching the enchant.
    popup->Setup(3, 3, 1);
    information->OnBigMinusLevelClicked();
    EXPECT_EQ(popup->CardLevel(), 1);
    information->OnMinusLevelClicked();
    information->OnBigMinusLevelClicked();
    EXPECT_EQ(popup->CardLevel(), 1);
    EXPECT_EQ(popup->CardEnchant(), 1);
}

TEST_F(CardBookInformationTest, TheHighlightFollowsTheCardTurnedTo) {
    // The handler answers 5 for whichever card it is asked about, so the turn has a known target.
    const Ref<POPUP_CardBookDetail> popup = Open(3, Unowned([](int) { return 5; }));
    const Ref<UIPopupCardBookDetailInformation> information = Information(popup);
    // Leaving the maximum first is what gives the test its point: with the highlight already
    // there, a tab that failed to follow the turn would go unnoticed.
    information->OnEnchantLevel(information->EnchantTabs()[1]);
    popup->OnNextCardClicked();
    // The turn to the next card takes frames, so the test waits for the new card's data before it
    // reads the tabs. The enchant goes back to the maximum, and the highlight has to move with it
    // and leave tab 1.
    PumpUntil([&] { return popup->CurrentCardData()->card_idn == 5; });
    EXPECT_EQ(popup->CardEnchant(), POPUP_CardBookDetail::CardMaxEnchant());
    EXPECT_EQ(information->CurrentEnchantTab()->EnchantLevel(), POPUP_CardBookDetail::CardMaxEnchant());
    EXPECT_FALSE(information->EnchantTabs()[1]->IsOn());
}

}  // namespace
}  // namespace zqd
