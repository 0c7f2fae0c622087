// The guild board against the stand-in's web host and the history against its game server, as the sample veteran, a
// sub-master of a guild with notices, seven posts and a history of every kind.

#include <gmock/gmock.h>

#include "base/format.h"
#include "base/guards.h"
#include "client/http_post_manager.h"
#include "engine/templates/layout_box.h"
#include "engine/toolkit/controls/ui_camera.h"
#include "engine/toolkit/controls/ui_input.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_texture.h"
#include "engine/toolkit/ui_widget.h"
#include "net/packets/guild.h"
#include "player/player_data.h"
#include "player/player_guild_data.h"
#include "qjlib/engine/qjui_image_loader.h"
#include "screens/guild/page_guild.h"
#include "screens/guild/ui_page_guild_board.h"
#include "screens/guild/ui_page_guild_board_community.h"
#include "screens/guild/ui_page_guild_board_history.h"
#include "shell/game_main.h"
#include "system/global_data.h"
#include "system/halv_time.h"
#include "tests/support/game/online_test.h"
#include "tests/support/player/sample_records.h"
#include "ui/alarm_manager.h"
#include "ui/ui_color.h"
#include "ui/widgets/list_item.h"
#include "ui/widgets/ui_disable.h"
#include "ui/widgets/ui_draggable_panel2.h"
#include "ui/widgets/ui_tabs.h"

namespace zqd {
namespace {

using testing::HasSubstr;
using History = UIPageGuildBoardHistory;

PlayerGuildData& Guild() {
    return PlayerGuildData::Instance();
}

// Expected texts are looked up by the same keys that the page uses, so a change of wording does
// not break the tests.
std::string Text(const std::string& key) {
    return GlobalData::GetLocalizeText(key);
}

class GuildBoardTest : public OnlineTest {
protected:
    GuildBoardTest() { LogIn("veteran"); }

    // Waits in two steps, because the page's objects can be read only once the page is current,
    // and the posts arrive later by HTTP. On return the first page is shown and no request is
    // pending.
    Ref<UIPageGuildBoard> Open() {
        Guild().CheckLoadGuildPage(eGuildUITab::BBS);
        PumpUntil([] { return GameMain::Instance().CurrentPageName() == "PAGE_Guild"; });
        Settle();
        const auto page = As<PAGE_Guild>(GameMain::Instance().CurrentPage());
        const auto board = As<UIPageGuildBoard>(page->m_GuildBoard);
        PumpUntil([&] { return !board->m_Community->Rows().IsEmpty() && Idle(); });
        return board;
    }

    // An empty sending queue alone is not enough: while input is locked the page is still busy,
    // and the test's next step belongs after that.
    static bool Idle() { return HttpPostManager::Instance().IsEmptySendingData() && !UICamera::LockInputNotify; }

    static void WaitForToast(const std::string& text) {
        PumpUntil([&] { return AlarmManager::Instance().ShownText() == text && Idle(); });
    }

    // Until the request throttle lets the next load through.
    static void WaitOut(int seconds) {
        // The extra 0.2 seconds carry the wait clearly past a limit given in whole seconds.
        const DateTime until = HalvTime::REAL_TIME().AddSeconds(seconds + 0.2);
        PumpUntil([&] { return HalvTime::REAL_TIME() > until; });
    }

    // Counts include the load that Open makes, so a list count of 2 means one load since then. The
    // answer must be a number, as stoi throws otherwise.
    int Count(const std::string& what) { return std::stoi(standin_.Command("count " + what)); }
    std::string Last(const std::string& request) { return standin_.Command("last " + request); }

    // Another member's records, for the rights' table.
    static UIPageGuildBoardCommunity::BoardData Post(bool notice) {
        UIPageGuildBoardCommunity::BoardData post;
        post.AccountIdx = 700102;
        post.IsNotice = notice;
        return post;
    }
};

TEST_F(GuildBoardTest, TheNoticesStandAboveTheFirstPageAndPagingWaitsItsTurn) {
    const auto board = Open();
    const auto posts = board->m_Community;
    // Seven posts at three a page need two full pages and a third with one post.
    EXPECT_EQ(posts->TotalPageCount(), 3) << "seven posts, three a page";
    // Two notices and the page's three posts. The notices are not part of the three, so a new post
    // appears at index 2.
    ASSERT_EQ(posts->BoardDataList().Count(), 5);
    EXPECT_TRUE(posts->BoardDataList()[0].IsNotice);
    EXPECT_TRUE(posts->BoardDataList()[1].IsNotice);
    EXPECT_FALSE(posts->BoardDataList()[2].IsNotice);
    // The label counts from 1 while CurrentPage counts from 0.
    EXPECT_EQ(posts->m_PageNumberText->Text(),
              Format("[u]{0} / 3[/u]", UIColor::GetColorizePreSetString("1", UIColor::eCOLOR_PRE_SET::Green)));

    // Open has just loaded the list, so a click made now would meet the throttle that the second
    // click below is meant to meet.
    WaitOut(2);
    posts->OnNextPageClicked();
    PumpUntil([&] { return posts->CurrentPage() == 1 && Idle(); });
    EXPECT_EQ(posts->BoardDataList().Count(), 3) << "no notices beyond the first page";
    // Clicked straight after a load. The refusal must leave the page number, the status text and
    // the rows as they were.
    posts->OnNextPageClicked();
    EXPECT_EQ(AlarmManager::Instance().ShownText(), Text("PAGE_Guild_ErrRequestTooFast"));
    EXPECT_EQ(posts->CurrentPage(), 1);
    EXPECT_EQ(posts->m_DataLoadingText->Text(), "") << "the posts shown keep their status";
    EXPECT_EQ(posts->Rows().Count(), 3);

    WaitOut(2);
    posts->OnNextPageClicked();
    PumpUntil([&] { return posts->CurrentPage() == 2 && Idle(); });
    // Taken before the click, so that an unchanged number shows that the last page sends no
    // request.
    const int loads = Count("/guildboard/list");
    posts->OnNextPageClicked();
    EXPECT_EQ(Count("/guildboard/list"), loads) << "nothing lies past the last page";
}

TEST_F(GuildBoardTest, TheBoardTakesTheRoomOfTheHiddenHeader) {
    Open();
    const auto page = As<PAGE_Guild>(GameMain::Instance().CurrentPage());
    const auto tabs_top = [&] {
        // Applies pending layout changes first; the corners could otherwise still be those from
        // before the header was shown or hidden.
        LayoutBox::Flush();
        return page->m_TabBtnGrid->WorldCorners()[1].y;
    };
    const float on_board = tabs_top();
    EXPECT_FALSE(page->GuildInfo()->Object().ActiveSelf());

    // Switches the tab within the same page, so both heights are measured on the same tab grid.
    page->m_TabManager->OnTabButtonClicked(page->m_TabManager->m_TabButtons[0]);
    Settle();
    EXPECT_TRUE(page->GuildInfo()->Object().ActiveSelf());
    EXPECT_EQ(page->GuildInfo()->m_GuildInfoWidget->Alpha(), 1);
    const float in_lobby = tabs_top();
    // The header is measured here, while it is active. Its height is the difference between
    // corners 1 and 0, and a tenth of it is allowed as tolerance.
    const auto header = page->GuildInfo()->m_GuildInfoWidget->WorldCorners();
    EXPECT_GT(on_board - in_lobby, (header[1].y - header[0].y) * 0.9f)
        << "the tabs move up by the header's height on the board";
}

TEST_F(GuildBoardTest, ButtonsFollowTheRightsOfTheMemberType) {
    const auto posts = Open()->m_Community;
    struct Case {
        const char* authority;
        bool notice;
        bool modify;
        bool remove;
    };
    // For another member's entries, board management may change notices but not posts, and may
    // delete both. The delete right covers posts alone. Changing and deleting are therefore
    // decided separately, each by right and kind of entry.
    for (const Case& c : {Case{"BBSManagement", true, true, true}, Case{"BBSManagement", false, false, true},
                          Case{"BBSDelete", false, false, true}, Case{"BBSDelete", true, false, false},
                          Case{"None", false, false, false}}) {
        // Replaces the rights of the sub-masters, the veteran's own member type, so the page has
        // to read them anew on each check.
        Guild().UpdateGuildData(nullptr,
                                RecordsOf<CS_GuildAuthorityData>(
                                    {Format(R"({{"user_type": "SubMaster", "authority_list": "{0}"}})", c.authority)}));
        const auto post = Post(c.notice);
        EXPECT_EQ(posts->CheckModify(&post), c.modify) << c.authority << (c.notice ? " notice" : " post");
        EXPECT_EQ(posts->CheckDelete(&post), c.remove) << c.authority << (c.notice ? " notice" : " post");
    }
    // The last case has left the member without rights, so what is allowed here comes from being
    // the writer. The notice button below relies on the same state.
    auto own = Post(false);
    own.AccountIdx = PlayerData::Instance().AccountPlayerIdx();
    EXPECT_TRUE(posts->CheckModify(&own) && posts->CheckDelete(&own)) << "the writer needs no right";
    EXPECT_FALSE(posts->CheckModify(nullptr));

    posts->UpdateInputUserInterfaces();
    EXPECT_FALSE(posts->m_GuildBoardNoticeButton->Object().ActiveSelf()) << "a notice needs the board's management";
}

TEST_F(GuildBoardTest, TheContentCheckRefusesInItsOrder) {
    const auto posts = Open()->m_Community;
    // Lets the throttle from the opening load run out, so that the refusals below come from the
    // content.
    WaitOut(2);
    // All four characters are dropped by the cleaning, so the text counts as empty although four
    // characters were typed.
    EXPECT_FALSE(posts->CheckWriteContentCallback("\n\r\"\\", "", 0, false, false));
    EXPECT_EQ(AlarmManager::Instance().ShownText(), Text("PAGE_Guild_ErrNotExistGuildBoardInput"));
    // Without the line break 101 letters remain, one over the limit of 100.
    EXPECT_FALSE(posts->CheckWriteContentCallback(std::string(101, 'a') + "\n", "", 0, false, false));
    EXPECT_EQ(AlarmManager::Instance().ShownText(),
              GlobalData::GetLocalizeText("PAGE_Guild_ErrGuildBoardInputLength", 100));
    // Typed length is 101, but the tab does not count, so exactly 100 letters pass.
    EXPECT_TRUE(posts->CheckWriteContentCallback(std::string(100, 'a') + "\t", "", 0, false, false));
    // The double quote, the backslash and the line break go, and the apostrophe stays.
    EXPECT_EQ(UIPageGuildBoardCommunity::CleanContent("a\"b'c\\d\ne"), "ab'cde") << "an apostrophe is plain text";
}

TEST_F(GuildBoardTest, APostIsWrittenChangedAndDeletedOverHttp) {
    const auto posts = Open()->m_Community;
    WaitOut(2);
    // Taking out the inner [/pre] once joins the pieces around it into a new [/pre]. The removal
    // must therefore go on until none is left, or the text after it would act as markup.
    posts->m_InputBoard->SetText("Hello [/p[/pre]re][url=x]board[/url]");
    posts->OnWriteBoardClicked();
    // Waits for the records as well as the rows, since the checks below read both. Five entries
    // were there before too, so the text at index 2 is what tells the new list from the old one.
    PumpUntil([&] {
        return Idle() && posts->BoardDataList().Count() == 5 && posts->Rows().Count() == 5 &&
               posts->BoardDataList()[2].Content.starts_with("Hello");
    });
    EXPECT_EQ(posts->m_InputBoard->Text(), "");
    // Eight posts still fit on three pages: 3, 3 and 2.
    EXPECT_EQ(posts->TotalPageCount(), 3) << "eight posts";
    EXPECT_EQ(posts->Rows()[2]->m_Content->Text(), "[pre]Hello [url=x]board[/url][/pre]")
        << "the post cannot close its literal block";
    EXPECT_THAT(Last("C2G_GuildBBSSubmit"), HasSubstr("Submit"));
    // The post's number is read from the reloaded list, because the modify request below must name
    // the post by it.
    const int mine = posts->BoardDataList()[2].BoardIdx;

    WaitOut(2);
    posts->OnModifyBoard(mine);
    Settle();
    Press("OK");
    PumpUntil([&] { return Idle() && Count("/guildboard/modify") == 1; });
    PumpUntil([&] { return Idle() && posts->Rows().Count() == 5; });
    // The stored text keeps its markup. Cleaning it for display must not reach the record, or an
    // unchanged confirmation would alter the post.
    EXPECT_EQ(posts->BoardDataList()[2].Content, "Hello [/p[/pre]re][url=x]board[/url]")
        << "confirmed unchanged, the text goes back as it was";

    WaitOut(2);
    // The changed post is still at index 2, as the check above has shown.
    posts->Rows()[2]->OnDeleteClicked();
    Settle();
    Press("Yes");
    PumpUntil([&] { return Idle() && Count("/guildboard/delete") == 1; });
    PumpUntil([&] { return Idle() && posts->Rows().Count() == 5; });
    // With the post gone, an older one moves up to index 2.
    EXPECT_FALSE(posts->BoardDataList()[2].Content.starts_with("Hello"));
}

TEST_F(GuildBoardTest, FailedTransfersToastAndLeaveTheTabUsable) {
    const auto board = Open();
    const auto posts = board->m_Community;
    standin_.Command("refuse /guildboard/list 500");
    WaitOut(3);
    posts->OnRefreshClicked();
    // The first load is the one made by Open and the second is the refused one.
    PumpUntil([&] { return Idle() && Count("/guildboard/list") == 2; });
    EXPECT_EQ(posts->m_DataLoadingText->Text(), Text("PAGE_Guild_NotExistBoardData"));
    EXPECT_FALSE(AlarmManager::Instance().ShownText().empty());
    EXPECT_FALSE(UICamera::LockInputNotify);

    // Pressed at once after the failure: a load that failed starts the throttle too.
    posts->OnRefreshClicked();
    EXPECT_EQ(AlarmManager::Instance().ShownText(), Text("PAGE_Guild_BBSRefreshTimeTooFast"));

    // A sub-tab that hides the posts cancels what they still wait for.
    standin_.Command("delay /guildboard/ 5s");
    WaitOut(3);
    // The delayed answer keeps this load pending when the history sub-tab is chosen on the next
    // line. The cancelled load must also release the input lock, or the page would take no more
    // clicks.
    posts->OnRefreshClicked();
    board->m_DefaultHistoryBtn->OnTabButtonActive();
    WaitForToast(PlayerText("Request cancel").ToString());
    EXPECT_FALSE(UICamera::LockInputNotify);
}

TEST_F(GuildBoardTest, APostOfTodayTellsItsAgeAndAnOlderOneItsDate) {
    // One minute past midnight, so the calendar day decides and not the time passed: a post two
    // minutes old from the day before shows its date, and one 30 seconds old shows its age.
    const DateTime now = DateTime(2027, 3, 4, 0, 1, 0);
    EXPECT_EQ(UIPageGuildBoardCommunityContent::WriteTimeText(DateTime(2027, 3, 3, 23, 59, 0), now), "27.03.03");
    EXPECT_EQ(UIPageGuildBoardCommunityContent::WriteTimeText(DateTime(2027, 3, 4, 0, 0, 30), now),
              GlobalData::GetLocalizeText("PAGE_Guild_WriteTimeToday", HalvTime::Parser(TimeSpan::FromSeconds(30))));
}

TEST_F(GuildBoardTest, APostsAgeGrowsWhileShownAndNeverGoesBelowZero) {
    const auto board = Open();
    const auto row = board->m_Community->Rows()[0];
    const auto shown = [&] { return row->m_UpdateTime->Text(); };
    const auto ago = [](int seconds) {
        return GlobalData::GetLocalizeText("PAGE_Guild_WriteTimeToday", HalvTime::ParserBySec(seconds));
    };
    const DateTime written = HalvTime::REAL_TIME();
    // Fills a shown row directly with the present moment as its writing time, so its age starts at
    // 0 whatever the sample posts hold.
    row->Setup(1, "Ana", eGuildUserType::Normal, written, "hello", false, false, false, false);
    EXPECT_EQ(shown(), ago(0));
    WaitOut(2);
    // The row is not set up again; pumping frames alone must move its text on. The expected age is
    // taken from the clock with its fraction cut off, so 2.2 seconds read as 2.
    EXPECT_EQ(shown(), ago(static_cast<int>((HalvTime::REAL_TIME() - written).TotalSeconds()))) << "not frozen";
    EXPECT_NE(shown(), ago(0));
}

// The history

class GuildHistoryTest : public GuildBoardTest {
protected:
    // Goes through the posts first, then presses the sub-tab for donations or for the general
    // history and waits until entries are shown. The board is kept in board_ so that a test can
    // press the other sub-tab later.
    Ref<History> OpenHistory(bool donations) {
        const auto board = Open();
        (donations ? board->m_DonationDonationBtn : board->m_DefaultHistoryBtn)->OnTabButtonActive();
        PumpUntil([&] { return Idle() && !board->m_History->ShownHistory().IsEmpty(); });
        board_ = board;
        return board->m_History;
    }
    Ref<UIPageGuildBoard> board_;
};

TEST_F(GuildHistoryTest, EachKindIsFetchedOnceAndThenShownFromTheGuildsState) {
    const auto history = OpenHistory(true);
    // The flag travels as the text "True" and not as a JSON boolean.
    EXPECT_THAT(Last("C2G_GuildHistoryGet"), HasSubstr(R"("get_donation":"True")"));
    EXPECT_EQ(history->ShownHistory().Count(), 2);
    board_->m_DefaultHistoryBtn->OnTabButtonActive();
    // The general history has not been loaded yet, so this change of kind makes the second
    // request.
    PumpUntil([&] { return Idle() && Count("C2G_GuildHistoryGet") == 2; });
    board_->m_DonationDonationBtn->OnTabButtonActive();
    Settle();
    EXPECT_EQ(Count("C2G_GuildHistoryGet"), 2) << "the donations come from the state the second time";
    EXPECT_EQ(history->ShownHistory().Count(), 2);
}

TEST_F(GuildHistoryTest, GetMorePagesFromTheOldestShownUntilNoneIsLeft) {
    const auto history = OpenHistory(false);
    EXPECT_EQ(history->ShownHistory().Count(), 13);
    history->OnMoreGetHistoryClicked();
    PumpUntil([&] { return Idle() && Count("C2G_GuildHistoryGet") == 2; });
    // The request names the oldest entry shown, here number 1, and asks for what lies before it.
    // As nothing does, the button is disabled.
    EXPECT_THAT(Last("C2G_GuildHistoryGet"), HasSubstr(R"("history_idx":"1",)"));
    EXPECT_TRUE(history->m_GetMoreButton->IsDisabled()) << "nothing older than the founding";

    // No wait comes between the two clicks, so the refresh is refused because of the get-more just
    // made.
    history->OnRefreshClicked();
    EXPECT_EQ(AlarmManager::Instance().ShownText(), Text("PAGE_Guild_BBSRefreshTimeTooFast"))
        << "get-more and refresh share one throttle";

    board_->m_DonationDonationBtn->OnTabButtonActive();
    PumpUntil([&] { return Idle(); });
    board_->m_DefaultHistoryBtn->OnTabButtonActive();
    // Read without settling, so the button must be enabled during the change of kind itself.
    EXPECT_FALSE(history->m_GetMoreButton->IsDisabled()) << "a change of kind enables it again";
}

TEST_F(GuildHistoryTest, EveryKindHasItsText) {
    OpenHistory(false);
    // The description is made from a record alone, so each kind can be tried without a row or an
    // answer from the server.
    const auto entry = [](const std::string& json) {
        return UIPageGuildBoardHistoryContent::DescriptionOf(*RecordOf<CS_Guild_History>(json));
    };
    // The value is the new member type, and 4 selects the text for a sub-master.
    EXPECT_EQ(entry(R"({"history_type": "User_Change_UserType", "history_value_1": 4})"),
              Text("GUILD_HISTORY_User_Change_UserType_SubMaster"));
    EXPECT_EQ(entry(R"({"history_type": "Guild_Change_JoinType", "history_value_1": 2})"),
              GlobalData::GetLocalizeText("GUILD_HISTORY_Guild_Change_JoinType", Text("PAGE_Guild_LimitJoin")));
    // The first value names the skill and the second its step; skill 1 at step 2 gives 4%. An
    // unknown step or an unknown skill gives an empty text, as the next two cases show.
    EXPECT_THAT(entry(R"({"history_type": "Guild_SkillUp", "history_value_1": 1, "history_value_2": 2})"),
                HasSubstr("4%"));
    EXPECT_EQ(entry(R"({"history_type": "Guild_SkillUp", "history_value_1": 1, "history_value_2": 99})"), "")
        << "a step the guild does not know";
    EXPECT_EQ(entry(R"({"history_type": "Guild_SkillUp", "history_value_1": 77, "history_value_2": 1})"), "");
    EXPECT_EQ(entry(R"({"history_type": "Guild_LevelUp", "history_value_1": 4})"),
              GlobalData::GetLocalizeText("GUILD_HISTORY_Guild_LevelUp", 4));
    // A card token inside free text is turned into a link.
    EXPECT_THAT(entry(R"({"history_type": "Guild_CustomText", "custom_text": "drew [#card:5]"})"), HasSubstr("[url="));
    // A kind without a text gives an empty description and does not fail.
    EXPECT_EQ(entry(R"({"history_type": 150})"), "");
}

TEST_F(GuildHistoryTest, GuildEntriesShowTheEmblemAndMemberEntriesTheCard) {
    const auto history = OpenHistory(false);
    const auto& shown = history->ShownHistory();
    for (int i = 0; i < history->m_HistoryScrillView->GetList().Count(); ++i) {
        const auto& item = history->m_HistoryScrillView->GetList()[i];
        // The view can hold items that stand for no entry, and their index must not be used to
        // read the list.
        if (!shown.HasIndex(item->Index())) continue;
        const auto row = item->ItemComponent<UIPageGuildBoardHistoryContent>();
        const auto& entry = *shown[item->Index()];
        const std::string text = row->m_Description->Text();
        if (entry.IsGuildAlarm()) {
            EXPECT_TRUE(text.starts_with(Text("PAGE_Guild_GuildAlarm"))) << text;
            // The card stays in the row and is hidden by alpha. For a member's entry it need only
            // be above 0, because the fade may still be running.
            EXPECT_EQ(row->m_UserCard->GetUITexture()->Alpha(), 0);
        } else {
            EXPECT_TRUE(text.starts_with(PlayerText(entry.user_nick_name).ToString())) << text;
            EXPECT_GT(row->m_UserCard->GetUITexture()->Alpha(), 0) << "the card fades in";
        }
    }
}

}  // namespace
}  // namespace zqd
