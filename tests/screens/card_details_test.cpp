/*
 * Drives four pieces of the card interface through their own objects: the deck choice, the key
 * card row, the card-make popup and the quick selection list. A fixture loads a plain page and,
 * where ownership matters, fills PlayerCardData from a login record written as JSON, so the ids in
 * a test have to be read together with that record. The Open helpers open a popup, settle the
 * shell and return the current popup, whose rows and handlers the test then calls directly.
 * Callbacks append to lists in the fixture, which shows both what was reported and that nothing
 * was reported too early.
 */
#include <gmock/gmock.h>

#include "engine/templates/template.h"
#include "engine/toolkit/controls/click_area.h"
#include "engine/toolkit/controls/ui_progress_bar.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_panel.h"
#include "engine/toolkit/ui_sprite.h"
#include "net/packets/account_login.h"
#include "net/packets/card_data.h"
#include "player/player_card_data.h"
#include "player/player_data.h"
#include "screens/cards/popup_card_make.h"
#include "screens/cards/popup_deck_select.h"
#include "screens/cards/popup_quick_selection.h"
#include "screens/cards/ui_key_card_set_item.h"
#include "system/localize_text.h"
#include "tables/card_info.h"
#include "tables/card_pair_data_info.h"
#include "tests/support/game/shell_test.h"
#include "tests/support/player/sample_records.h"
#include "ui/framework/popup_manager.h"
#include "ui/widgets/ui_card_large.h"
#include "ui/widgets/ui_card_middle.h"
#include "ui/widgets/ui_card_quick_selection_item.h"
#include "ui/widgets/ui_card_small.h"
#include "ui/widgets/ui_card_small_quick_selection_item.h"
#include "ui/widgets/ui_draggable_panel2.h"
#include "ui/widgets/ui_radio_button.h"

namespace zqd {
namespace {

using testing::ElementsAre;

// The player owns cards 1, 3 and 5 but not 2, so the second of the three decks that Open offers
// has a card that cannot be shown. results_ collects what the popup hands its callback: the index
// of the marked deck, or -1 for none.
class DeckSelectTest : public ShellTest {
protected:
    DeckSelectTest() {
        LoadPlainPage();
        PlayerCardData::Instance().SetupFromLogin(*RecordOf<G2C_AccountLoginAck>(
            R"({"card_data_list": [{"card_idn": 1, "level": 3}, {"card_idn": 3, "level": 4}, {"card_idn": 5, "level": 5}]})"));
    }

    // A timeout of 0 opens the popup without a countdown. The rows keep the order of the list
    // built here, so row 0 is {1, 3, 5}, row 1 is {1, 2, 5} and row 2 is {3}, and a reported index
    // counts the same way.
    Ref<POPUP_DeckSelect> Open(int timeout) {
        List<Shared<DeckSelectCardData>> decks;
        for (const List<int>& ids : {List<int>{1, 3, 5}, List<int>{1, 2, 5}, List<int>{3}}) {
            decks.Add(MakeShared<DeckSelectCardData>(DeckSelectCardData{ids}));
        }
        POPUP_DeckSelect::OpenPopup("POPUP_DeckSelect_Title", decks, "POPUP_DeckSelect_Info", timeout,
                                    Unowned([this](int button) { results_.Add(button); }));
        Settle();
        return As<POPUP_DeckSelect>(PopupManager::Instance().CurrentPopup());
    }
    static Ref<UIPopupDeckSelectContent> Row(const Ref<POPUP_DeckSelect>& popup, int index) {
        return popup->m_CardListPanel->GetItem(index)->ItemComponent<UIPopupDeckSelectContent>();
    }

    List<int> results_;
};

TEST_F(DeckSelectTest, OneDeckAtMostIsMarkedAndTheCountdownReportsIt) {
    const Ref<POPUP_DeckSelect> popup = Open(5);
    ASSERT_TRUE(popup);
    EXPECT_TRUE(popup->m_ProgressBar->Object().ActiveSelf());
    EXPECT_FALSE(popup->m_CenterInformation->Object().ActiveSelf());
    // Row 2 is marked first so that marking row 0 has something to take away: the second mark
    // moves the choice instead of adding to it.
    Row(popup, 2)->OnClickedDeck();
    Row(popup, 0)->OnClickedDeck();
    EXPECT_EQ(popup->SelectedDeck(), 0);
    EXPECT_TRUE(Row(popup, 0)->IsSelected());
    EXPECT_FALSE(Row(popup, 2)->IsSelected());
    // With a timeout of 5, the first 3 must bring no report. The next 3 make 6, which is past the
    // end, and the callback then gets the marked index once.
    StepFor(3);
    EXPECT_TRUE(results_.IsEmpty());
    StepFor(3);
    Settle();
    EXPECT_THAT(results_, ElementsAre(0));
}

TEST_F(DeckSelectTest, UnmarkingReportsNoneAndCardsNotOwnedLeaveNoGap) {
    const Ref<POPUP_DeckSelect> popup = Open(2);
    const Ref<UIPopupDeckSelectContent> second = Row(popup, 1);
    // The row has three icons for the deck {1, 2, 5}. Without card 2 they are filled as 1, 5 and
    // hidden, so an icon's index is not the card's place in the deck.
    ASSERT_EQ(second->Cards().Count(), 3);
    EXPECT_EQ(second->Cards()[0]->CardIDN(), 1);
    EXPECT_EQ(second->Cards()[1]->CardIDN(), 5) << "card 2 is not owned";
    EXPECT_FALSE(second->Cards()[2]->IsShow());
    // The second touch on the same row takes its mark off again, so the countdown runs out with no
    // deck chosen.
    second->OnClickedDeck();
    second->OnClickedDeck();
    EXPECT_EQ(popup->SelectedDeck(), -1);
    StepFor(3);
    Settle();
    EXPECT_THAT(results_, ElementsAre(-1));
}

// A timeout of 0 shows the centre text instead of the progress bar, and the popup is still on top
// after StepFor(10). Backing out reports -1 although row 1 is marked, so a marked deck is not
// reported when the player leaves.
TEST_F(DeckSelectTest, WithoutACountdownItWaitsAndAnEarlyCloseReportsNone) {
    const Ref<POPUP_DeckSelect> popup = Open(0);
    EXPECT_FALSE(popup->m_ProgressBar->Object().ActiveSelf());
    EXPECT_TRUE(popup->m_CenterInformation->Object().ActiveSelf());
    Row(popup, 1)->OnClickedDeck();
    StepFor(10);
    EXPECT_EQ(TopPopup(), "POPUP_DeckSelect");
    PressBack();
    EXPECT_THAT(results_, ElementsAre(-1)) << "even with a marked deck";
}

// Tests the row widget without a popup around it. Row() builds the widget on its first call and
// returns the same one afterwards; the destructor calls UnInit to match Init, but just when a test
// has built a row.
class KeyCardRowTest : public ShellTest {
protected:
    KeyCardRowTest() { LoadPlainPage(); }
    ~KeyCardRowTest() override {
        if (row_) row_->UnInit();
    }
    Ref<UIKeyCardSetItem> Row() {
        if (!row_) {
            row_ = Template::Get("UIKeyCardSetItem")->Instantiate<UIKeyCardSetItem>(&PopupManager::Instance().Object());
            row_->Init();
        }
        return row_;
    }
    static Shared<CS_CardData> Card(int card_idn) {
        // Doubled braces are Format's escape for single ones, so card 1 gives {"card_idn": 1,
        // "level": 10}.
        return RecordOf<CS_CardData>(Format(R"({{"card_idn": {0}, "level": 10}})", card_idn));
    }

    Ref<UIKeyCardSetItem> row_;
};

TEST_F(KeyCardRowTest, TheLeaderBuffsFillTwoLinesAndALaterOneReplacesTheSecond) {
    const Ref<UIKeyCardSetItem> row = Row();
    // Row() has called Init already, so this is the second call, and it must not add another icon.
    row->Init();
    EXPECT_EQ(row->Object().GetComponentsInChildren<UI_CardSmall>().Count(), 1) << "Init twice makes one icon";

    row->Setup(Card(1));
    EXPECT_EQ(row->CardSmall()->CardIDN(), 1);
    EXPECT_THAT(row->m_DeckBuff_Desc->Text(), testing::HasSubstr("Defence"));
    EXPECT_EQ(row->m_DeckBuff_Desc2->Text(), "");

    // This is the table's own row and not a copy, so Setup reads the added buff, and the list has
    // to be put back for whatever reads card 3 next. The new entry stands last, behind the buffs
    // that the card has already, and its 7 must come out on the second line.
    const Shared<CardInfo> info = CardInfoManager::Instance().GetInfoByIntKey(3);
    const List<CardInfo::LeaderBuffInfo> kept = info->LeaderBuffList;
    info->LeaderBuffList.Add({eFUNCTION_TYPE::EvadeRate, 7});
    row->Setup(Card(3));
    info->LeaderBuffList = kept;
    EXPECT_THAT(row->m_DeckBuff_Desc->Text(), testing::HasSubstr("Attack"));
    EXPECT_THAT(row->m_DeckBuff_Desc2->Text(), testing::HasSubstr("7"));
}

TEST_F(KeyCardRowTest, ACardWithoutARowShowsNoBuffs) {
    const Ref<UIKeyCardSetItem> row = Row();
    // Card 9999 has no CardInfo, so there are no buffs to read; Setup must leave both lines empty
    // instead of failing on the absent row.
    row->Setup(Card(9999));
    EXPECT_EQ(row->m_DeckBuff_Desc->Text(), "");
    EXPECT_EQ(row->m_DeckBuff_Desc2->Text(), "");
}

// The player owns card 3 at enchant 5, which the enchant test relies on as the new level. Card 1
// is not owned, and the popup opens for it all the same. results_ keeps the buttons of all
// answers, params_ the parameters of the latest one.
class CardMakeTest : public ShellTest {
protected:
    CardMakeTest() {
        LoadPlainPage();
        PlayerCardData::Instance().SetupFromLogin(
            *RecordOf<G2C_AccountLoginAck>(R"({"card_data_list": [{"card_idn": 3, "level": 20, "enchant": 5}]})"));
    }
    Ref<POPUP_CardMake> Open(int card_idn, POPUP_CardMake::eMakeType type, int pieces, int prev_enchant = 0) {
        // The last argument, {7, "back"}, holds the opener's own parameters, which the popup hands
        // on to the callback together with the button.
        POPUP_CardMake::OpenPopup(card_idn, type, pieces, prev_enchant,
                                  Unowned([this](int button, const ValueList& params) {
                                      results_.Add(button);
                                      params_ = params;
                                  }),
                                  {7, std::string("back")});
        Settle();
        return As<POPUP_CardMake>(PopupManager::Instance().CurrentPopup());
    }

    List<int> results_;
    ValueList params_;
};

// Turning a card into pieces takes the piece effect, the small card parent and a subtitle with the
// count. The other two kinds take the big parent and leave the subtitle empty, although they are
// given the same 12 pieces.
TEST_F(CardMakeTest, TheEffectFollowsTheGradeAndTheKind) {
    struct Case {
        int card_idn;
        POPUP_CardMake::eMakeType type;
        const char* effect;
        bool small;
    };
    const Case cases[] = {
        {1, POPUP_CardMake::eMakeType::NewCard, "UI_CardMake", false},
        {3, POPUP_CardMake::eMakeType::PieceToCard, "UI_CardMake", false},
        {3, POPUP_CardMake::eMakeType::CardToPiece, "UI_CardMakePiece", true},
    };
    for (const Case& test : cases) {
        const Ref<POPUP_CardMake> popup = Open(test.card_idn, test.type, 12);
        ASSERT_TRUE(popup);
        EXPECT_EQ(popup->EffectID(), test.effect) << test.card_idn;
        EXPECT_EQ(popup->m_CardParent, test.small ? popup->m_SamllCardParent : popup->m_BigCardParent);
        EXPECT_EQ(popup->m_SubTitleText->GetText(), test.small ? "It becomes 12 card pieces." : "");
        // The popup must be gone before the next case, as Open returns whichever popup is current.
        PressBack();
    }
}

TEST_F(CardMakeTest, TheTopPanelShowsOnlyOnceTheEffectHasPlayedAndTheCallerGetsItsParameters) {
    const Ref<POPUP_CardMake> popup = Open(3, POPUP_CardMake::eMakeType::NewCard, 0);
    EXPECT_EQ(popup->m_TitleText->GetText(), "A new card joins you!");
    // No time has been stepped since the popup settled, so the panel is still more transparent
    // than not. A check that needs the panel has to step past the effect first, as the next line
    // does.
    EXPECT_LT(popup->m_TopPanel->Alpha(), 0.5f);
    StepFor(3);
    EXPECT_EQ(popup->m_TopPanel->Alpha(), 1);
    Press("OK");
    // The OK touch arrives as button -1, along with both parameters that Open passed.
    EXPECT_THAT(results_, ElementsAre(-1));
    ASSERT_EQ(params_.Count(), 2);
    EXPECT_EQ(params_[0].Get<int>(), 7);
}

// The card is at enchant 5 and the old enchant is 2, so 5 - 2 = 3 stars are lit, at indexes 2, 3
// and 4. The old enchant is thus itself the index of the first new star.
TEST_F(CardMakeTest, AnEnchantLightsOneStarALevelFromTheOldEnchant) {
    const Ref<POPUP_CardMake> popup = Open(3, POPUP_CardMake::eMakeType::Enchant, 0, 2);
    EXPECT_EQ(popup->EnchantEffectStarID(), "UI_CardEnchantStar");
    StepFor(5);
    const auto& stars = popup->CardLarge()->StarList();
    ASSERT_GE(stars.Count(), 5);
    List<Ref<SceneObject>> expected{&stars[2]->Object(), &stars[3]->Object(), &stars[4]->Object()};
    EXPECT_EQ(popup->EnchantTargets(), expected);
    EXPECT_EQ(popup->m_TopPanel->Alpha(), 1);
    EXPECT_EQ(popup->m_TitleText->GetText(), "Enchanted!");
}

}  // namespace
}  // namespace zqd

namespace zqd {
namespace {

// Cards 2, 3, 5 and 7 are of grades 3, 5, 3 and 5.
class QuickSelectionTest : public ShellTest {
protected:
    // pairs_ joins the player's data of a card with its table row, which is what the popup lists.
    // Its order 2, 3, 5, 7 is also the order of the rows under the tab for all grades, so index 1
    // there is card 3.
    QuickSelectionTest() {
        LoadPlainPage();
        PlayerCardData::Instance().SetupFromLogin(
            *RecordOf<G2C_AccountLoginAck>(R"({"card_config": {"card_max_view_grade": 5},
            "card_data_list": [{"card_idn": 2, "level": 3}, {"card_idn": 3, "level": 4}, {"card_idn": 5, "level": 5},
                               {"card_idn": 7, "level": 6}]})"));
        for (const int card_idn : {2, 3, 5, 7}) {
            const auto pair = MakeShared<CardPairDataInfo>();
            pair->m_Card = PlayerCardData::Instance().GetCard(card_idn);
            pair->m_Info = CardInfoManager::Instance().GetInfoByIntKey(card_idn);
            pairs_.Add(pair);
        }
    }

    // Passing no select callback is a case of its own, since a touch on a row then closes the
    // popup. The second callback runs as a row is filled; it shows a tag on card 3 and passes
    // false for the others, so card 3's row opens with its marks made and the other rows without.
    Ref<POPUP_QuickSelection> OpenMiddle(POPUP_QuickSelection::eShowTabButtonType tabs, bool with_select = true) {
        POPUP_QuickSelection::OpenPopupMiddle(
            false, "POPUP_DeckSelect_Title", "", "", pairs_, tabs,
            with_select ? Unowned([this](Ref<PopupBase>, CardPickerRowRole& row) { picked_.Add(row.CardIDN()); })
                        : POPUP_QuickSelection::delSelectedMiddleCallback{},
            Unowned([this](CardPickerRowRole& row) {
                checked_.Add(row.CardIDN());
                row.SetTag(row.CardIDN() == 3, "POPUP_DeckSelect_DeckUnSelected", "6E4620");
            }),
            Unowned([this](int button) { closed_.Add(button); }));
        Settle();
        return As<POPUP_QuickSelection>(PopupManager::Instance().CurrentPopup());
    }
    // Writes a tab as its object's name, a colon and its grade. Grade 0 belongs to the tab that
    // lists all grades.
    static List<std::string> TabNames(const Ref<POPUP_QuickSelection>& popup) {
        List<std::string> names;
        for (const auto& tab : popup->m_TabManager->m_TabButtons) {
            names.Add(Format("{0}:{1}", tab->Object().Name(), As<UICardQuickTabButton>(tab)->CardGrade()));
        }
        return names;
    }
    // The index counts the rows of the tab shown, so a change of tab changes the card behind it:
    // index 1 is card 3 among all grades and card 5 among grade 3.
    static Ref<UICardQuickSelectionItem> MiddleRow(const Ref<POPUP_QuickSelection>& popup, int index) {
        return popup->CurrentScroll()->GetItem(index)->ItemComponent<UICardQuickSelectionItem>();
    }

    List<Shared<CardPairDataInfo>> pairs_;
    List<int> picked_;
    List<int> checked_;
    List<int> closed_;
};

TEST_F(QuickSelectionTest, TheTabsFollowTheirKind) {
    Ref<POPUP_QuickSelection> popup = OpenMiddle(POPUP_QuickSelection::eShowTabButtonType::ALLGrade);
    // The names number the grades from the highest down: with 5 grades, grade 1 is named 5 and
    // grade 5 is named 1. Under ExistsGrade just the grades at hand are numbered, so grade 3 is
    // named 2 there.
    EXPECT_THAT(TabNames(popup), ElementsAre("0:0", "5:1", "4:2", "3:3", "2:4", "1:5"));
    EXPECT_EQ(popup->CurrentGrade(), 0);
    EXPECT_EQ(popup->ShownCount(), 4);
    PressBack();
    EXPECT_THAT(closed_, ElementsAre(-1));

    popup = OpenMiddle(POPUP_QuickSelection::eShowTabButtonType::ExistsGrade);
    EXPECT_THAT(TabNames(popup), ElementsAre("1:5", "2:3"));
    EXPECT_EQ(popup->CurrentGrade(), 5) << "it opens on the highest grade";
    EXPECT_EQ(popup->ShownCount(), 2);
    PressBack();

    popup = OpenMiddle(POPUP_QuickSelection::eShowTabButtonType::OnlyALL);
    EXPECT_THAT(TabNames(popup), ElementsAre("0:0"));
}

TEST_F(QuickSelectionTest, RowsAreMarkedAsTheyAreFilledAndBrowsingWrapsInTheTabShown) {
    const Ref<POPUP_QuickSelection> popup = OpenMiddle(POPUP_QuickSelection::eShowTabButtonType::ALLGrade);
    EXPECT_THAT(checked_, ElementsAre(2, 3, 5, 7));
    EXPECT_EQ(MiddleRow(popup, 1)->m_TagIcon->Alpha(), 1);
    EXPECT_FALSE(MiddleRow(popup, 0)->m_TagIcon) << "a row that shows no mark makes none";
    // Browsing treats the rows as a ring: before 2 comes 7, and after 7 comes 2. An id that the
    // list does not hold gives 0.
    EXPECT_EQ(popup->GetPrevCardIDN(2), 7);
    EXPECT_EQ(popup->GetNextCardIDN(7), 2);
    EXPECT_EQ(popup->GetNextCardIDN(3), 5);
    EXPECT_EQ(popup->GetNextCardIDN(99), 0);

    // The tabs stand in the order of grades 0 to 5, so index 3 is grade 3. The filter leaves cards
    // 2 and 5, and the ring shrinks to these two.
    popup->ChangedTabButtonCallback(popup->m_TabManager->m_TabButtons[3], false);
    EXPECT_EQ(popup->ShownCount(), 2);
    EXPECT_EQ(popup->GetNextCardIDN(5), 2) << "grade 3 lists cards 2 and 5";
    EXPECT_EQ(popup->GetNextCardIDN(3), 0) << "card 3 is filtered out";

    MiddleRow(popup, 1)->OnClicked();
    EXPECT_THAT(picked_, ElementsAre(5));
    MiddleRow(popup, 1)->SetEnable(false);
    EXPECT_FALSE(MiddleRow(popup, 1)->m_Collider->Enabled()) << "a disabled row takes no touches";
    EXPECT_EQ(TopPopup(), "POPUP_QuickSelection") << "a pick is the opener's to close on";
}

TEST_F(QuickSelectionTest, EveryRowShowsItsOwnCardCopiedWithTheRow) {
    const Ref<POPUP_QuickSelection> popup = OpenMiddle(POPUP_QuickSelection::eShowTabButtonType::ALLGrade);
    List<Ref<UI_CardMiddle>> cards;
    for (int i = 0; i < pairs_.Count(); ++i) {
        const Ref<UICardQuickSelectionItem> row = MiddleRow(popup, i);
        ASSERT_TRUE(row->CardMiddle());
        // The card must hang directly under its own row. Together with the check for repeats this
        // shows that filling one row does not take the card of another.
        EXPECT_EQ(row->CardMiddle()->Object().RawParent(), &row->Object());
        EXPECT_EQ(row->CardIDN(), pairs_[i]->m_Card->card_idn);
        EXPECT_FALSE(cards.Contains(row->CardMiddle())) << "row " << i << " shares another's card";
        cards.Add(row->CardMiddle());
    }
    // Inactive objects are counted as well, so the result does not depend on whether the template
    // is switched on.
    EXPECT_EQ(popup->CurrentScroll()->TemplatePrefab->GetComponentsInChildren<UI_CardMiddle>(Inactive::Include).Count(),
              1)
        << "the list's template holds the one card that its rows copy";
}

// Without a select callback a touch stands for leaving: the popup closes itself and reports -1,
// whereas with a callback it stays open after a pick.
TEST_F(QuickSelectionTest, ATouchWithoutASelectCallbackCloses) {
    const Ref<POPUP_QuickSelection> popup = OpenMiddle(POPUP_QuickSelection::eShowTabButtonType::OnlyALL, false);
    MiddleRow(popup, 0)->OnClicked();
    Settle();
    EXPECT_THAT(closed_, ElementsAre(-1));
    EXPECT_TRUE(picked_.IsEmpty());
}

// A row's marks are made with the first one shown; what was set while they were not there holds then.
TEST_F(QuickSelectionTest, ARowMakesItsMarksWithTheFirstShown) {
    const Ref<POPUP_QuickSelection> popup = OpenMiddle(POPUP_QuickSelection::eShowTabButtonType::OnlyALL);
    const Ref<UICardQuickSelectionItem> row = MiddleRow(popup, 0);
    // These calls hide a mark or leave the row enabled, so none of them has anything to show and
    // no mark is made. The sprite named with the hidden ban mark must still be remembered for
    // later.
    row->SetSelected(false);
    row->SetRedBlock(false);
    row->SetEnable(true);
    row->SetBanMark(false, "img_tag_red", "");
    EXPECT_FALSE(row->m_CheckIcon) << "hiding makes nothing";
    // The first shown mark makes the others with it, in their hidden state. The tag, check and
    // disable marks hide by alpha 0, the red block and the ban mark by being disabled, so a check
    // has to look at the property that fits.
    row->SetTag(true, "POPUP_DeckSelect_DeckSelected");
    ASSERT_TRUE(row->m_TagIcon);
    EXPECT_EQ(row->m_TagIcon->Alpha(), 1);
    EXPECT_EQ(row->m_TagIcon->SpriteName(), "img_tag_red") << "the sprite that the hidden ban mark set";
    EXPECT_EQ(row->m_TagText->GetText(), "Choose");
    EXPECT_EQ(row->m_CheckIcon->Alpha(), 0);
    EXPECT_FALSE(row->m_RedBlockImg->Enabled());
    EXPECT_FALSE(row->m_BanMark->Enabled());
    EXPECT_EQ(row->m_DisableImg->Alpha(), 0);

    // Here the sprite is set before there is an icon to carry it, and it is a shown check that
    // makes the marks. The tag icon then has the sprite but stays at alpha 0.
    const Ref<UICardQuickSelectionItem> other = MiddleRow(popup, 2);
    other->SetTagkImg("img_tag_blue");
    other->SetSelected(true);
    ASSERT_TRUE(other->m_CheckIcon);
    EXPECT_EQ(other->m_CheckIcon->Alpha(), 1);
    EXPECT_EQ(other->m_TagIcon->SpriteName(), "img_tag_blue");
    EXPECT_EQ(other->m_TagIcon->Alpha(), 0);
    EXPECT_EQ(other->m_TagIcon->Object().RawParent()->RawParent(), &other->Object()) << "the marks lie over its card";
}

TEST_F(QuickSelectionTest, TheRowMarksKeepOrClearTheirTexts) {
    const Ref<POPUP_QuickSelection> popup = OpenMiddle(POPUP_QuickSelection::eShowTabButtonType::OnlyALL);
    // Row 1 is card 3, which the callback in OpenMiddle tagged as the row was filled. Its key,
    // DeckUnSelected, reads "Chosen" here, while DeckSelected reads "Choose".
    const Ref<UICardQuickSelectionItem> row = MiddleRow(popup, 1);
    row->SetTag(false, "");
    EXPECT_EQ(row->m_TagText->GetText(), "Chosen") << "a hidden middle tag keeps its text";
    row->SetRedBlock(true);
    // The ban mark switches the red block along with itself in both directions, so an earlier
    // SetRedBlock(true) does not outlast SetBanMark(false).
    row->SetBanMark(false, "img_tag_red", "");
    EXPECT_FALSE(row->m_RedBlockImg->Enabled()) << "the ban mark takes the red block with it";
    row->SetBanMark(true, "img_tag_red", "POPUP_DeckSelect_DeckSelected");
    EXPECT_TRUE(row->m_RedBlockImg->Enabled());
    EXPECT_EQ(row->m_TagIcon->SpriteName(), "img_tag_red");
    // Five digits make no colour, and the outline turns white. The valid colour set next matters:
    // without it, the last check would pass on the white left over from this call.
    row->SetTag(true, "POPUP_DeckSelect_DeckSelected", "12345");
    EXPECT_EQ(row->m_TagText->GetComponent<UILabel>()->EffectColor(), Color::White());
    row->SetTag(true, "POPUP_DeckSelect_DeckSelected", "6E4620");
    row->SetTag(true, "POPUP_DeckSelect_DeckSelected", "");
    EXPECT_EQ(row->m_TagText->GetComponent<UILabel>()->EffectColor(), Color::White())
        << "an empty colour text is no colour and gives white, not the old outline";
}

// The key card's choice makes room at the list's bottom for the message below it; its first row stays under the
// list's top, inside its box, rather than rising over its edge with the room made.
TEST_F(QuickSelectionTest, AListThatMakesRoomForItsMessageKeepsItsRowsInsideItsBox) {
    PlayerData::Instance().OpenPopupChangeKeyCard({});
    Settle();
    const Ref<POPUP_QuickSelection> popup = As<POPUP_QuickSelection>(PopupManager::Instance().CurrentPopup());
    ASSERT_TRUE(popup);
    // Takes the y of corner 1 as the top edge. World positions are used because the row and the
    // list's box have different parents.
    const auto top = [](const UIRect& rect) { return rect.WorldCorners()[1].y; };
    const List<Ref<UICardSmallQuickSelectionItem>> items =
        popup->m_CardSmallScroll->GetComponentsInChildren<UICardSmallQuickSelectionItem>();
    ASSERT_FALSE(items.IsEmpty());
    const float first_row = top(*items[0]->GetComponent<UIWidget>());
    EXPECT_LE(first_row, top(*popup->m_SmallList)) << "inside the list's box";
    // The two checks hold the first row in a band, from the box's top down to less than 40 below
    // it, so a list pushed too far down fails as well as one that rises over the edge.
    EXPECT_GT(first_row, top(*popup->m_SmallList) - 40) << "at its top";
}

}  // namespace
}  // namespace zqd
