/*
 * Checks what UserManager does when the player sends a gift, asks for a friend, deletes one,
 * blocks a name, challenges someone or opens a player's menu. The first fixture fills the player's
 * state by hand and looks mostly at actions that are refused, reading the alarm text, the top
 * popup and what the callback heard. The online fixture then takes a request, a gift and a
 * deletion through real replies, with the popup confirmed in between. A callback that hears null
 * and one that is not called at all are different outcomes, and the tests tell them apart.
 */
#include <gmock/gmock.h>

#include "net/packets/account_login.h"
#include "net/packets/social.h"
#include "player/player_data.h"
#include "player/player_friend_data.h"
#include "screens/chat/popup_chat_block_user.h"
#include "shell/chatting_manager.h"
#include "shell/user_manager.h"
#include "system/halv_time.h"
#include "system/localize_text.h"
#include "tests/support/game/online_test.h"
#include "tests/support/game/shell_test.h"
#include "tests/support/player/sample_records.h"
#include "ui/alarm_manager.h"
#include "ui/framework/popup_manager.h"
#include "ui/tooltips/tooltip.h"
#include "ui/tooltips/tooltip_manager.h"

namespace zqd {
namespace {

using testing::HasSubstr;

// Two friends, one of whom may have a gift now; a gift waits a day.
class UserManagerTest : public ShellTest {
protected:
    UserManagerTest() {
        LoadPlainPage();
        // These limits decide the tests below: two friends out of three leave room for one more,
        // 1440 minutes make the wait one day, and the single deletion allowed per day is spent by
        // the count set further down.
        const auto login = RecordOf<G2C_AccountLoginAck>(R"({"nick_name": "Ashenvow",
            "friend_config": {"ingame_friend_max": 3, "send_bp_timeout_minutes": 1440, "daily_delete_max": 1,
                              "flags": "PvPFriendOnly"}})");
        PlayerData::Instance().SetupFromLogin(*login);
        PlayerFriendData::Instance().SetupFromLogin(*login);
        G2C_FriendInGameListGetAck list;
        list.friend_config = login->friend_config;
        list.today_delete_count = 1;
        // The last deletion is dated now, so that the count of 1 belongs to today.
        list.today_last_deleted_time = HalvTime::REAL_TIME();
        // Mirelle's last gift lies two days back, 2880 minutes against a wait of 1440. The tests
        // rely on the order too: Tamsin is read at index 1.
        list.updated_friend_list = RecordsOf<CS_Friend>({
            R"({"friend_idx": 5, "nickname": "Mirelle", "is_online": true, "last_send_bp_time": "now-2d"})",
            R"({"friend_idx": 6, "nickname": "Tamsin"})",
        });
        PlayerFriendData::Instance().UpdateList_InGame(list);
    }

    // Records what each action hands back: "null" or the reply's type.
    UserManager::Callback Recorder() {
        // Any packet at all is noted as "reply". An action that does not call back leaves no
        // entry, which is how silence differs from "null".
        return Bind(&listener_, [this](const VRL::Packet* reply) { heard_.Add(reply ? "reply" : "null"); });
    }

    Trackable listener_;
    List<std::string> heard_;
};

// A gift whose wait ends exactly now may not go yet; a moment later it may.
TEST_F(UserManagerTest, AGiftWaitsUntilItsTimeHasWhollyPassed) {
    const Shared<CS_Friend> tamsin = PlayerFriendData::Instance().InGameList()[1];
    tamsin->last_send_bp_time = HalvTime::REAL_TIME() - TimeSpan::FromMinutes(1440);
    // The last gift plus 1440 minutes is exactly now, and the wait counts as over only once now
    // lies beyond that moment. The next time set is 1441 minutes back, one minute past it.
    EXPECT_FALSE(UserManager::IsSendBPEnabled(*tamsin));
    UserManager::Instance().SendBP(tamsin, Recorder());
    tamsin->last_send_bp_time = HalvTime::REAL_TIME() - TimeSpan::FromMinutes(1441);
    EXPECT_TRUE(UserManager::IsSendBPEnabled(*tamsin));
    // One entry, from the refused gift; IsSendBPEnabled only answers and calls nobody back.
    EXPECT_THAT(heard_, testing::ElementsAre("null"));
}

// Each of these stops before anything is sent, and the caller hears null.
TEST_F(UserManagerTest, ActionsThatStopBeforeSendingAnswerNull) {
    UserManager& users = UserManager::Instance();
    // Index 9 is not on the list, which holds 5 and 6, so a gift to this player stops at once. The
    // next call takes the other way in, by a name that is not listed.
    const auto stranger = RecordOf<CS_FriendRecommend>(R"({"friend_idx": 9, "nickname": "Selka"})");
    users.SendBP(stranger, Recorder());
    users.SendBP("Nobody", Recorder());
    users.DeleteFriend("Mirelle", Recorder());
    // Both the day's limit and the count used are 1 here, and the alarm has to carry that number.
    EXPECT_THAT(AlarmManager::Instance().ShownText(), HasSubstr("1"));
    EXPECT_THAT(heard_, testing::ElementsAre("null", "null", "null"));
    // A permitted deletion first opens a popup to confirm it; a refused one must not get that far.
    EXPECT_EQ(TopPopup(), "") << "the day's deletions are used up";
}

TEST_F(UserManagerTest, ANameOnTheListOrAFullListSendsNoRequestAndTellsTheCallerNothing) {
    // Mirelle is already a friend, so neither a popup nor a callback follows.
    UserManager::Instance().RequestFriend("Mirelle", Recorder());
    Settle();
    EXPECT_TRUE(heard_.IsEmpty());
    EXPECT_EQ(TopPopup(), "");

    G2C_FriendInGameListGetAck more;
    // Hale joins the two friends already there, and 2 + 1 reaches the limit of 3.
    more.updated_friend_list = RecordsOf<CS_Friend>({R"({"friend_idx": 7, "nickname": "Hale"})"});
    // The update carries a configuration of its own, so the present one is handed back to keep the
    // limit in force.
    more.friend_config = PlayerFriendData::Instance().FriendConfig();
    PlayerFriendData::Instance().UpdateList_InGame(more);
    UserManager::Instance().RequestFriend("Selka", Recorder());
    EXPECT_THAT(AlarmManager::Instance().ShownText(), HasSubstr("full"));
    EXPECT_TRUE(heard_.IsEmpty());
}

TEST_F(UserManagerTest, ABlockListAtItsLimitRefusesAnotherName) {
    ChattingManager& chat = ChattingManager::Instance();
    chat.Init();
    // Read from the configuration, so the test follows the limit if it changes.
    const int most = chat.ChattingConfig()->block_user_max;
    for (int i = 0; i < most; ++i) {
        // Results of successful blocks are fed in directly. The names differ, Pest0, Pest1 and so
        // on, so that each one takes up a place.
        chat.UpdateBlockUser(eChatBlockUserResult::BlockSuccess, eChatBlockUserCommand::Block, Format("Pest{0}", i),
                             true);
    }
    UserManager::Instance().AddBlock("Another", Recorder());
    EXPECT_THAT(AlarmManager::Instance().ShownText(), HasSubstr("Another"));
    // A name already blocked ends in null as well. The alarm for "Another" is read before this
    // call, which could put up a text of its own.
    UserManager::Instance().AddBlock("Pest0", Recorder());
    EXPECT_THAT(heard_, testing::ElementsAre("null", "null"));
}

// The list of blocked players says so when it holds nobody, and only then.
TEST_F(UserManagerTest, TheBlockListSaysWhenNobodyIsBlocked) {
    ChattingManager& chat = ChattingManager::Instance();
    chat.Init();
    // Opens the popup afresh for each reading and closes it again, so the second reading cannot
    // come from a popup built before the block.
    const auto empty_text_alpha = [] {
        POPUP_ChatBlockUser::OpenPopup();
        Settle();
        const Ref<POPUP_ChatBlockUser> popup = As<POPUP_ChatBlockUser>(PopupManager::Instance().CurrentPopup());
        // -1 is neither of the values expected below, so a popup that failed to open fails both
        // checks.
        const float alpha = popup ? popup->m_EmptyText->Alpha() : -1;
        PopupManager::Instance().CloseAll();
        Settle();
        return alpha;
    };
    EXPECT_EQ(empty_text_alpha(), 1);
    chat.UpdateBlockUser(eChatBlockUserResult::BlockSuccess, eChatBlockUserCommand::Block, "Pest", true);
    EXPECT_EQ(empty_text_alpha(), 0);
}

TEST_F(UserManagerTest, AChallengeAndTheMenuStayShutWhereTheRulesSaySo) {
    // The fixture's configuration carries the PvPFriendOnly flag, and Selka is not on the list;
    // Mirelle, challenged next, is both a friend and online.
    UserManager::Instance().DoPvP("Selka");
    Settle();
    EXPECT_EQ(TopPopup(), "") << "only friends may be challenged";
    UserManager::Instance().DoPvP("Mirelle");
    Settle();
    EXPECT_EQ(TopPopup(), "POPUP_Message");
    PressBack();

    // Neither the player's own name nor an empty one gets a menu.
    UserManager::Instance().ShowTooltip("Ashenvow", TooltipFriendProperty::eButtonManageType::Default);
    UserManager::Instance().ShowTooltip("", TooltipFriendProperty::eButtonManageType::Default);
    Settle();
    EXPECT_FALSE(TooltipManager::Instance().PrimaryHost()->IsShown());
}

class UserManagerOnlineTest : public OnlineTest {};

// The veteran's friends and requests come from the sample; a search, a request, a gift and a deletion change them.
TEST_F(UserManagerOnlineTest, ARequestByNameAGiftAndADeletionReachTheServer) {
    LogIn("veteran");
    List<std::string> heard;
    const auto recorder = Bind(&listener_, [&](const VRL::Packet* reply) {
        // A null reply fails each cast in turn and ends as "null", as would a packet of a type not
        // named here.
        heard.Add(dynamic_cast<const G2C_FriendRequestAck*>(reply)  ? "request"
                  : dynamic_cast<const G2C_FriendSendBPAck*>(reply) ? "gift"
                  : dynamic_cast<const G2C_FriendDeleteAck*>(reply) ? "delete"
                  : dynamic_cast<const G2C_FriendSearchAck*>(reply) ? "search"
                                                                    : "null");
    });
    // The friends are fetched explicitly before the list is read.
    Ask<G2C_FriendInGameListGetAck>(C2G_FriendInGameListGet());
    PlayerFriendData& friends = PlayerFriendData::Instance();
    ASSERT_EQ(friends.InGameList().Count(), 5);

    // A request by name starts with a search. Nobody has this name, so the caller hears the
    // search's reply and no request follows.
    UserManager::Instance().RequestFriend("Nobody Here", recorder);
    PumpUntil([&] { return !heard.IsEmpty(); });
    EXPECT_THAT(AlarmManager::Instance().ShownText(), HasSubstr("Nobody Here"));

    UserManager::Instance().RequestFriend("Selka", recorder);
    PumpUntil([] { return TopPopup() == "POPUP_FriendManager"; });
    Press("Yes");
    // Two entries and not three: when the search finds the player, the caller hears only the reply
    // to the request itself.
    PumpUntil([&] { return heard.Count() == 2; });
    EXPECT_THAT(AlarmManager::Instance().ShownText(), HasSubstr("Selka"));

    const Shared<CS_Friend> mirelle = friends.InGameList()[0];
    ASSERT_EQ(mirelle->nickname, "Mirelle");
    UserManager::Instance().SendBP(mirelle, recorder);
    PumpUntil([&] { return heard.Count() == 3; });
    // Read again from the list rather than from the pointer held above, so that it reflects the
    // state after the reply.
    EXPECT_FALSE(UserManager::IsSendBPEnabled(*friends.InGameList()[0]));

    // The explicit type picks the overload that takes a friend's index over the one that takes a
    // name.
    UserManager::Instance().DeleteFriend(int64_t{504}, recorder);
    PumpUntil([] { return TopPopup() == "POPUP_FriendManager"; });
    Press("Yes");
    PumpUntil([&] { return heard.Count() == 4; });
    EXPECT_THAT(heard, testing::ElementsAre("search", "request", "gift", "delete"));
    EXPECT_EQ(friends.InGameList().Count(), 4);
    EXPECT_EQ(friends.InGameTodayDeleteCount(), 1);

    // A second login and a fresh fetch show that the four friends come from the server and not
    // from the list held so far.
    LogIn("veteran");
    Ask<G2C_FriendInGameListGetAck>(C2G_FriendInGameListGet());
    EXPECT_EQ(PlayerFriendData::Instance().InGameList().Count(), 4) << "the deletion stays";
}

}  // namespace
}  // namespace zqd
