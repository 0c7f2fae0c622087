/*
 * Runs the card book page in the shell over a made-up login and checks its cells, tabs, scroll
 * list and detail popup. The fixture feeds one record to both PlayerData and PlayerCardData, then
 * each test opens the page and reads its widgets or calls its handlers. Loading a page or filling
 * the list takes effect over time, so Settle comes before the cells are read. CardBookMemory is
 * shared by all pages and tests, which is why the fixture empties it first.
 */
#include <gmock/gmock.h>

#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_sprite.h"
#include "engine/toolkit/ui_widget.h"
#include "net/packets/account_login.h"
#include "player/player_card_data.h"
#include "player/player_data.h"
#include "screens/cards/page_card_book.h"
#include "screens/cards/ui_page_card_book_widgets.h"
#include "shell/game_main.h"
#include "system/global_data.h"
#include "system/localize_text.h"
#include "tables/card_info.h"
#include "tests/support/game/shell_test.h"
#include "tests/support/player/sample_records.h"
#include "ui/framework/popup_manager.h"
#include "ui/widgets/ui_draggable_panel2.h"

namespace zqd {
namespace {

using testing::ElementsAre;

// Of the Humans, Aldric (1) is owned at enchant 2, Morwen (4) was owned once and enchanted 9 times, Lark (13) was
// never owned but has pieces, and the others were never had.
class CardBookTest : public ShellTest {
protected:
    CardBookTest() {
        // The memory outlives the page. A card id left in it by another test would open the detail
        // popup over the page as soon as it loads.
        PAGE_CardBook::CardBookMemory() = {};
        // The enchant maximum of 5 is lower than card 4's count of 9, so the cell has to cap what
        // it shows.
        const auto login = RecordOf<G2C_AccountLoginAck>(R"({"level": 30, "card_config": {"card_enchant_max": 5},
            "card_data_list": [{"card_idn": 1, "level": 30, "enchant": 2}],
            "card_maked_list": [{"card_idn": 4, "enchant_count": 9}],
            "card_piece_list": [{"card_idn": 13, "piece_count": 7, "product_piece_count": 30}]})");
        PlayerData::Instance().SetupFromLogin(*login);
        PlayerCardData::Instance().SetupFromLogin(*login);
    }

    Ref<PAGE_CardBook> Open() {
        GameMain::Instance().LoadPage("PAGE_CardBook");
        Settle();
        return As<PAGE_CardBook>(GameMain::Instance().CurrentPage());
    }
    // Finds the list's cell for a card, or null when no item shows it. Items with a negative index
    // are passed over, even if their cell still holds that card's id.
    static Ref<UIPageCardBookCardContent> Cell(const Ref<PAGE_CardBook>& page, int card_idn) {
        for (const auto& item : page->m_CardScrollView->GetList()) {
            const auto cell = item->ItemComponent<UIPageCardBookCardContent>();
            if (cell && cell->CardIDN() == card_idn && item->Index() >= 0) return cell;
        }
        return nullptr;
    }
};

TEST_F(CardBookTest, ACellShowsWhatThePlayerHadOfTheCard) {
    const Ref<PAGE_CardBook> page = Open();
    ASSERT_TRUE(page);
    ASSERT_EQ(page->CurrentTab()->CardRaceType(), eCARD_RACE_TYPE::Human);
    struct Case {
        int card_idn;
        bool covered;
        bool gauge;
        std::string gauge_text;
        std::string enchant;
    };
    // Card 1 shows its own enchant, 2. Card 4 is uncovered because it was owned once, shows 9
    // capped to 5, and has a gauge at 0 pieces. Card 13 stays covered with its 7 of 30 pieces.
    // Card 14 is covered and has neither gauge nor star.
    for (const Case& expected : {Case{1, false, false, "", "2"}, Case{4, false, true, "0/50", "5"},
                                 Case{13, true, true, "7/30", ""}, Case{14, true, false, "", ""}}) {
        const Ref<UIPageCardBookCardContent> cell = Cell(page, expected.card_idn);
        ASSERT_TRUE(cell) << expected.card_idn;
        EXPECT_EQ(cell->m_Block->Alpha() > 0, expected.covered) << expected.card_idn;
        EXPECT_EQ(cell->m_CardPieceGuage->Alpha() > 0, expected.gauge) << expected.card_idn;
        if (expected.gauge) EXPECT_EQ(cell->m_CardPieceTXT->Text(), expected.gauge_text);
        EXPECT_EQ(cell->m_EnchantText->Text(), expected.enchant) << expected.card_idn;
        EXPECT_EQ(cell->m_EnchantStar->Alpha() > 0, !expected.enchant.empty()) << expected.card_idn;
    }
}

TEST_F(CardBookTest, ATabOrdersByGradeAndIdAndWalksRound) {
    const Ref<PAGE_CardBook> page = Open();
    List<int> order;
    for (const auto& card : page->CurrentTab()->CardRaceInfoList()) order.Add(card->IDN);
    // ElementsAre checks the order too. Id alone would not give this one: 14 stands before 12, yet
    // 8 before 9, so grade decides first.
    EXPECT_THAT(order, ElementsAre(14, 12, 4, 1, 13, 10, 8, 9));
    EXPECT_EQ(page->OnNextCardHandler(9), 14) << "after the last comes the first";
    EXPECT_EQ(page->OnPrevCardhandler(14), 9);
    EXPECT_EQ(page->OnNextCardHandler(999), 14) << "a card not in the tab goes to the first";
    // Stepping writes the memory as well, with no card clicked. The step back to 9 has been
    // replaced by the last call's 14.
    EXPECT_EQ(PAGE_CardBook::CardBookMemory().OpenPopupCardDetailIDN, 14);
}

TEST_F(CardBookTest, OnlyTheChosenTabShowsItsCount) {
    const Ref<PAGE_CardBook> page = Open();
    const Ref<UIPageCardBookTab> human = page->CardBookTabList()[0];
    const Ref<UIPageCardBookTab> monster = page->CardBookTabList()[1];
    // Cards 1 and 4 count. Card 13 does not, as pieces alone are not ownership.
    EXPECT_EQ(human->m_RaceCardsHaveCountTXT->Text(), "2/8") << "owned now or once";
    EXPECT_GT(human->m_RaceCardsHaveCount->Alpha(), 0);
    page->OnTabClicked(monster);
    // No Settle stands between the click and these checks, so the click itself must swap the
    // counts.
    EXPECT_EQ(human->m_RaceCardsHaveCount->Alpha(), 0);
    EXPECT_GT(monster->m_RaceCardsHaveCount->Alpha(), 0);
    EXPECT_EQ(page->CurrentTab(), monster);
}

// The tabs are alike in the page's layout: each takes its race by its place, and the first is the one chosen.
TEST_F(CardBookTest, TheTabsTakeTheRacesInTheirOrderAndTheFirstIsChosen) {
    const Ref<PAGE_CardBook> page = Open();
    const auto& tabs = page->CardBookTabList();
    ASSERT_EQ(tabs.Count(), 8);
    for (int i = 0; i < tabs.Count(); ++i) {
        // Places start at zero and the races of the tabs at 1, so tab 0 is Human.
        const auto race = static_cast<eCARD_RACE_TYPE>(i + 1);
        EXPECT_EQ(tabs[i]->CardRaceType(), race) << i;
        EXPECT_EQ(tabs[i]->m_TabName->GetText(), GlobalData::GetLocalizeText("COMMON_CardRace_" + EnumName(race))) << i;
        EXPECT_EQ(tabs[i]->m_IsDefaultSelected, i == 0) << i;
        EXPECT_EQ(tabs[i]->m_HighLight->Alpha(), i == 0 ? 1 : 0) << i;
    }
    EXPECT_EQ(page->CurrentTab(), tabs[0]);
}

// The list makes the cells that the chosen tab shows, none to park, and more when a tab with more cards is chosen.
TEST_F(CardBookTest, TheListMakesTheCellsThatItsTabShows) {
    const Ref<PAGE_CardBook> page = Open();
    // Counts the cells that exist under the list, whether or not the list uses them. The template
    // carries no player's card, so it is left out by its address.
    const auto cells_made = [&] {
        int made = 0;
        for (const Ref<SceneObject>& child : page->m_CardScrollView->Object().Children()) {
            made += child != &page->m_CardTemplate->Object() && child->GetComponent<UIPageCardBookCardContent>();
        }
        return made;
    };
    const auto expect_drawn = [&] {
        const auto& cards = page->CurrentTab()->CardRaceInfoList();
        for (const auto& item : page->m_CardScrollView->GetList()) {
            // Guards the indexing below. A failed ASSERT leaves only this lambda, and the test
            // goes on after the call.
            ASSERT_LT(item->Index(), cards.Count());
            EXPECT_EQ(item->ItemComponent<UIPageCardBookCardContent>()->CardIDN(), cards[item->Index()]->IDN);
        }
    };
    EXPECT_EQ(page->m_CardScrollView->GetList().Count(), 8);
    EXPECT_EQ(cells_made(), 8) << "no cell made to be parked";
    expect_drawn();

    Ref<UIPageCardBookTab> largest = page->CurrentTab();
    for (const Ref<UIPageCardBookTab>& tab : page->CardBookTabList()) {
        if (tab->CardRaceInfoList().Count() > largest->CardRaceInfoList().Count()) largest = tab;
    }
    // The next checks prove growth only if some tab holds more cards than the eight cells already
    // made.
    ASSERT_GT(largest->CardRaceInfoList().Count(), 8);
    page->OnTabClicked(largest);
    Settle();
    EXPECT_GT(page->m_CardScrollView->GetList().Count(), 8);
    // Equal counts mean that each new cell is in use by the list.
    EXPECT_EQ(cells_made(), page->m_CardScrollView->GetList().Count());
    expect_drawn();
}

TEST_F(CardBookTest, TheDetailOpenAtALeaveOpensAgainOnReturn) {
    Ref<PAGE_CardBook> page = Open();
    page->OnCardClicked(4);
    Settle();
    EXPECT_EQ(TopPopup(), "POPUP_CardBookDetail");
    LoadPlainPage();
    // Leaving the page takes the popup away but keeps its card in the memory, which the next Open
    // reads.
    EXPECT_EQ(PAGE_CardBook::CardBookMemory().OpenPopupCardDetailIDN, 4);
    page = Open();
    EXPECT_EQ(TopPopup(), "POPUP_CardBookDetail");
    PressBack();
    // Closing the detail by the back button does clear the memory, so a later return would show
    // the plain book.
    EXPECT_EQ(PAGE_CardBook::CardBookMemory().OpenPopupCardDetailIDN, 0);
}

}  // namespace
}  // namespace zqd
