/*
 * Drives the state of friends, guild and rankings with server records written as JSON, then reads
 * the lists and flags back. The friend tests begin with a login, because the limits come with its
 * answer and the account decides which sent requests are kept. Many later records are merged into
 * what is held, so the order of the calls is part of what a test checks. The server time is moved,
 * or passed in, where a rule depends on a date or a time-out.
 */
#include "net/packets/account_login.h"
#include "net/packets/guild.h"
#include "net/packets/item.h"
#include "net/packets/mission.h"
#include "net/packets/pvp.h"
#include "net/packets/social.h"
#include "player/player_friend_data.h"
#include "player/player_guild_data.h"
#include "player/player_hall_of_fame_data.h"
#include "system/global_data.h"
#include "system/save/save_data.h"
#include "tests/support/player/sample_records.h"
#include "tests/support/system/game_test.h"

namespace zqd {
namespace {

using testing::ElementsAre;

// Starts a test logged in as account 7, with room for two friends, one deletion a day and a
// support time-out of 60 minutes.
class FriendStateTest : public GameTest {
protected:
    FriendStateTest() { LogIn(7); }

    void LogIn(int64_t player_idx) {
        const auto login = RecordOf<G2C_AccountLoginAck>(
            R"({"friend_config": {"ingame_friend_max": 2, "daily_delete_max": 1, "friend_support_timeout_minutes": 60}})");
        login->player_idx = player_idx;
        friends_.SetupFromLogin(*login);
    }

    // Member initialisers run before the constructor's body, so LogIn can already use this
    // reference there.
    PlayerFriendData& friends_ = PlayerFriendData::Instance();
};

TEST_F(FriendStateTest, FriendsMergeAndDeletionsCountByDay) {
    friends_.UpdateList_InGame(*RecordOf<G2C_FriendInGameListGetAck>(
        R"({"updated_friend_list": [{"friend_idx": 1}, {"friend_idx": 2}, {"friend_idx": 3}]})"));
    friends_.UpdateList_InGame(*RecordOf<G2C_FriendInGameListGetAck>(
        R"({"updated_friend_list": [{"friend_idx": 2, "removed": true}, {"friend_idx": 1}]})"));
    // Friend 2 is removed, and friend 1, sent again, moves to the end: 1, 2, 3 becomes 3, 1.
    EXPECT_THAT(FieldsOf(friends_.InGameList(), &CS_Friend::friend_idx), ElementsAre(3, 1));
    EXPECT_TRUE(friends_.IsInGameFriendsFull());

    friends_.UpdateFriendSupportCardList(RecordsOf<CS_SupportFriendCardData>({R"({"friend_idx": 3})"}));
    // One deletion reaches the daily limit of 1, and the friend's support card goes with the
    // friend.
    friends_.DeleteInGame(3, 1, kStart);
    EXPECT_TRUE(friends_.FriendSupportCardList().IsEmpty());
    EXPECT_FALSE(friends_.IsAllowDeleteToday());
    // The new date alone brings the count back to 0; no further record has to arrive.
    SetServerTime({2030, 5, 16});
    EXPECT_TRUE(friends_.IsAllowDeleteToday());
    EXPECT_EQ(friends_.InGameTodayDeleteCount(), 0);
}

// A recommended player who asks, or becomes a friend, is no longer offered a request.
TEST_F(FriendStateTest, ARecommendedPlayerWhoAsksOrBecomesAFriendIsNotOfferedAgain) {
    const auto offered = [&] {
        List<int64_t> idxs;
        for (const auto& player : friends_.RecommendList())
            if (player->enable_request) idxs.Add(player->friend_idx);
        return idxs;
    };
    const auto recommend = [&] {
        friends_.UpdateList_Recommend(*RecordOf<G2C_FriendRecommendListGetAck>(
            R"({"recommend_list": [{"friend_idx": 4, "enable_request": true}, {"friend_idx": 5, "enable_request": true},
                                   {"friend_idx": 6, "enable_request": true}]})"));
    };
    recommend();
    friends_.UpdateList_WaitAccept(
        *RecordOf<G2C_FriendWaitAcceptListGetAck>(R"({"wait_accept_list": [{"friend_idx": 5}]})"));
    EXPECT_THAT(offered(), ElementsAre(4, 6)) << "asked by 5";
    friends_.AddInGameFriend(RecordOf<CS_Friend>(R"({"friend_idx": 6})"));
    EXPECT_THAT(offered(), ElementsAre(4)) << "befriended 6";
    friends_.UpdateList_InGame(
        *RecordOf<G2C_FriendInGameListGetAck>(R"({"updated_friend_list": [{"friend_idx": 4}]})"));
    EXPECT_THAT(offered(), ElementsAre()) << "4 is a friend by the list";
    // This list again says true for 4, 5 and 6, so the flags must be cleared from the friends and
    // waiting requests already held.
    recommend();
    EXPECT_THAT(offered(), ElementsAre()) << "a later list offers none of them";
}

TEST_F(FriendStateTest, ASupportCardRestsAfterUse) {
    friends_.UpdateFriendSupportCardList(RecordsOf<CS_SupportFriendCardData>({R"({"friend_idx": 3})"}));
    const auto card = friends_.FriendSupportCardList().First();
    // The time-out of 60 minutes less the decrease of 10 leaves a rest of 50, and the moment at 50
    // minutes already counts as ready.
    friends_.UpdateFriendship(RecordOf<CS_FriendshipUpdateData>(
        R"({"friend_idx": 3, "last_supported_time": "now", "decrease_minutes_supported_time": 10})"));
    EXPECT_FALSE(friends_.IsSupportEnable(*card, kStart.AddMinutes(49.9)));
    EXPECT_TRUE(friends_.IsSupportEnable(*card, kStart.AddMinutes(50)));
}

TEST_F(FriendStateTest, SentRequestsBelongToOneAccountAndWorld) {
    friends_.AddRequestFriend(5);
    LogIn(7);
    EXPECT_TRUE(friends_.IsExistRequestFriend(5));
    LogIn(8);
    EXPECT_FALSE(friends_.IsExistRequestFriend(5));
    friends_.AddRequestFriend(5);
    // The account stays 8, so it is the changed world that drops the request at the next login.
    SaveData::Instance().ThisWorldIDN = 2;
    LogIn(8);
    EXPECT_FALSE(friends_.IsExistRequestFriend(5));
}

TEST_F(FriendStateTest, BlockedPlayersArePagedNewestFirst) {
    // Of 5 blocked players, at 2 to a page, 3 are held here. The pages come from the total, 5 / 2
    // rounded up to 3; page 1 has accounts 2 and 3, and page 2 just account 1.
    friends_.UpdatePvPBlockUser(5, 2,
                                RecordsOf<CS_PvPBlockUser>({R"({"account_idx": 1, "block_time": "now-3h"})",
                                                            R"({"account_idx": 2, "block_time": "now-1h"})",
                                                            R"({"account_idx": 3, "block_time": "now-2h"})"}));
    EXPECT_EQ(friends_.PvPBlockTotalPage(), 3);
    EXPECT_THAT(FieldsOf(*friends_.GetPvPBlockUserPage(1), &CS_PvPBlockUser::account_idx), ElementsAre(2, 3));
    EXPECT_EQ(friends_.GetPvPBlockUserPage(2)->Count(), 1);
    // Pages count from 1. Page 3 exists by the total, but no player is held for it. INT32_MAX
    // guards the row arithmetic, since doubling it does not fit an int.
    for (const int page : {0, 3, INT32_MAX}) EXPECT_FALSE(friends_.GetPvPBlockUserPage(page));
    // Account 9 is not held, yet it comes off the total too: 5 - 2 = 3. With account 1 gone, the
    // oldest block held is that of account 3, two hours ago.
    friends_.UnblockPvPBlockUser(false, ShareList<int64_t>({1, 9}));
    EXPECT_EQ(friends_.PvPBlockTotalCount(), 3);
    EXPECT_EQ(friends_.GetPvPBlockUserLastBlockTime(), kStart.AddHours(-2));
}

class GuildStateTest : public GameTest {
protected:
    PlayerGuildData& guild_ = PlayerGuildData::Instance();
};

TEST_F(GuildStateTest, MembersMergeByAccountAndApplicantsJoinThem) {
    guild_.UpdateGuildMemberList(RecordsOf<CS_Guild_User>(
        {R"({"account_idx": 1, "guild_user_type": "Master"})", R"({"account_idx": 2, "guild_user_type": "Normal"})"}));
    // A list that names just account 2 leaves account 1 alone, and the type Ban takes 2 out of the
    // members.
    guild_.UpdateGuildMemberList(RecordsOf<CS_Guild_User>({R"({"account_idx": 2, "guild_user_type": "Ban"})"}));
    guild_.UpdateGuildData(RecordOf<CS_GuildData>(R"({"master_nickname": "Alder"})"), nullptr);
    guild_.UpdateGuildWaitUser(RecordsOf<CS_Guild_Wait_User>({R"({"account_idx": 3, "nickname": "Birch"})"}));
    EXPECT_TRUE(guild_.HasFlag(eGuildHasFlag::HasJoinWaitUsers));
    // The applicant joins the members first and is then made master. The move empties the waiting
    // list, which clears its flag; the change of master also updates the guild's nickname field
    // and turns the old master into Normal.
    guild_.ChangeWaitUserToMemberUser(3);
    guild_.ChangeGuildMaster(3);
    EXPECT_EQ(guild_.GuildData()->master_nickname, "Birch");
    EXPECT_FALSE(guild_.HasFlag(eGuildHasFlag::HasJoinWaitUsers));
    EXPECT_THAT(FieldsOf(guild_.GuildMemberList(), &CS_Guild_User::account_idx), ElementsAre(1, 3));
    EXPECT_THAT(FieldsOf(guild_.GuildMemberList(), &CS_Guild_User::guild_user_type),
                ElementsAre(eGuildUserType::Normal, eGuildUserType::Master));
}

TEST_F(GuildStateTest, TheAnswerToAnApplicationCorrectsTheLists) {
    guild_.UpdateRecommendGuildList(RecordsOf<CS_GuildListData>({R"({"guild_idx": 1})"}));
    guild_.UpdateLastSearchGuildList(RecordsOf<CS_GuildListData>({R"({"guild_idx": 2})"}));
    // A refusal keeps the guild in the recommended list but marks it LimitJoin; a deleted guild,
    // further down, is taken out of the lists.
    guild_.UpdateJoinRequest(1, {}, eGuildResult::CannotJoinRequest);
    guild_.UpdateJoinRequest(2, eGuildJoinType::AcceptJoin, eGuildResult::Success);
    EXPECT_EQ(guild_.GuildRecommendList().First()->join_type, eGuildJoinType::LimitJoin);
    EXPECT_EQ(guild_.JoinRequestList().First()->join_type, eGuildJoinType::AcceptJoin);
    guild_.UpdateJoinRequest(2, {}, eGuildResult::IsDeleted);
    EXPECT_FALSE(guild_.IsExistJoinRequestGuild(2));
    EXPECT_TRUE(guild_.LastSearchGuildList().IsEmpty());
}

TEST_F(GuildStateTest, EmblemTextsReadWhateverTheyHold) {
    const auto read = [](const std::string& text) {
        // Filled with -1 so that a value the parser left unset would show; absent ones must come
        // back as 0.
        auto values = List<int>::Filled(5, -1);
        PlayerGuildData::ParseGuildEmblem(text, values[0], values[1], values[2], values[3], values[4]);
        return values;
    };
    EXPECT_THAT(read(PlayerGuildData::CreateGuildEmblem2String(3, 2, 5, 1, 7)), ElementsAre(3, 2, 5, 1, 7));
    // The unknown X is skipped with its 9, the second E wins over the first, and EC without a
    // number reads as 0.
    EXPECT_THAT(read("X_9_E_3_E_4_EC"), ElementsAre(4, 0, 0, 0, 0));
    // Neither x nor a number too large for a 32-bit int stops the reading: both give 0, and BC
    // still yields 2.
    EXPECT_THAT(read("E_x_P_99999999999_BC_2"), ElementsAre(0, 0, 0, 0, 2));
}

TEST_F(GuildStateTest, ALoginTakesLentCardsOutOfTheSavedDecksAndMakesNone) {
    SaveUserData& save = SaveData::Instance();
    save.ArenaDeckUpdate(1, "Arena", {4, 5, 4});
    save.EventDungeonDeckUpdate(1, "Event", {4, 6});
    // Card 4 is lent, and each deck loses it once: 4, 5, 4 becomes 5, 4, so the second 4 stays.
    // The arena count of 1 shows that the login adds no deck.
    guild_.SetupFromLogin(*RecordOf<G2C_AccountLoginAck>(R"({"slot_list": [{"supporter_idn": 1, "card_idn": 4}]})"));
    EXPECT_TRUE(guild_.IsUsingGuildSupport(4));
    EXPECT_EQ(save.ArenaDeckList().Count(), 1);
    EXPECT_THAT(save.GetArenaDeck(1)->card_idns, ElementsAre(5, 4));
    EXPECT_THAT(save.GetEventDungoneDeck(1)->card_idns, ElementsAre(6));
}

// Puts each value of the enum into the pattern and looks the key up among the texts; a missing
// text fails with its key in the message.
template <class Enum>
void ExpectTexts(const char* pattern) {
    for (const Enum value : EnumValues<Enum>()) {
        EXPECT_TRUE(GlobalData::LocalizeTextContain(Format(pattern, value))) << Format(pattern, value);
    }
}

TEST_F(GuildStateTest, EveryResultHasItsText) {
    ExpectTexts<eGuildResult>("GUILD_ERROR_{0}");
    ExpectTexts<ePvPRequestResult>("POPUP_PvPBattle_RequestResult_{0}");
    ExpectTexts<eItemMixExecuteResult>("ITEM_MIX_ERROR_{0}");
}

// A login drops the rankings that start again with a reset, but not the arena lab's, which never does: its first
// page on the next visit adds nothing, and the list held from before shows.
TEST(HallOfFameState, PagesAreHeldOnceAndALoginKeepsTheArenaLab) {
    PlayerHallOfFameData hall;
    const auto page = [] { return ShareList<Shared<CS_HallOfFame_ArenaLabUserInfo>>({nullptr, nullptr}); };
    hall.UpdateArenaLabData(page(), 2);
    hall.UpdateArenaLabData(page(), 4);
    // The second argument is the last row of the page. Row 4 is already held, so the repeated page
    // adds nothing and 2 + 2 rows stay 4.
    hall.UpdateArenaLabData(page(), 4);
    EXPECT_EQ(hall.ArenaLabList()->Count(), 4);
    hall.UpdateArenaData(nullptr, ShareList<Shared<CS_HallOfFame_ArenaUserInfo>>({nullptr}), 1, true);
    hall.SetLastContents(eHallOfFameContents::ArenaLab);
    hall.SetupFromLogin(G2C_AccountLoginAck());
    EXPECT_FALSE(hall.ArenaList());
    EXPECT_EQ(hall.LastArenaRow(), 1);
    EXPECT_EQ(hall.LastContents(), eHallOfFameContents::None);
    hall.UpdateArenaLabData(page(), 2);
    EXPECT_EQ(hall.ArenaLabList()->Count(), 4);
    EXPECT_EQ(hall.LastArenaLabRow(), 4);
}

}  // namespace
}  // namespace zqd
