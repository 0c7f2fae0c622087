#include <gmock/gmock.h>

#include "base/format.h"
#include "engine/toolkit/controls/ui_camera.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_sprite.h"
#include "player/player_friend_data.h"
#include "screens/pvp/friend_pvp/popup_pvp_block_user.h"
#include "system/localize_text.h"
#include "tests/support/game/online_test.h"
#include "ui/alarm_manager.h"
#include "ui/framework/popup_manager.h"
#include "ui/widgets/ui_draggable_panel2.h"

namespace zqd {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// Blocked players Rival1 (the newest block, account 1001) to Rival25, an hour apart, ten to a page. The stand-in is
// told each list reply: the block list of the players numbered from one to the other.
class PvPBlockUserTest : public OnlineTest {
protected:
    PvPBlockUserTest() {
        LogIn("veteran");
        LoadPlainPage();
    }

    // Player n has account 1000 + n and was blocked n hours ago, so Answer(11, 20) gives accounts
    // 1011 to 1020, the second page of 25. A last below the first gives an empty list. Doubled
    // braces are how Format writes a single one into the JSON.
    void Answer(int first, int last, int total = 25) {
        std::string list;
        for (int n = first; n <= last; ++n) {
            list += Format(R"({0}{{"account_idx": {1}, "nickname": "Rival{2}", "block_time": "now-{2}h"}})",
                           list.empty() ? "" : ", ", 1000 + n, n);
        }
        standin_.Command(Format(
            R"(refuse C2G_PvPBlockUserGet G2C_PvPBlockUserGetAck {{"total_count": {0}, "count_per_page": 10, "block_user_list": [{1}]}})",
            total, list));
    }
    // The first settling opens the popup, the exchange brings the reply to the list request it
    // makes, and the second settling puts the rows in place.
    Ref<POPUP_PvPBlockUser> Open() {
        POPUP_PvPBlockUser::OpenPopup({});
        Settle();
        Exchange();
        Settle();
        return As<POPUP_PvPBlockUser>(PopupManager::Instance().CurrentPopup());
    }
    int Asked(const char* request) { return std::stoi(standin_.Command(Format("count {0}", request))); }
    // Presses a button and lets the stand-in answer.
    void Tap(const std::string& button) {
        Press(button);
        Exchange();
        Settle();
    }
    // The live rows by their index.
    static List<Ref<UIPopupPvPBlockUserContent>> Rows(const Ref<POPUP_PvPBlockUser>& popup) {
        // The panel's items are not taken to be in order, and those with a negative index show no
        // row at present, so the live ones are picked out and sorted by index.
        List<std::pair<int, Ref<UIPopupPvPBlockUserContent>>> rows;
        for (const auto& item : popup->m_DragPanel->GetList()) {
            if (item->Index() >= 0) rows.Add({item->Index(), item->ItemComponent<UIPopupPvPBlockUserContent>()});
        }
        rows.Sort([](const auto& a, const auto& b) { return a.first < b.first; });
        List<Ref<UIPopupPvPBlockUserContent>> shown;
        for (const auto& [index, row] : rows) shown.Add(row);
        return shown;
    }
    static std::string Name(const Ref<UIPopupPvPBlockUserContent>& row) { return row->m_Nickname->Text(); }
    void Click(const Ref<UIPopupPvPBlockUserContent>& row, const char* button) {
        // Sends the click to the named button within this row, as every row has buttons of the
        // same names.
        UICamera::Notify(row->Object().FindDescendant(button), "OnClick");
        Exchange();
        Settle();
    }
};

// Page 1 is asked afresh from the newest block; a later page is asked after the oldest block held, and held pages
// show at once.
TEST_F(PvPBlockUserTest, PagesComeFromTheServerOnceAndPageOneAlwaysAfresh) {
    Answer(1, 10);
    const Ref<POPUP_PvPBlockUser> popup = Open();
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->m_PageText->Text(), "1 / 3\n(25)");
    EXPECT_THAT(Name(Rows(popup)[0]), HasSubstr("Rival1"));
    EXPECT_THAT(Rows(popup)[0]->m_BlockedTimeText->GetText(), HasSubstr("Blocked on "));
    // A request for the newest blocks carries 9999; the steps below use it to tell a fresh page 1
    // from a later page.
    EXPECT_THAT(standin_.Command("last C2G_PvPBlockUserGet"), HasSubstr("9999"));

    // Forward, pages 2 and 3 are asked for and a further press stays on 3. Back, page 2 is still
    // held, page 1 is asked for again, and a further press stays on 1.
    const struct {
        const char* button;
        int answer_from;  // 0: no answer is asked
        const char* page;
        const char* first;
        bool fresh;
    } steps[] = {
        {"NextPage", 11, "2 / 3\n(25)", "Rival11", false}, {"NextPage", 21, "3 / 3\n(25)", "Rival21", false},
        {"NextPage", 0, "3 / 3\n(25)", "Rival21", false},  {"PrevPage", 0, "2 / 3\n(25)", "Rival11", false},
        {"PrevPage", 1, "1 / 3\n(25)", "Rival1", true},    {"PrevPage", 0, "1 / 3\n(25)", "Rival1", false},
    };
    // The opening has already asked once.
    int asked = 1;
    for (const auto& step : steps) {
        SCOPED_TRACE(Format("{0} to {1}", step.button, step.page));
        // The last page is short: from 21 it would run to 30, but there are only 25 players.
        if (step.answer_from) Answer(step.answer_from, std::min(step.answer_from + 9, 25));
        Tap(step.button);
        if (step.answer_from) ++asked;
        EXPECT_EQ(Asked("C2G_PvPBlockUserGet"), asked);
        EXPECT_EQ(popup->m_PageText->Text(), step.page);
        EXPECT_THAT(Name(Rows(popup)[0]), HasSubstr(step.first));
        if (step.answer_from) {
            EXPECT_EQ(standin_.Command("last C2G_PvPBlockUserGet").find("9999") != std::string::npos, step.fresh);
        }
    }
}

TEST_F(PvPBlockUserTest, TickedPlayersOrOneAreUnblockedAndThePopupGoesBackToPageOne) {
    Answer(1, 10);
    const Ref<POPUP_PvPBlockUser> popup = Open();
    ASSERT_TRUE(popup);
    Tap("UnblockSelected");
    EXPECT_EQ(Asked("C2G_PvPBlockUserUnblock"), 0) << "nothing ticked";

    // A tick does not outlive a change of page.
    Click(Rows(popup)[0], "Tick");
    EXPECT_FLOAT_EQ(Rows(popup)[0]->m_CheckedIcon->Alpha(), 1);
    // Leaving page 1 and coming back asks for both pages, so each needs its answer ready before
    // the press.
    Answer(11, 20);
    Tap("NextPage");
    Answer(1, 10);
    Tap("PrevPage");
    EXPECT_FLOAT_EQ(Rows(popup)[0]->m_CheckedIcon->Alpha(), 0);
    Tap("UnblockSelected");
    EXPECT_EQ(Asked("C2G_PvPBlockUserUnblock"), 0);

    // The row at index 2 is clicked twice and ends up unticked, so accounts 1002 and 1004 are sent
    // and 1003 is not.
    Click(Rows(popup)[1], "Tick");
    Click(Rows(popup)[2], "Tick");
    Click(Rows(popup)[2], "Tick");
    Click(Rows(popup)[3], "Tick");
    Tap("UnblockSelected");
    EXPECT_THAT(standin_.Command("last C2G_PvPBlockUserUnblock"), HasSubstr("1002"));
    EXPECT_THAT(standin_.Command("last C2G_PvPBlockUserUnblock"), HasSubstr("1004"));
    EXPECT_THAT(standin_.Command("last C2G_PvPBlockUserUnblock"), testing::Not(HasSubstr("1003")));
    EXPECT_EQ(AlarmManager::Instance().ShownText(), "The blocks were lifted.");
    EXPECT_EQ(popup->m_PageText->Text(), "1 / 3\n(23)");
    // The three are the opening, the next page and the return. The unblocking adds none: the two
    // players are taken out of the held page and the total falls from 25 to 23.
    EXPECT_EQ(Asked("C2G_PvPBlockUserGet"), 3) << "page 1 is still held";

    // Rival2 went with the ticked players, so once Rival1 is unblocked too, Rival3 comes first.
    Click(Rows(popup)[0], "Unblock");
    EXPECT_THAT(AlarmManager::Instance().ShownText(), HasSubstr("Rival1"));
    EXPECT_THAT(AlarmManager::Instance().ShownText(), HasSubstr("may challenge you again."));
    EXPECT_EQ(popup->m_PageText->Text(), "1 / 3\n(22)");
    EXPECT_THAT(Name(Rows(popup)[0]), HasSubstr("Rival3"));
}

TEST_F(PvPBlockUserTest, AnEmptyListSendsNothingAndARefusedUnblockKeepsThePage) {
    // The range from 1 to 0 holds nobody. An empty list still counts as one page.
    Answer(1, 0, 0);
    Ref<POPUP_PvPBlockUser> popup = Open();
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->m_PageText->Text(), "1 / 1\n(0)");
    EXPECT_TRUE(Rows(popup).IsEmpty());
    Tap("UnblockAll");
    Tap("UnblockSelected");
    Tap("NextPage");
    EXPECT_EQ(Asked("C2G_PvPBlockUserUnblock"), 0);
    EXPECT_EQ(Asked("C2G_PvPBlockUserGet"), 1);
    // Closes the empty popup, so that the next opening starts with a list request of its own.
    PressBack();

    Answer(1, 10);
    popup = Open();
    ASSERT_TRUE(popup);
    Answer(11, 20);
    Tap("NextPage");
    standin_.Command(R"(refuse C2G_PvPBlockUserUnblock G2C_PvPBlockUserUnblockAck {"is_success": false})");
    Tap("UnblockAll");
    EXPECT_EQ(AlarmManager::Instance().ShownText(), "The block could not be lifted. Please try again.");
    // The total and the page are unchanged, so nothing was taken out of the list before the server
    // agreed.
    EXPECT_EQ(popup->m_PageText->Text(), "2 / 3\n(25)");
    EXPECT_THAT(Name(Rows(popup)[0]), HasSubstr("Rival11"));

    // One unblocked on the second page: back to the first, which is still held.
    const int asked = Asked("C2G_PvPBlockUserGet");
    Click(Rows(popup)[0], "Unblock");
    EXPECT_THAT(AlarmManager::Instance().ShownText(), HasSubstr("Rival11"));
    EXPECT_EQ(popup->m_PageText->Text(), "1 / 3\n(24)");
    // The closing tag ends the name, so Rival11, which headed the page before, does not match.
    EXPECT_THAT(Name(Rows(popup)[0]), HasSubstr("Rival1[/pre]"));
    EXPECT_EQ(Asked("C2G_PvPBlockUserGet"), asked);
}

}  // namespace
}  // namespace zqd
