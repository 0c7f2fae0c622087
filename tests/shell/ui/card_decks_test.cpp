// The deck views: stepping through the decks of each kind of storage, the arrows of the detail popup, the summed
// power and the rename, against the stand-in's veteran (decks Vanguard 1 3 5, Night Watch 4 7 2, and an empty third).

#include "engine/scene/describe.h"
#include "engine/templates/template.h"
#include "engine/toolkit/controls/ui_input.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_widget.h"
#include "net/packets/card.h"
#include "net/packets/card_data.h"
#include "player/player_card_data.h"
#include "player/player_soul_tower_data.h"
#include "system/save/save_data.h"
#include "tests/support/game/online_test.h"
#include "ui/widgets/ui_card_deck_card_item.h"
#include "ui/widgets/ui_card_deck_general.h"
#include "ui/widgets/ui_card_middle.h"

namespace zqd {
namespace {

using testing::ElementsAre;

// A deck view whose mode and deck a test chooses, with the name input that the general view lacks.
class DeckViewUnderTest : public UICardDeckBase {
    ZQD_COMPONENT(DeckViewUnderTest, UICardDeckBase);

public:
    // The mode goes first so that the refresh draws from the storage of that mode. Tests call this
    // again to move one view straight to another deck, without the arrows.
    void Show(eBattleMode mode, uint8_t deck) {
        SetBattleMode(mode);
        OnRefresh(deck);
    }
};

ZQD_DESCRIBE(DeckViewUnderTest) {}

// The bind names tie the widgets to the view's members, and the input's events to its rename
// handlers. The template has no card slots, so tests that use it read CardIDNCached() and
// DeckPower() instead of slot widgets.
constexpr char kDeckView[] = R"(
<Column class="DeckViewUnderTest" width="600">
  <Input bind="m_DeckNameInput" select="OnDeckNameSelect" deselect="OnDeckNameDeSelect" submit="OnDeckNameSubmit"/>
  <Label bind="m_DeckNameText" literal=" "/>
  <Label bind="m_FightingPower" literal="0"/>
</Column>)";

class CardDecksTest : public OnlineTest {
protected:
    CardDecksTest() {
        AddTemplate("DeckViewUnderTest", kDeckView);
        LogIn();
        LoadPlainPage();
    }

    Ref<UICardDeckGeneral> General() {
        const auto view = Template::Get("UICardDeckGeneral")->Instantiate<UICardDeckGeneral>(root_);
        view->Init(Bind(&listener_, [this](int card_idn) { clicked_.Add(card_idn); }),
                   Bind(&listener_, [this](uint8_t deck) { changes_.Add(deck); }));
        return view;
    }
    Ref<DeckViewUnderTest> View(eBattleMode mode, uint8_t deck) {
        const auto view = Template::Get("DeckViewUnderTest")->Instantiate<DeckViewUnderTest>(root_);
        view->SetDeckChangeCallback(Bind(&listener_, [this](uint8_t index) { changes_.Add(index); }));
        view->Show(mode, deck);
        return view;
    }
    // GetCard's result is used without a check, so pass only cards that the account holds. Summing
    // the live records keeps power figures out of the tests.
    static int Power(std::initializer_list<int> card_idns) {
        int power = 0;
        for (const int card_idn : card_idns) power += PlayerCardData::Instance().GetCard(card_idn)->fighting_power;
        return power;
    }
    static std::string DeckName(uint8_t deck) { return PlayerCardData::Instance().GetCardDeck(deck)->deck_name; }
    int Sent() { return std::stoi(standin_.Command("count C2G_CardDeckNameChange")); }

    List<int> clicked_;
    List<int> changes_;
};

TEST_F(CardDecksTest, TheArrowsWrapRoundTheServerDecksAndAnUnknownDeckShowsTheFirst) {
    const Ref<UICardDeckGeneral> view = General();
    view->OnRefresh(9);
    EXPECT_EQ(view->NowSelectDeck(), 1);
    EXPECT_EQ(view->m_DeckNameText->Text(), "Vanguard");
    EXPECT_EQ(view->DeckPower(), Power({1, 3, 5}));
    EXPECT_EQ(view->m_FightingPower->Text(), ToText(Power({1, 3, 5}), "N0"));
    EXPECT_EQ(view->m_DeckCards[1]->CardIDN(), 3);
    EXPECT_EQ(view->m_DeckCards[1]->GetCardMiddle()->CardIDN(), 3);

    view->OnPrevDeckClicked();
    EXPECT_EQ(view->NowSelectDeck(), 3);
    EXPECT_EQ(view->m_DeckNameText->Text(), "Unnamed deck");
    EXPECT_EQ(view->DeckPower(), 0);
    EXPECT_EQ(view->m_DeckCards[0]->CardIDN(), 0);
    // An empty slot keeps its card widget but makes it transparent, and shows the empty frame in
    // its place.
    EXPECT_EQ(view->m_DeckCards[0]->m_EmptyFrame->Alpha(), 1);
    EXPECT_EQ(view->m_DeckCards[0]->GetCardMiddle()->CardRootWidget()->Alpha(), 0);
    view->OnNextDeckClicked();
    view->OnNextDeckClicked();
    // From deck 1, back wraps to 3, and two steps forward give 1 and 2. Nothing stands before the
    // 3, so OnRefresh(9), which also settled on a deck, reported no change.
    EXPECT_THAT(changes_, ElementsAre(3, 1, 2));
    EXPECT_EQ(view->m_DeckNameText->Text(), "Night Watch");
    EXPECT_EQ(view->m_DeckCards[2]->CardIDN(), 2);

    view->m_DeckCards[1]->Object().SendMessage("OnClick");
    // Slot 0 holds card 4 of Night Watch. With its clicks off the message must add nothing, so the
    // list holds just the 7 from slot 1.
    view->m_DeckCards[0]->SetClickEnable(false);
    view->m_DeckCards[0]->Object().SendMessage("OnClick");
    EXPECT_THAT(clicked_, ElementsAre(7));

    view->UnInit();
    EXPECT_EQ(view->m_DeckCards[0]->CardIDN(), 0);
    EXPECT_FALSE(view->m_DeckCards[0]->GetCardMiddle());
}

TEST_F(CardDecksTest, TheDetailArrowsStepOverEmptySlotsAndWrap) {
    PlayerCardData& cards = PlayerCardData::Instance();
    // The arguments are deck, slot and card. Slots count from 1 here, while m_DeckCards counts
    // from 0.
    cards.UpdateCardDeck(1, 2, 0);  // 1 0 5
    cards.UpdateCardDeck(2, 1, 0);
    cards.UpdateCardDeck(2, 3, 0);  // 0 7 0
    const Ref<DeckViewUnderTest> view = View(eBattleMode::WorldDungeon, 1);
    struct Case {
        int from, prev, next;
    };
    // From 5 in 1 0 5, both arrows skip the 0 and reach 1. A card outside the deck, such as 8,
    // comes back unchanged, and so does 0, though the empty slot holds that very value.
    for (const Case c : {Case{5, 1, 1}, Case{1, 5, 5}, Case{8, 8, 8}, Case{0, 0, 0}}) {
        EXPECT_EQ(view->GetPrevCardIDN(c.from), c.prev) << c.from;
        EXPECT_EQ(view->GetNextCardIDN(c.from), c.next) << c.from;
    }
    view->Show(eBattleMode::WorldDungeon, 2);
    EXPECT_EQ(view->GetPrevCardIDN(7), 7);
    EXPECT_EQ(view->GetNextCardIDN(7), 7);
    EXPECT_EQ(view->DeckPower(), Power({7}));
}

TEST_F(CardDecksTest, SavedDecksLoseCardsThatAreGoneAndTheTowerKeepsItsOneDeck) {
    SaveUserData& save = SaveData::Instance();
    // 4242 is no card of the account, and the list has six entries where the view holds five. The
    // view puts 0 in place of 4242 so that later cards keep their slots. The save gets the same 0
    // but keeps its sixth entry, 7, which the power leaves out.
    save.ArenaDeckUpdate(1, "Duellists", {1, 4242, 3, 0, 5, 7});
    const Ref<DeckViewUnderTest> arena = View(eBattleMode::Arena, 1);
    EXPECT_THAT(arena->CardIDNCached(), ElementsAre(1, 0, 3, 0, 5));
    EXPECT_THAT(save.GetArenaDeck(1)->card_idns, ElementsAre(1, 0, 3, 0, 5, 7));
    EXPECT_EQ(arena->DeckPower(), Power({1, 3, 5}));

    const Ref<DeckViewUnderTest> event = View(eBattleMode::EventDungeon, 2);
    // No event deck 2 was saved, so the view starts with three empty slots, and the save then
    // answers with a default name.
    EXPECT_THAT(event->CardIDNCached(), ElementsAre(0, 0, 0));
    EXPECT_EQ(save.GetEventDungoneDeck(2)->deckname, "Event Deck");
    event->OnPrevDeckClicked();
    event->OnPrevDeckClicked();
    EXPECT_EQ(event->NowSelectDeck(), 3) << "the sample world has three event decks";

    // The event view's arrows report to this same list, so it is emptied before the tower's
    // silence is tested.
    changes_.Clear();
    PlayerSoulTowerData::Instance().LAST_SELECTED_TOWER_2_CARDIDNS = ShareList<int>({4, 4242});
    const Ref<DeckViewUnderTest> tower = View(eBattleMode::SoulTower2, 1);
    EXPECT_THAT(tower->CardIDNCached(), ElementsAre(4, 0, 0));
    // The saved list is cleaned in place, to 4 0, but not filled up to the three slots that the
    // view holds.
    EXPECT_THAT(*PlayerSoulTowerData::Instance().LAST_SELECTED_TOWER_2_CARDIDNS, ElementsAre(4, 0));
    tower->OnNextDeckClicked();
    tower->OnPrevDeckClicked();
    EXPECT_EQ(tower->NowSelectDeck(), 1);
    EXPECT_TRUE(changes_.IsEmpty()) << "the second tower has one deck";
}

TEST_F(CardDecksTest, ASavedDeckIsRenamedOnTheDeviceAndAnEmptyNameIsRefused) {
    const Ref<DeckViewUnderTest> view = View(eBattleMode::Arena, 1);
    view->OnDeckNameSelect();
    EXPECT_EQ(view->m_DeckNameInput->Text(), "Arena Deck 1");
    view->m_DeckNameInput->SetText("");
    view->OnDeckNameSubmit();
    EXPECT_EQ(view->m_DeckNameInput->Text(), "Arena Deck 1");
    view->m_DeckNameInput->SetText("Duellists");
    view->OnDeckNameSubmit();
    EXPECT_EQ(SaveData::Instance().GetArenaDeck(1)->deckname, "Duellists");
    EXPECT_EQ(Sent(), 0);
}

TEST_F(CardDecksTest, AServerDeckIsRenamedThroughTheServerWhichMayRefuse) {
    const Ref<DeckViewUnderTest> view = View(eBattleMode::WorldDungeon, 3);
    // Selecting copies the shown name into the input, here the text for a deck without a name.
    // Submitting it unedited therefore sends that text, which becomes the stored name once the
    // server has answered.
    view->OnDeckNameSelect();
    EXPECT_EQ(view->m_DeckNameInput->Text(), "Unnamed deck");
    view->OnDeckNameSubmit();
    Exchange();
    EXPECT_EQ(Sent(), 1) << "the shown name differs from the empty stored one";
    EXPECT_EQ(DeckName(3), "Unnamed deck");

    view->Show(eBattleMode::WorldDungeon, 1);
    view->m_DeckNameInput->SetText("Vanguard");
    // This equals the stored name, so nothing is sent, and the empty name that follows is refused
    // on the device.
    view->OnDeckNameSubmit();
    view->m_DeckNameInput->SetText("");
    view->OnDeckNameSubmit();
    EXPECT_EQ(view->m_DeckNameInput->Text(), "Vanguard");
    EXPECT_EQ(Sent(), 1);

    view->m_DeckNameInput->SetText("Dawn Guard");
    view->OnDeckNameSubmit();
    Exchange();
    EXPECT_EQ(DeckName(1), "Dawn Guard");
    EXPECT_EQ(view->m_DeckNameInput->Text(), "Dawn Guard");

    standin_.Command(R"(refuse C2G_CardDeckNameChange G2C_CardDeckNameChangeAck "That name is taken.")");
    view->m_DeckNameInput->SetText("Night Watch");
    view->OnDeckNameSubmit();
    Exchange();
    Settle();
    EXPECT_EQ(TopPopup(), "POPUP_Message");
    EXPECT_TRUE(PopupShows("That name is taken."));
    EXPECT_EQ(DeckName(1), "Dawn Guard");
    EXPECT_EQ(view->m_DeckNameInput->Text(), "Dawn Guard");
}

}  // namespace
}  // namespace zqd
