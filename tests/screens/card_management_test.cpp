// The card management list and decks against the stand-in's veteran: 26 cards, decks Vanguard (1 3 5) and Night Watch
// (4 7 2), card 18 lent to the guild and card 1 locked.

#include "base/text.h"
#include "engine/scene/describe.h"
#include "engine/templates/layout_box.h"
#include "engine/templates/template.h"
#include "engine/toolkit/controls/ui_button.h"
#include "engine/toolkit/controls/ui_input.h"
#include "engine/toolkit/ui_geometry.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_sprite.h"
#include "net/packets/card_data.h"
#include "player/player_card_data.h"
#include "player/player_data.h"
#include "player/player_soul_tower_data.h"
#include "screens/cards/ui_card_management_card_content.h"
#include "screens/cards/ui_card_management_card_in_deck.h"
#include "screens/cards/ui_card_management_card_list.h"
#include "screens/cards/ui_card_management_card_package_disassemble.h"
#include "screens/cards/ui_card_management_deck.h"
#include "screens/cards/ui_card_management_deck_scroll.h"
#include "screens/cards/ui_card_management_equip_card_ani.h"
#include "system/global_data.h"
#include "system/localize_text.h"
#include "tables/card_info.h"
#include "tables/card_pair_data_info.h"
#include "tests/support/game/online_test.h"
#include "ui/alarm_manager.h"
#include "ui/requests/card.h"
#include "ui/widgets/ui_card_deck_base.h"
#include "ui/widgets/ui_combo_box.h"
#include "ui/widgets/ui_draggable_panel2.h"
#include "ui/widgets/ui_sprite_multi.h"

namespace zqd {
namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;
using eListOrderBy = UICardManagementCardList::eListOrderBy;
using CardTag = UICardManagementCardContent::CardTag;

// What the page would be: it records what the list and its entries ask of it.
class ListHost : public Component, public CardManagementPageLink {
    ZQD_COMPONENT(ListHost, Component);

public:
    eBattleMode BattleMode() const override { return mode; }
    UICardDeckBase* DeckView() const override { return deck_view.Get(); }
    void OnCardClicked(int card_idn) override { opened.Add(card_idn); }
    // Both ways of equipping write to one list as card times ten plus slot: card 14 into slot 2
    // records 142, and card 14 without a slot records 140, the same number as slot 0 would give.
    void EquipCardSlot(int card_idn, int slot_idx) override { equipped.Add(card_idn * 10 + slot_idx); }
    void EquipCardEmptySlot(int card_idn) override { equipped.Add(card_idn * 10); }
    void UnEquipCard(int card_idn) override { removed.Add(card_idn); }
    void OnListRefresh(uint8_t deck) override { refreshed.Add(deck); }
    void OnResetClicked() override { ++resets; }

    eBattleMode mode = eBattleMode::WorldDungeon;
    // Has to be set before the list or the scroll gets its Begin call, because DeckView() hands
    // out whatever stands here. Open() puts a DeckChoice in it, OpenDecks() the deck scroll
    // itself.
    Ref<UICardDeckBase> deck_view;
    List<int> opened, equipped, removed, refreshed;
    int resets = 0;
};

ZQD_DESCRIBE(ListHost) {}

class DeckChoice : public UICardDeckBase {
    ZQD_COMPONENT(DeckChoice, UICardDeckBase);

public:
    // Lets the fixture pick a deck directly, so the list can be tested without a working deck
    // scroll beside it.
    void Choose(uint8_t deck) { SelectDeck(deck); }
};

ZQD_DESCRIBE(DeckChoice) {}

// Stands for the disassembly popup, and tells what it was given.
class DisassemblyUnderTest : public PopupOf<PopupCardDisassembleProperty> {
    ZQD_COMPONENT(DisassemblyUnderTest, PopupBase);

public:
    // Reads the ids out of the popup's property in the order the cards were handed over, so a test
    // sees what the popup received and not what was ticked in the list.
    List<int> CardIDNs() const {
        List<int> idns;
        for (const Shared<CS_CardData>& card : mProp->m_CardDatas) idns.Add(card->card_idn);
        return idns;
    }
};

ZQD_DESCRIBE(DisassemblyUnderTest) {}

// One host serves both kinds of test: the list and the deck scroll are both in it, but Open()
// initialises the list and OpenDecks() the scroll. The DeckChoice label binds its own deck name,
// which lets it act as a deck view with nothing else on the page.
constexpr char kHost[] = R"(
<Column class="ListHost" anchor="Fill">
  <Label class="DeckChoice" bind="m_DeckNameText" literal=" "/>
  <Include template="UICardManagementDeckScroll"/>
  <Include template="UICardManagementEquipCardAni"/>
  <Include template="UICardManagementCardList" grow="1"/>
</Column>)";

class CardListTest : public OnlineTest {
protected:
    // The templates are registered before a test instantiates them by name. The page memory is
    // static and outlives a page, so it is emptied here; otherwise the order and direction chosen
    // in one test would decide the order that the next one sees.
    CardListTest() {
        AddTemplate("ListHostUnderTest", kHost);
        AddTemplate("POPUP_CardDisassemble", R"(<Dialog class="DisassemblyUnderTest" title="COMMON_OK"/>)");
        LogIn();
        LoadPlainPage();
        CardManagementPageLink::CardManagementMemory() = {};
    }
    // The Korean edition test changes the global type. Putting it back in the destructor also
    // covers a test that leaves early through a failed ASSERT.
    ~CardListTest() override { GlobalData::SetGlobalType(eGlobalType::NE); }

    // Builds a fresh host and starts the list on it. Mode, chosen deck and deck view are in place
    // before Init and Begin, since the list can ask its page for them from then on. A second call
    // replaces host_ and list_, so call Close() first when the old page should be gone.
    Ref<UICardManagementCardList> Open(eBattleMode mode = eBattleMode::WorldDungeon, uint8_t deck = 1) {
        host_ = Template::Get("ListHostUnderTest")->Instantiate<ListHost>(root_);
        host_->mode = mode;
        const Ref<DeckChoice> choice = host_->Object().GetComponentInChildren<DeckChoice>();
        choice->Choose(deck);
        host_->deck_view = choice;
        list_ = host_->Object().GetComponentInChildren<UICardManagementCardList>();
        list_->Init(Ref<CardManagementPageLink>(host_));
        list_->Begin(deck);
        Settle();
        return list_;
    }
    // The counterpart of Open() for the deck scroll, which here is the page's deck view as well.
    // It leaves list_ unset, so Shown(), Entry(), Tick() and the other helpers that read list_
    // can't be used after it.
    Ref<UICardManagementDeckScroll> OpenDecks(eBattleMode mode) {
        host_ = Template::Get("ListHostUnderTest")->Instantiate<ListHost>(root_);
        host_->mode = mode;
        decks_ = host_->Object().GetComponentInChildren<UICardManagementDeckScroll>();
        host_->deck_view = decks_;
        decks_->Init(Ref<CardManagementPageLink>(host_), mode);
        decks_->Begin();
        Settle();
        return decks_;
    }
    Ref<SceneObject> Object(const std::string& name) const { return host_->Object().FindDescendant(name); }
    // Card ids of the current deck in slot order. An empty slot stays in the result as 0, so a
    // deck of 4, nothing, 7 reads 4 0 7.
    List<int> SlotsShown() const {
        List<int> idns;
        for (const auto& slot : decks_->GetCurrentSelectGroup()->m_Decks) idns.Add(slot->CardIDN());
        return idns;
    }
    // UnInit runs while the objects still exist, and the host is destroyed after it. list_ and
    // host_ must not be used again until the next Open().
    void Close() {
        list_->UnInit();
        host_->Object().Destroy();
        Settle();
    }
    // Ids in display order, greyed entries included: a search reorders this list but does not
    // shorten it.
    List<int> Shown() const {
        List<int> idns;
        for (const Shared<CardPairDataInfo>& entry : list_->DisplayList()) idns.Add(entry->m_Card->card_idn);
        return idns;
    }
    List<int> Greyed() const {
        List<int> idns;
        for (const Shared<CardPairDataInfo>& entry : list_->DisplayList())
            if (entry->m_IsBlock) idns.Add(entry->m_Card->card_idn);
        return idns;
    }
    // Null when the list has no object for the card. Tests that can't be sure of one assert on the
    // result before they use it.
    Ref<UICardManagementCardContent> Entry(int card_idn) const {
        const Ref<SceneObject> object = list_->FindCard(card_idn);
        return object ? object->GetComponent<UICardManagementCardContent>() : nullptr;
    }
    void Search(const std::string& text) {
        list_->m_CardSearch->SetText(text);
        list_->OnCardSearchSubmit();
    }
    // Goes through the list's own click handler, so what happens depends on its state: with the
    // break-up panel showing, the click ticks or refuses the card, and otherwise it opens the
    // card.
    void Tick(int card_idn) {
        list_->OnCardClicked(list_->DisplayList().Find(
            [&](const Shared<CardPairDataInfo>& entry) { return entry->m_Card->card_idn == card_idn; }));
    }
    // Reads the numbers off the labels, lowest grade first, so the count for grade g is at index g
    // - 1. std::stoi throws on a label without a number, which fails the test.
    List<int> Counters() const {
        List<int> counts;
        for (const auto& counter : list_->PackageDisassemble()->SelectedGradeList())
            counts.Add(std::stoi(counter->m_SelectedCount->Text()));
        return counts;
    }
    static int Grade(int card_idn) { return CardInfoManager::Instance().GetInfoByIntKey(card_idn)->Grade; }

    Ref<ListHost> host_;
    Ref<UICardManagementCardList> list_;
    Ref<UICardManagementDeckScroll> decks_;
};

// Builds an entry by hand, without the player's data or the card table. Inside the fixture's tests
// the member Entry(int) hides this function. Fighting power is twice the attack, so ordering by
// power must agree with ordering by attack.
Shared<CardPairDataInfo> Entry(int card_idn, int attack, int grade, int level, bool favourite) {
    const auto entry = MakeShared<CardPairDataInfo>();
    entry->m_Card = MakeShared<CS_CardData>();
    entry->m_Card->card_idn = card_idn;
    entry->m_Card->level = level;
    entry->m_Card->fighting_power = attack * 2;
    entry->m_Card->attribute = favourite ? eCARD_ATTRIBUTE_FLAG::Favorite : eCARD_ATTRIBUTE_FLAG{};
    // The id doubles as the day of the month, so a higher id is a newer card; ids have to stay
    // within 1 to 31.
    entry->m_Card->maked_card_time = DateTime(2030, 1, card_idn, 0, 0, 0);
    entry->m_Info = MakeShared<CardInfo>();
    entry->m_Info->Grade = grade;
    entry->m_CalculatedAttack = attack;
    return entry;
}

TEST(CardListSortTest, EveryOrderChainsItsKeysAndTheCardIdIsDescendingEitherWay) {
    // Cards 1 and 2 tie on attack, grade and level.
    const List<Shared<CardPairDataInfo>> entries{Entry(1, 500, 3, 10, false), Entry(2, 500, 3, 10, true),
                                                 Entry(3, 900, 2, 30, false), Entry(4, 100, 5, 10, true)};
    struct Case {
        eListOrderBy order;
        bool descending;
        List<int> expected;
    };
    // By attack the cards go 900, 500, 500, 100 descending, which gives 3 2 1 4, and 4 2 1 3
    // ascending: card 2 precedes card 1 both times. By level ascending, cards 1, 2 and 4 tie at
    // 10; 2 and 1 of grade 3 come before 4 of grade 5, and card 3 at level 30 is last.
    for (const Case& c :
         {Case{eListOrderBy::Attack, true, {3, 2, 1, 4}}, Case{eListOrderBy::Attack, false, {4, 2, 1, 3}},
          Case{eListOrderBy::Power, false, {4, 2, 1, 3}}, Case{eListOrderBy::Grade, true, {4, 2, 1, 3}},
          Case{eListOrderBy::Level, false, {2, 1, 4, 3}}, Case{eListOrderBy::Favorite, true, {4, 2, 1, 3}},
          Case{eListOrderBy::Favorite, false, {3, 1, 2, 4}}, Case{eListOrderBy::CreatedTime, true, {4, 3, 2, 1}}}) {
        List<int> sorted;
        for (const auto& entry : UICardManagementCardList::GetSortData(c.order, entries, c.descending))
            sorted.Add(entry->m_Card->card_idn);
        EXPECT_EQ(sorted, c.expected) << EnumName(c.order) << (c.descending ? " descending" : " ascending");
    }
}

TEST_F(CardListTest, NewCardsLeadOnceAndWhatMissesTheFilterFollowsGreyed) {
    Open();
    EXPECT_EQ(list_->DisplayList().Count(), 26);
    EXPECT_EQ(list_->m_CardHaveCount->Label()->Text(), "26 cards");
    const List<int> by_grade = Shown();
    // Without a chosen order the list starts with the highest grade. Equal neighbours are allowed,
    // since several cards share a grade.
    for (int i = 1; i < by_grade.Count(); ++i) EXPECT_GE(Grade(by_grade[i - 1]), Grade(by_grade[i]));

    // Card 16 is not among the 26 at the start, so adding it changes the card count, and that is
    // what makes the next call rebuild the list.
    const auto gained = MakeShared<CS_CardData>();
    gained->card_idn = 16;
    gained->level = 1;
    PlayerCardData::Instance().UpdateCard(gained);
    list_->ReCreatePairCardDataByCardCount();
    Settle();
    EXPECT_EQ(Shown().First(), 16);
    EXPECT_EQ(Entry(16)->Mark(), CardTag::MarkNew);
    list_->ReCreatePairCardDataByCardCount();
    EXPECT_EQ(Shown().First(), 16) << "nothing changed, so nothing is rebuilt";
    // A forced refresh ends the new card's lead: it returns to its place in the grade order.
    list_->Refresh(true);
    EXPECT_NE(Shown().First(), 16);

    const std::string name = PlayerCardData::GetName(3);
    Search(name);
    EXPECT_EQ(Shown().First(), 3);
    // The list now holds 27 cards with card 16; one matches the name and 26 are greyed. In lower
    // case the name matches none, so all 27 are greyed.
    EXPECT_EQ(Greyed().Count(), 26);
    Search(ToLower(name));
    EXPECT_EQ(Greyed().Count(), 27) << "the search is case-sensitive";
    Search("");
    EXPECT_TRUE(Greyed().IsEmpty());
}

// An entry makes its covers when it first wants one; from then on they show what its entry says.
TEST_F(CardListTest, AnEntryMakesItsCoversWhenItFirstWantsOne) {
    Open();
    const int name_card = 3;
    ASSERT_TRUE(Entry(Shown().First()));
    EXPECT_FALSE(Entry(Shown().First())->m_Block) << "nothing is greyed, refused or ticked yet";
    Search(PlayerCardData::GetName(name_card));
    ASSERT_EQ(Shown().First(), name_card);
    // The matching card leads, so the second entry is the first greyed one. Wanting the grey cover
    // makes the tick box and the refusal cover too, and those two stay invisible.
    const Ref<UICardManagementCardContent> greyed = Entry(Shown()[1]);
    ASSERT_TRUE(greyed && greyed->m_Block && greyed->m_CheckBox && greyed->m_Restraint);
    EXPECT_EQ(greyed->m_Block->Alpha(), 1);
    EXPECT_EQ(greyed->m_CheckBox->Alpha(), 0);
    EXPECT_EQ(greyed->m_Restraint->Alpha(), 0);
    EXPECT_TRUE(greyed->m_Block->Object().IsChildOf(greyed->Object()));
    // The matching entry may have no covers yet or may have made them earlier, so a missing cover
    // and a fully transparent one both pass.
    const Ref<UISprite> found = Entry(name_card)->m_Block;
    EXPECT_TRUE(!found || found->Alpha() == 0);
    Search("");
    // The reference was taken before the search was cleared, so this reads the same cover object
    // after the list has set its entries up again.
    EXPECT_EQ(greyed->m_Block->Alpha(), 0) << "the list's entries are set up again, the grey cover taken away";
}

TEST_F(CardListTest, TheArrowsOfTheDetailWrapRoundTheListInItsOrder) {
    Open();
    const List<int> shown = Shown();
    EXPECT_EQ(list_->GetPrevCardIDN(shown.First()), shown.Last());
    EXPECT_EQ(list_->GetNextCardIDN(shown.Last()), shown.First());
    EXPECT_EQ(list_->GetNextCardIDN(shown[3]), shown[4]);
    // An id that is not in the list gives 0 in both directions instead of wrapping to an end.
    EXPECT_EQ(list_->GetPrevCardIDN(4242), 0);
    EXPECT_EQ(list_->GetNextCardIDN(4242), 0);
}

TEST_F(CardListTest, OrderDirectionAndFiltersOutliveThePageButTheSearchDoesNot) {
    Open();
    // The combo box sets the key to level, and the click on the order button then turns descending
    // into ascending, which the icon shows as index 1.
    list_->OnChangeOrderByCombo(static_cast<int>(eListOrderBy::Level), false);
    list_->OnClickedCardListOrder();
    Search("a");
    EXPECT_EQ(list_->m_CardListOrderByIcon->ActiveIndex(), 1);
    Close();

    // This is a new page with new objects, so the order and direction it shows can have come from
    // nowhere but the shared page memory. The search text is not kept there and starts empty.
    Open();
    EXPECT_EQ(list_->OrderBy(), eListOrderBy::Level);
    EXPECT_FALSE(list_->IsDescending());
    EXPECT_EQ(list_->m_ComboBox->NowKey(), static_cast<int>(eListOrderBy::Level));
    EXPECT_TRUE(list_->m_CardSearch->Text().empty());
    const List<int> shown = Shown();
    for (int i = 1; i < shown.Count(); ++i)
        EXPECT_LE(PlayerCardData::Instance().GetCard(shown[i - 1])->level,
                  PlayerCardData::Instance().GetCard(shown[i])->level);
}

TEST_F(CardListTest, TheSecondTowerWithoutAFloorRefusesEveryMatchingCardButNoGreyedOne) {
    PlayerSoulTowerData::Instance().LAST_SELECTED_TOWER_2_FLOOR = 4242;
    // In this mode the current deck is this list of card ids and not a server deck. Open() still
    // passes deck 1, which holds 1, 3 and 5, yet card 4 is the one marked as being in the current
    // deck.
    PlayerSoulTowerData::Instance().LAST_SELECTED_TOWER_2_CARDIDNS = ShareList<int>({4});
    Open(eBattleMode::SoulTower2);
    for (const auto& entry : list_->DisplayList()) EXPECT_TRUE(entry->m_IsRestraint);
    const Ref<UISprite> cover = Entry(Shown().First())->m_Restraint;
    EXPECT_EQ(cover->Alpha(), 1);
    // What the player sees is the sprite's alpha times the gradient's alpha when a gradient is
    // applied, and the sprite's alpha alone otherwise. The product has to stay below 1.
    EXPECT_LT(cover->GetColor().a * (cover->ApplyGradient() ? cover->GradientTop().a : 1), 1)
        << "a refused card's picture and name show through its cover";
    Search(PlayerCardData::GetName(4));
    EXPECT_FALSE(list_->DisplayList()[0]->m_IsBlock);
    // Starts at index 1 to skip the matching card at the front. The greyed cards behind it lose
    // their refusal, so an entry does not carry both covers.
    for (const auto& entry : list_->DisplayList().Range(1, list_->DisplayList().Count() - 1))
        EXPECT_FALSE(entry->m_IsRestraint);
    EXPECT_EQ(Entry(4)->Mark(), CardTag::MarkCurrentDeckSet);
    EXPECT_FALSE(Entry(4)->IsDragEnable()) << "it is in the tower's deck already";
}

TEST_F(CardListTest, EntriesMarkTheirDecksAndTheLentCardAndDragOnlyWhatMayMove) {
    // With deck 2 current, card 4 is in the current deck, card 1 in the other one, card 18 is
    // lent, and card 14 is in no deck.
    Open(eBattleMode::WorldDungeon, 2);
    EXPECT_EQ(Entry(4)->Mark(), CardTag::MarkCurrentDeckSet);
    EXPECT_EQ(Entry(4)->m_CardMarkText->Label()->Text(), "In deck");
    EXPECT_EQ(Entry(1)->Mark(), CardTag::MarkOtherDeckSet);
    EXPECT_EQ(Entry(18)->Mark(), CardTag::MarkSupporter);
    EXPECT_EQ(Entry(14)->Mark(), CardTag::None);
    EXPECT_EQ(Entry(14)->m_CardMark->Sprite()->Alpha(), 0);

    EXPECT_FALSE(Entry(4)->IsDragEnable());
    EXPECT_FALSE(Entry(18)->IsDragEnable());
    // Card 1 is locked and sits in another deck, and may still be dragged into this one: neither
    // state stops a drag.
    EXPECT_TRUE(Entry(1)->IsDragEnable());
    PlayerData::Instance().UpdateForcedDialogueStep(eFORCED_DIALOGUE_TYPE::GachaGuide, 0);
    EXPECT_FALSE(Entry(1)->IsDragEnable()) << "before the guide's first step nothing drags";

    // The click is sent to the entry's object and has to travel through the list to the page,
    // which records the id. The break-up panel is closed, so the click opens the card instead of
    // ticking it.
    Entry(14)->Object().SendMessage("OnClick");
    EXPECT_THAT(host_->opened, ElementsAre(14));
}

// The break-up panel takes room only while it shows: until then the list reaches down to its frame, and it is empty
// until first shown.
TEST_F(CardListTest, TheListReachesItsFrameAndMakesRoomForTheBreakUpPanelWhileItShows) {
    Open();
    EXPECT_FALSE(list_->PackageDisassemble()->Object().IsBuilt());
    // Rectangles in the units of the list's frame.
    const auto rect_of = [this](const SceneObject& part) {
        // The widgets have different parents, so their rectangles are moved into the list's own
        // frame before they are compared. There y is the lower edge and YMax() the upper one.
        return TransformRect(RelativeMatrix(part, &list_->Object()), part.GetComponent<UIWidget>()->LocalRect());
    };
    const SceneObject& view = *list_->m_DragPanel->Object().Parent();
    // Layout is flushed before positions are read, here and after each toggle; without it the
    // rectangles could still be those from before the change.
    LayoutBox::Flush();
    const float frame = list_->Object().GetComponent<UIWidget>()->LocalRect().y;
    EXPECT_NEAR(rect_of(view).y, frame + 16, 1) << "only the frame's padding below the list";

    list_->OnPackageSellClicked();
    LayoutBox::Flush();
    const Rect panel = rect_of(list_->PackageDisassemble()->m_Panel->Object());
    EXPECT_NEAR(panel.y, frame + 16, 1);
    EXPECT_GE(rect_of(view).y, panel.YMax()) << "the list stands above the panel";

    // The same button opens and closes the panel, so the second click must give the list its room
    // back.
    list_->OnPackageSellClicked();
    LayoutBox::Flush();
    EXPECT_NEAR(rect_of(view).y, frame + 16, 1);
}

TEST_F(CardListTest, PackageDisassemblyTicksByCardIdCountsByGradeAndSendsOnlyWhatMayGo) {
    Open();
    list_->OnPackageSellClicked();
    EXPECT_TRUE(list_->PackageDisassemble()->IsShow());
    EXPECT_EQ(list_->m_DissassembleButtonName->Label()->Text(), "Cancel");
    EXPECT_FALSE(Entry(Shown()[0])->IsDragEnable());

    // Three refusals with three reasons: card 3 is in Vanguard, card 18 is lent, and card 9 is
    // locked just before its click. Each shows its own alarm, and none of the three ends up in the
    // selection.
    Tick(3);
    EXPECT_EQ(AlarmManager::Instance().ShownText(), "Take the card out of its decks first.");
    Tick(18);
    EXPECT_EQ(AlarmManager::Instance().ShownText(), "This card is lent to your guild.");
    PlayerCardData::Instance().UpdateCardAttribute(9, eCARD_ATTRIBUTE_FLAG::Locked);
    Tick(9);
    EXPECT_EQ(AlarmManager::Instance().ShownText(), "Unlock the card first.");
    EXPECT_TRUE(list_->PackageDisassemble()->SelectedCardIDNs().IsEmpty());

    Tick(14);
    // Card 12 is clicked twice, so the second click takes its tick away. What remains is in the
    // order of ticking, 14 before 13, whatever their places in the list.
    Tick(12);
    Tick(12);
    Tick(13);
    EXPECT_THAT(list_->PackageDisassemble()->SelectedCardIDNs(), ElementsAre(14, 13));
    List<int> expected = List<int>::Filled(5, 0);
    // The expected counters come from the card table, so the test holds for whatever grades cards
    // 14 and 13 have, as long as they lie within 1 to 5.
    for (const int card_idn : {14, 13}) ++expected[Grade(card_idn) - 1];
    EXPECT_EQ(Counters(), expected);
    Settle();
    ASSERT_TRUE(Entry(14));
    EXPECT_EQ(Entry(14)->m_Check->Alpha(), 1);
    EXPECT_EQ(Entry(14)->m_CheckBox->Alpha(), 1);
    EXPECT_EQ(Entry(3)->m_CheckBox->Alpha(), 0);

    // A card put into a deck meanwhile is dropped before the popup hears of it.
    PlayerCardData::Instance().UpdateCardDeck(3, 1, 13);
    // A refresh alone keeps the tick on card 13 although it is in a deck by now. The panel's sell
    // click does the filtering, so the popup gets card 14 and nothing else.
    list_->Refresh(true);
    EXPECT_THAT(list_->PackageDisassemble()->SelectedCardIDNs(), ElementsAre(14, 13));
    list_->PackageDisassemble()->OnPackageSellClicked();
    Settle();
    const Ref<DisassemblyUnderTest> popup = As<DisassemblyUnderTest>(PopupManager::Instance().CurrentPopup());
    ASSERT_TRUE(popup);
    EXPECT_THAT(popup->CardIDNs(), ElementsAre(14));
    popup->CloseWith(kNoChoice);
    Settle();
    EXPECT_TRUE(list_->PackageDisassemble()->IsShow()) << "a cancel keeps the ticks";
    list_->PackageDisassemble()->OnPackageSellClicked();
    Settle();
    // Agreeing closes the panel and empties the selection. Reopening it must then show zero
    // counters, which shows that the labels are rewritten and not left over.
    As<DisassemblyUnderTest>(PopupManager::Instance().CurrentPopup())->CloseWith(kYes);
    Settle();
    EXPECT_FALSE(list_->PackageDisassemble()->IsShow());
    EXPECT_TRUE(list_->PackageDisassemble()->SelectedCardIDNs().IsEmpty());
    list_->OnPackageSellClicked();
    EXPECT_THAT(Counters(), ElementsAre(0, 0, 0, 0, 0));
}

TEST_F(CardListTest, TheKoreanEditionCountsTheGradesAboveTheLastCounterInIt) {
    Open();
    list_->OnPackageSellClicked();
    // Finds the first shown card of the wanted grade that may be broken up. The result is 0 when
    // there is none, which the assertion below catches.
    const auto grade_of = [&](int wanted) {
        return Shown().Find([&](int card_idn) {
            return Grade(card_idn) == wanted &&
                   list_->IsEnableDisassemble(*PlayerCardData::Instance().GetCard(card_idn), false);
        });
    };
    const int top = grade_of(5);
    ASSERT_NE(top, 0);
    Tick(top);
    GlobalData::SetGlobalType(eGlobalType::KR);
    // Writes into the shared card table, so the grade is put back at the end of the test. The
    // checks in between are EXPECTs, which let the test run on to that line when they fail.
    CardInfoManager::Instance().GetInfoByIntKey(top)->Grade = 6;
    list_->PackageDisassemble()->Refresh();
    EXPECT_EQ(Counters().Last(), 1);
    GlobalData::SetGlobalType(eGlobalType::JP);
    // The same ticked card of grade 6 now falls outside the counters: outside the Korean edition
    // the last one counts grade 5 alone.
    list_->PackageDisassemble()->Refresh();
    EXPECT_EQ(Counters().Last(), 0);
    CardInfoManager::Instance().GetInfoByIntKey(top)->Grade = 5;
}

TEST_F(CardListTest, TheDeckScrollStepsThroughTheServerDecksAndTellsThePage) {
    OpenDecks(eBattleMode::WorldDungeon);
    EXPECT_EQ(decks_->PageMaxCount(), 3);
    EXPECT_EQ(decks_->m_LeftButton->Alpha(), 1);
    EXPECT_EQ(decks_->m_DeckNameText->Text(), "Vanguard");
    EXPECT_THAT(SlotsShown(), ElementsAre(1, 3, 5));

    decks_->OnNextDeckClicked();
    Settle();
    EXPECT_EQ(decks_->NowSelectDeck(), 2);
    EXPECT_EQ(decks_->m_DeckNameText->Text(), "Night Watch");
    EXPECT_THAT(SlotsShown(), ElementsAre(4, 7, 2));
    EXPECT_THAT(host_->refreshed, ElementsAre(2));
    const Ref<UICardManagementDeck> group = decks_->GetCurrentSelectGroup();
    // The index is zero-based: card 2 is the third of 4 7 2. A card that isn't in the deck gives
    // 0, the same answer as the card in the first slot.
    EXPECT_EQ(group->GetGuideCardIndex(2), 2);
    EXPECT_EQ(group->GetGuideCardIndex(99), 0);
    EXPECT_EQ(decks_->m_OnDot->Object().Position().x, Object("Dot_1")->Position().x);

    // From deck 2 the first step back reaches deck 1 and the second wraps to deck 3, which has no
    // name and three empty slots.
    decks_->OnPrevDeckClicked();
    Settle();
    decks_->OnPrevDeckClicked();
    Settle();
    EXPECT_EQ(decks_->NowSelectDeck(), 3);
    EXPECT_EQ(decks_->m_DeckNameText->Text(), "Unnamed deck");
    EXPECT_THAT(SlotsShown(), ElementsAre(0, 0, 0));

    decks_->GetCurrentSelectGroup()->m_ResetButton->click();
    EXPECT_EQ(host_->resets, 1);
}

TEST_F(CardListTest, TakingOutThreeCardsCallsTheOneStoredCallbackOnce) {
    OpenDecks(eBattleMode::WorldDungeon);
    int called = 0;
    const Action count = Bind(&listener_, [&] { ++called; });
    // Slots 0, 1 and 2 exist, while 4 and 3 lie past the deck's end. Three of the five calls carry
    // the callback, yet it must run once, and the page hears of three refreshes, one for each real
    // slot.
    decks_->CardUnEquipAni(0, count);
    decks_->CardUnEquipAni(4, count);
    decks_->CardUnEquipAni(1, {});
    decks_->CardUnEquipAni(2, {});
    decks_->CardUnEquipAni(3, count);
    Settle();
    // Gives the animations time to end, so that a second, late call of the callback would be
    // counted too.
    for (int i = 0; i < 30; ++i) Step();
    EXPECT_EQ(called, 1);
    EXPECT_THAT(host_->refreshed, ElementsAre(1, 1, 1));
    EXPECT_THAT(SlotsShown(), ElementsAre(1, 3, 5)) << "the server still holds the cards, and the refresh shows them";
}

TEST_F(CardListTest, TheSecondTowerHasOnePageNamedByItsFloorAndAFlyingCardHidesAtItsEnd) {
    PlayerSoulTowerData::Instance().LAST_SELECTED_TOWER_2_FLOOR = 3;
    // The 0 in the middle is an empty slot and keeps its place, so card 7 stays in the third slot.
    PlayerSoulTowerData::Instance().LAST_SELECTED_TOWER_2_CARDIDNS = ShareList<int>({4, 0, 7});
    OpenDecks(eBattleMode::SoulTower2);
    EXPECT_EQ(decks_->PageMaxCount(), 1);
    EXPECT_EQ(decks_->m_LeftButton->Alpha(), 0);
    EXPECT_EQ(decks_->m_DeckNameText->Text(), "Floor 3 Deck");
    EXPECT_THAT(SlotsShown(), ElementsAre(4, 0, 7));

    const Ref<UICardManagementEquipCardAni> flying =
        host_->Object().GetComponentInChildren<UICardManagementEquipCardAni>();
    // OpenDecks() initialises the deck scroll but not the flying card, so the test calls Init and
    // the matching UnInit itself.
    flying->Init();
    bool ended = false;
    const Vector3 place = decks_->GetCurrentSelectGroup()->GetDeckWidgets()[1]->Position();
    flying->Play(4, place, Bind(&listener_, [&] { ended = true; }));
    // Checked before a step has run: the card starts enlarged and visible. After the 40 steps it
    // has called back and is hidden again.
    EXPECT_EQ(flying->m_CardParent->Object().LocalScale().x, 1.35f);
    EXPECT_EQ(flying->m_CardParent->Alpha(), 1);
    for (int i = 0; i < 40; ++i) Step();
    EXPECT_TRUE(ended);
    EXPECT_EQ(flying->m_CardParent->Alpha(), 0);
    flying->UnInit();
}

}  // namespace
}  // namespace zqd
