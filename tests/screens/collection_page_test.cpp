#include <gmock/gmock.h>

#include "base/format.h"
#include "engine/toolkit/ui_label.h"
#include "net/packets/account_login.h"
#include "player/player_card_data.h"
#include "player/player_collection_data.h"
#include "player/player_data.h"
#include "screens/cards/page_collection.h"
#include "screens/cards/popup_card_detail.h"
#include "screens/cards/ui_page_collection_widgets.h"
#include "shell/game_main.h"
#include "tables/collection_info.h"
#include "tests/support/game/online_test.h"
#include "tests/support/game/shell_test.h"
#include "tests/support/player/sample_records.h"
#include "ui/alarm_manager.h"
#include "ui/framework/popup_manager.h"
#include "ui/widgets/ui_draggable_panel2.h"

namespace zqd {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// Collections 1 (Sort 90, cards 8 to 11 at level 1) and 2 (Sort 80, cards 1 to 5 at level 10) are completed; all of
// the first's cards are owned, only two of the second's: it no longer holds.
class CollectionPageTest : public ShellTest {
protected:
    void LogIn(const std::string& completed) {
        PAGE_Collection::PageCollectionMemory() = {};
        const auto login = RecordOf<G2C_AccountLoginAck>(R"({"level": 30,
            "card_data_list": [{"card_idn": 8, "level": 1}, {"card_idn": 9, "level": 1},
                               {"card_idn": 10, "level": 1}, {"card_idn": 11, "level": 1},
                               {"card_idn": 1, "level": 12}, {"card_idn": 2, "level": 12}]})");
        PlayerData::Instance().SetupFromLogin(*login);
        PlayerCardData::Instance().SetupFromLogin(*login);
        PlayerCollectionData::Instance().SetupFromLogin(*login);
        PlayerCollectionData::Instance().SetupFromLoginPost(
            *RecordOf<G2C_AccountLoginPostNotify>(Format(R"({{"collection_complete_list": [{0}]}})", completed)));
        PlayerCollectionData::Instance().CollectionPairListReset();
    }
    Ref<PAGE_Collection> Open() {
        GameMain::Instance().LoadPage("PAGE_Collection");
        Settle();
        return As<PAGE_Collection>(GameMain::Instance().CurrentPage());
    }
    static Ref<UIPageCollectionContent> RowOf(const Ref<PAGE_Collection>& page, int collection_idn) {
        for (const auto& item : page->m_CollectionReusableScroll->GetList()) {
            const auto row = item->ItemComponent<UIPageCollectionContent>();
            if (row && row->CollectionIdn() == collection_idn) return row;
        }
        return nullptr;
    }
    static List<int> Order(const Ref<PAGE_Collection>& page) {
        List<int> order;
        for (const auto& pair : page->CollectionPairDataList()) order.Add(pair->m_CollectionInfo->IDN);
        return order;
    }
};

TEST_F(CollectionPageTest, ACompletedCollectionThatNoLongerHoldsComesFirstInBothViews) {
    LogIn("1, 2");
    const Ref<PAGE_Collection> page = Open();
    ASSERT_TRUE(page);
    // 2 is reduced; the incomplete ones by Sort; then 1, complete and whole.
    EXPECT_THAT(Order(page), ElementsAre(2, 3, 4, 5, 6, 7, 1));
    page->OnlyShowCompletedClicked();
    EXPECT_TRUE(page->OnlyShowCompleted());
    EXPECT_THAT(Order(page), ElementsAre(2, 1));
}

TEST_F(CollectionPageTest, TheFilterNeedsACompletedCollection) {
    LogIn("");
    const Ref<PAGE_Collection> page = Open();
    page->OnlyShowCompletedClicked();
    EXPECT_FALSE(page->OnlyShowCompleted());
    EXPECT_THAT(AlarmManager::Instance().ShownText(), HasSubstr("No collection is complete"));
}

// Coming back from another page opens the card that was open, then the tooltip of its collection; the card of a
// collection is shown outside any deck.
TEST_F(CollectionPageTest, TheCardAndTheCollectionOpenAtALeaveOpenAgainOnReturn) {
    LogIn("1, 2");
    Ref<PAGE_Collection> page = Open();
    ASSERT_TRUE(page);
    const Ref<UIPageCollectionContent> row = RowOf(page, 2);
    ASSERT_TRUE(row);
    page->OnClickedCollectionItem(row);
    page->OnClickedCard(1, true);
    Settle();
    const Ref<POPUP_CardDetail> detail = As<POPUP_CardDetail>(PopupManager::Instance().CurrentPopup());
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->DetailBattleMode(), eBattleMode::_None_);
    LoadPlainPage();
    EXPECT_EQ(PAGE_Collection::PageCollectionMemory().LastOpenCardDetailIDN, 1);
    EXPECT_EQ(PAGE_Collection::PageCollectionMemory().LastOpenCollectionIDN, 2);

    page = Open();
    EXPECT_EQ(TopPopup(), "POPUP_CardDetail");
    EXPECT_TRUE(page->m_CollectionConditionTooltip->IsShow());
    EXPECT_EQ(PAGE_Collection::PageCollectionMemory().LastOpenCollectionIDN, 2);
    PressBack();
    EXPECT_EQ(PAGE_Collection::PageCollectionMemory().LastOpenCardDetailIDN, 0);
}

// Collection 2 holds at two of its five cards: its attack bonus of 3 percent counts as 1.2; collection 1 gives its
// whole EXP bonus.
TEST_F(CollectionPageTest, TheSummaryCutsTheEffectsOfACollectionThatNoLongerHolds) {
    LogIn("1, 2");
    const Ref<PAGE_Collection> page = Open();
    ASSERT_TRUE(page);
    EXPECT_THAT(page->m_Summary->BuffDataList(), ElementsAre(HasSubstr("+5%"), HasSubstr("+1.2%")));
    EXPECT_EQ(page->m_Summary->m_EmptyText->Alpha(), 0);
    LogIn("1");
    page->Refresh();
    EXPECT_THAT(page->m_Summary->BuffDataList(), ElementsAre(HasSubstr("+5%")));
    EXPECT_EQ(page->m_Summary->m_EmptyText->Alpha(), 0);
}

// A player with no completed collection finds the effects' panel saying where they will show, not empty.
TEST_F(CollectionPageTest, WithoutACompletedCollectionTheEffectsSayWhereTheyWillShow) {
    LogIn("");
    const Ref<PAGE_Collection> page = Open();
    ASSERT_TRUE(page);
    EXPECT_THAT(page->m_Summary->BuffDataList(), testing::IsEmpty());
    EXPECT_EQ(page->m_Summary->m_EmptyText->Alpha(), 1);
    EXPECT_EQ(As<UILabel>(page->m_Summary->m_EmptyText)->Text(),
              "Complete a collection, and what it gives shows here.");
}

class CollectionOnlineTest : public OnlineTest {};

// A card made from pieces while the game connection is down waits for the login that follows, and until its reply
// the card is not the player's and its pieces offer it again. Made a second time it would be a card that the account
// owns already, which the server refuses and drops the player for: it is made once.
TEST_F(CollectionOnlineTest, ACardMadeWhileTheConnectionComesBackIsMadeOnce) {
    LogIn("veteran");
    constexpr int kNyx = 22;
    ASSERT_FALSE(PlayerCardData::Instance().GetCard(kNyx));
    GameMain::Instance().LoadPage("PAGE_Collection");
    PumpUntil([] { return GameMain::Instance().CurrentPageName() == "PAGE_Collection"; });
    Settle();
    const Ref<PAGE_Collection> page = As<PAGE_Collection>(GameMain::Instance().CurrentPage());
    ASSERT_TRUE(page);
    DropGameConnection();
    TouchTwice([&] { page->OnClickedCard(kNyx, true); }, "Yes");
    FastLogIn();
    Settle();
    StepFor(2);
    EXPECT_THAT(disconnects_, testing::IsEmpty());
    EXPECT_EQ(standin_.Command("count C2G_CardMake"), "1");
    EXPECT_TRUE(PlayerCardData::Instance().GetCard(kNyx));
}

}  // namespace
}  // namespace zqd
