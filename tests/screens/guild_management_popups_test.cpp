// The guild administration's popups against the stand-in, for the sample veteran, a vice-master of a level-3 guild
// of 4,200 points with a master (Isolde), a manager (Maelis) and two members (Corwin, Brannoc): disbanding, the
// level-up and the change of a member's rank.

#include <gmock/gmock.h>

#include "engine/toolkit/controls/ui_input.h"
#include "engine/toolkit/ui_label.h"
#include "net/packets/guild.h"
#include "player/player_guild_data.h"
#include "screens/guild/page_guild.h"
#include "screens/guild/popup_guild_destroy.h"
#include "screens/guild/popup_guild_level_up.h"
#include "screens/guild/popup_guild_user_type_change.h"
#include "shell/game_main.h"
#include "system/global_data.h"
#include "system/halv_time.h"
#include "system/localize_text.h"
#include "tests/screens/guild_page_fixture.h"
#include "ui/alarm_manager.h"
#include "ui/framework/popup_manager.h"
#include "ui/widgets/list_item.h"
#include "ui/widgets/ui_draggable_panel2.h"

namespace zqd {
namespace {

using testing::ElementsAreArray;
using testing::HasSubstr;

class GuildManagementPopupsTest : public GuildPageTest {
protected:
    // The base constructor has signed in and waited for the guild page before this body runs;
    // settling here lets the lobby come to rest before a test opens a popup over it.
    GuildManagementPopupsTest() : GuildPageTest(eGuildUITab::Lobby) { Settle(); }

    // Settles before it reads the current popup, so one that was just opened or closed is already
    // accounted for. The result is null once no such popup is on top, which the level-up test uses
    // to see that it has closed.
    template <class Popup>
    static Ref<Popup> Current() {
        Settle();
        return As<Popup>(PopupManager::Instance().CurrentPopup());
    }

    int Sent(const std::string& request) {
        Exchange();
        return std::stoi(standin_.Command("count " + request));
    }

    static std::string Toast() { return AlarmManager::Instance().ShownText(); }

    // Searches the guild's list anew on each call, so a call after an appointment sees the new
    // rank. An unknown nickname gives null, and the callers dereference the result unchecked, so
    // they must name a member of the sample guild.
    static Shared<CS_Guild_User> Member(const std::string& nickname) {
        const auto& members = Guild().GuildMemberList();
        const auto found = members.Find([&](const auto& member) { return member->nickname == nickname; });
        return found ? found : nullptr;
    }

    // Reads rows until GetItem gives null. Each row overwrites `button`, so the caller gets the
    // last row's text, and an empty list leaves the string as it was.
    static List<std::string> Rows(const Ref<POPUP_GuildUserTypeChange>& popup, std::string* button = nullptr) {
        List<std::string> names;
        for (int i = 0; popup->m_JoinRequestUserListScrollview->GetItem(i); ++i) {
            const auto row = popup->m_JoinRequestUserListScrollview->GetItem(i)
                                 ->ItemComponent<UIPopupGuildMasterChangeListContent>();
            names.Add(row->m_GuildMemberName->Label()->Text());
            if (button) *button = row->m_ButtonText->Label()->Text();
        }
        return names;
    }
};

TEST_F(GuildManagementPopupsTest, OnlyTheWordShownExactlyAsksToDisband) {
    POPUP_GuildDestroy::OpenPopup(Recorder());
    const Ref<POPUP_GuildDestroy> popup = Current<POPUP_GuildDestroy>();
    ASSERT_TRUE(popup);
    // The leading "]" ends the colour tag before the word and "[-]" closes it; the colour itself
    // is left open.
    EXPECT_THAT(popup->m_Description->Label()->Text(), HasSubstr("]DISBAND[-] to disband"));

    AlarmManager::Instance().CloseAlarm();
    popup->m_UserInput->SetText("");
    popup->OnOkClicked();
    EXPECT_EQ(Current<POPUP_GuildDestroy>(), popup) << "an empty word does nothing";
    EXPECT_EQ(Toast(), "");
    // Wrong case, a trailing space and a missing letter: the comparison must not fold case, trim
    // or accept a beginning.
    for (const char* typed : {"disband", "DISBAND ", "DISBAN"}) {
        popup->m_UserInput->SetText(typed);
        popup->OnOkClicked();
        EXPECT_EQ(Current<POPUP_GuildDestroy>(), popup) << typed;
        EXPECT_EQ(Toast(), "That is not the word shown.") << typed;
        // Closed on each pass, so that the next word has to raise a toast of its own.
        AlarmManager::Instance().CloseAlarm();
    }

    // The word asks once more; a vice-master may not disband, and the popup stays for the close button.
    popup->m_UserInput->SetText("DISBAND");
    popup->OnOkClicked();
    Settle();
    ASSERT_EQ(TopPopup(), "POPUP_Message");
    EXPECT_TRUE(PopupShows("The guild and all it has will be gone. Disband it?"));
    Press("Yes");
    // The refusal comes with the server's reply. The loop above closed the last toast, so the
    // first text seen here belongs to this request.
    PumpUntil([] { return !Toast().empty(); });
    EXPECT_EQ(Toast(), "Your rank does not allow that.");
    EXPECT_EQ(TopPopup(), "POPUP_GuildDestroy");
    EXPECT_EQ(GameMain::Instance().CurrentPageName(), "PAGE_Guild");
    // A refused disbanding does not run the popup's callback.
    EXPECT_EQ(result_.button, -2);
    EXPECT_EQ(Sent("C2G_GuildDestroy"), 1);
}

TEST_F(GuildManagementPopupsTest, TheLevelUpShowsItsPriceAndAsksOnlyWhenThePointsCoverIt) {
    // The checks below need a guild that falls short: 4,200 points against a price of 8,000.
    ASSERT_EQ(Guild().GuildData()->guild_point, 4200);
    POPUP_GuildLevelUp::OpenPopup(3, Recorder());
    Ref<POPUP_GuildLevelUp> popup = Current<POPUP_GuildLevelUp>();
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->m_CurrentLevel->Label()->Text(), "Level 3");
    EXPECT_EQ(popup->m_NextLevel->Label()->Text(), "Level 4");
    EXPECT_EQ(popup->m_Description->Label()->Text(), "The guild will hold 5 more members.");
    // Kept so that its colour can be compared once the points suffice.
    const std::string short_points = popup->m_ReqGuildPoint->Label()->Text();
    EXPECT_THAT(short_points, HasSubstr("]4,200[-] / ["));
    EXPECT_THAT(short_points, HasSubstr("]8,000[-]"));
    popup->OnOkClicked();
    EXPECT_EQ(Toast(), "The guild does not have enough points.");
    EXPECT_EQ(Current<POPUP_GuildLevelUp>(), popup);
    EXPECT_EQ(Sent("C2G_GuildLevelUp"), 0);
    popup->Close();
    Settle();

    // The points said to cover it: the colour of the points changes, and the server's refusal comes back with its
    // code.
    Guild().GuildData()->guild_point = 9000;
    POPUP_GuildLevelUp::OpenPopup(3, Recorder());
    popup = Current<POPUP_GuildLevelUp>();
    const std::string enough = popup->m_ReqGuildPoint->Label()->Text();
    EXPECT_THAT(enough, HasSubstr("]9,000[-]"));
    // Only the part before the first "]" is compared, which is the opening colour tag; the whole
    // texts would differ by their numbers anyway.
    EXPECT_NE(enough.substr(0, enough.find(']')), short_points.substr(0, short_points.find(']')));
    popup->OnOkClicked();
    // Recorder() set result_ back to -2 when the popup was opened again, so this waits for the new
    // answer.
    PumpUntil([this] { return result_.button != -2; });
    EXPECT_EQ(result_.button, 2);
    EXPECT_EQ(result_.params.AtOr(0).TryGet<eGuildResult>(), eGuildResult::NotAuthorize);
    // Unlike a refused disbanding, a refused level-up closes the popup and leaves it to the caller
    // to tell the reason.
    EXPECT_EQ(Current<POPUP_GuildLevelUp>(), nullptr);

    // A level without a row asks for nothing and adds nobody.
    POPUP_GuildLevelUp::OpenPopup(9, Recorder());
    popup = Current<POPUP_GuildLevelUp>();
    EXPECT_EQ(popup->m_Description->Label()->Text(), "The guild will hold 0 more members.");
    EXPECT_THAT(popup->m_ReqGuildPoint->Label()->Text(), testing::EndsWith("]0[-] guild points"));
}

TEST_F(GuildManagementPopupsTest, EachRankListsTheMembersWhoCanBeGivenIt) {
    struct Case {
        eGuildUserType rank;
        std::string title;
        std::vector<std::string> names;
        std::string button;
    };
    // The master and the veteran are in no list, and neither is whoever already holds the rank:
    // Maelis, a manager, is missing from the manager's list and is the only one who can be made a
    // plain member. The names stand in the order of the rows.
    const Case cases[] = {
        {eGuildUserType::SubMaster, "Appoint a vice-master", {"Corwin", "Maelis", "Brannoc"}, "Appoint"},
        {eGuildUserType::Manager, "Appoint a manager", {"Corwin", "Brannoc"}, "Appoint"},
        {eGuildUserType::Normal, "Make a member", {"Maelis"}, "Appoint"},
        {eGuildUserType::Master, "Hand over the guild", {"Corwin", "Maelis", "Brannoc"}, "Hand over"},
    };
    for (const Case& want : cases) {
        SCOPED_TRACE(want.title);
        POPUP_GuildUserTypeChange::OpenPopup(want.rank, Recorder());
        const Ref<POPUP_GuildUserTypeChange> popup = Current<POPUP_GuildUserTypeChange>();
        ASSERT_TRUE(popup);
        EXPECT_EQ(popup->m_Title->Label()->Text(), want.title);
        std::string button;
        const List<std::string> rows = Rows(popup, &button);
        // Must stop the test on a mismatch, because the loop below indexes both lists by the same
        // count.
        ASSERT_EQ(rows.Count(), static_cast<int>(want.names.size()));
        for (int i = 0; i < rows.Count(); ++i) EXPECT_THAT(rows[i], HasSubstr(want.names[i]));
        EXPECT_EQ(button, want.button);
        if (want.rank == eGuildUserType::Master) {
            // The refusal comes before any confirmation, so the list itself is still on top.
            popup->OnChange(Member("Corwin")->account_idx);
            Settle();
            EXPECT_EQ(TopPopup(), "POPUP_GuildUserTypeChange") << "a vice-master cannot hand the guild over";
        }
        popup->Close();
        Settle();
    }
    // Covers the whole loop: neither listing the members nor the refused handover sends a request.
    EXPECT_EQ(Sent("C2G_GuildUserTypeChange"), 0);
}

// A row's age is told as it stood when the row was set up, and does not count on while the popup is open.
TEST_F(GuildManagementPopupsTest, ARowsAgeStandsAsItWasWhenTheRowWasSetUp) {
    POPUP_GuildUserTypeChange::OpenPopup(eGuildUserType::SubMaster, Recorder());
    const Ref<POPUP_GuildUserTypeChange> popup = Current<POPUP_GuildUserTypeChange>();
    ASSERT_TRUE(popup);
    const Ref<UIPopupGuildMasterChangeListContent> row =
        popup->m_JoinRequestUserListScrollview->GetItem(0)->ItemComponent<UIPopupGuildMasterChangeListContent>();
    const DateTime set_up = HalvTime::REAL_TIME();
    // Sets the row up by hand with a last login 40 seconds ago, so the expected age is known
    // exactly.
    row->Setup(1, 1, 10, "Ana", set_up.AddSeconds(-40));
    const std::string shown = row->m_LastConnect->Label()->Text();
    EXPECT_EQ(shown, GlobalData::GetLocalizeText("COMMON_LastConnectTime", HalvTime::ParserBySec(40)));
    // After more than two seconds a running age would read at least 42 seconds, so an unchanged
    // text shows that it stands still.
    PumpUntil([&] { return HalvTime::REAL_TIME() > set_up.AddSeconds(2.2); });
    EXPECT_EQ(row->m_LastConnect->Label()->Text(), shown);
}

// The stand-in allows two vice-masters: the first appointment is made, the second comes back refused.
TEST_F(GuildManagementPopupsTest, AnAppointmentIsConfirmedMadeAndRefusedAtTheLimit) {
    // Goes through one confirmed appointment and returns when the callback has answered and no
    // popup is left. Recorder() clears result_ each time, so the second call cannot end its wait
    // on the first one's answer.
    const auto appoint = [this](const std::string& nickname) {
        POPUP_GuildUserTypeChange::OpenPopup(eGuildUserType::SubMaster, Recorder());
        const Ref<POPUP_GuildUserTypeChange> popup = Current<POPUP_GuildUserTypeChange>();
        popup->OnChange(Member(nickname)->account_idx);
        Settle();
        EXPECT_EQ(TopPopup(), "POPUP_FriendManager");
        EXPECT_TRUE(PopupShows("Appoint this player as a vice-master?"));
        Press("Yes");
        PumpUntil([this] { return result_.button != -2; });
        Settle();
        EXPECT_EQ(TopPopup(), "");
    };

    // Declining comes first: "No" leads back to the list and sends nothing.
    POPUP_GuildUserTypeChange::OpenPopup(eGuildUserType::SubMaster, Recorder());
    Ref<POPUP_GuildUserTypeChange> popup = Current<POPUP_GuildUserTypeChange>();
    popup->OnChange(Member("Corwin")->account_idx);
    Settle();
    Press("No");
    EXPECT_EQ(TopPopup(), "POPUP_GuildUserTypeChange");
    EXPECT_EQ(Sent("C2G_GuildUserTypeChange"), 0);
    popup->Close();
    Settle();

    appoint("Corwin");
    EXPECT_EQ(result_.button, kYes);
    EXPECT_EQ(Toast(), "[pre]Corwin[/pre] is now a vice-master.") << "the nickname is shown as typed";
    EXPECT_EQ(Member("Corwin")->guild_user_type, eGuildUserType::SubMaster);

    appoint("Brannoc");
    EXPECT_EQ(result_.button, 2);
    EXPECT_EQ(result_.params.AtOr(0).TryGet<eGuildResult>(), eGuildResult::UserTypeLimit);
    EXPECT_EQ(Member("Brannoc")->guild_user_type, eGuildUserType::Normal);
    // The refused appointment reached the server too; the declined one is not among the two.
    EXPECT_EQ(Sent("C2G_GuildUserTypeChange"), 2);
}

}  // namespace
}  // namespace zqd
