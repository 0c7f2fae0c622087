// The stand-in's answers to the game modes' entry requests, asked over real sockets.

#include "base/parse.h"
#include "net/packets/arena_lab.h"
#include "net/packets/guild.h"
#include "net/packets/guild_battle.h"
#include "net/packets/purchase.h"
#include "net/packets/raid.h"
#include "net/packets/raid_room.h"
#include "net/packets/soul_tower.h"
#include "player/player_data.h"
#include "player/player_raid_data.h"
#include "tests/support/game/online_test.h"

namespace zqd {
namespace {

using testing::ElementsAre;
using testing::Pair;

class GameModeRepliesTest : public OnlineTest {
protected:
    // Each test starts with a session of the default account, whose guild, tower progress and ban
    // votes the expectations rely on.
    GameModeRepliesTest() { LogIn(); }
};

TEST_F(GameModeRepliesTest, ARewardedVideoPaysOnceAViewUntilTheDailyCountIsUsedUp) {
    // The balance is read first, so the later check measures only what the views paid, whatever
    // the account started with.
    const int gems = PlayerData::Instance().GetPoint(ePOINT_TYPE::Gem);
    // The unit id is a parameter so that a view can name a different video from the one that was
    // prepared.
    const auto view = [&](int64_t key, const std::string& unit) {
        C2G_AdRewardExecute execute;
        execute.ad_idn = 1;
        execute.ad_type = eAdType::AdMob;
        execute.ad_key = key;
        execute.ad_unit_id = unit;
        return Ask<G2C_AdRewardExecuteAck>(execute).result;
    };
    const auto prepare = [&](int64_t key) {
        C2G_AdRewardPrepare request;
        request.ad_idn = 1;
        request.ad_type = eAdType::AdMob;
        request.ad_key = key;
        return Ask<G2C_AdRewardPrepareAck>(request);
    };

    // Key 1 has not been prepared yet, so the view is refused; the same key works in the loop once
    // it has been.
    EXPECT_EQ(view(1, "sample-video"), eAdRewardResult::InvalidPrepare);
    // Keys 1 and 3 are viewed with the unit id that their own prepare reply gave and succeed. Key
    // 2 is prepared just as well but names another video, so it is refused and pays nothing.
    for (int64_t key = 1; key <= 3; ++key) {
        const auto prepared = prepare(key);
        ASSERT_EQ(prepared.result, eAdRewardResult::Success);
        EXPECT_EQ(view(key, key == 2 ? "another-video" : prepared.ad_unit_id),
                  key == 2 ? eAdRewardResult::InvalidAdUnitId : eAdRewardResult::Success);
    }
    // The 10 gems come from the two successful views, 1 and 3.
    EXPECT_EQ(PlayerData::Instance().GetPoint(ePOINT_TYPE::Gem), gems + 10);
    EXPECT_EQ(prepare(4).result, eAdRewardResult::Success);
    EXPECT_EQ(view(4, "sample-video"), eAdRewardResult::Success);
    // The daily count is enforced when preparing, before a video would play. Keys 1, 3 and 4 have
    // been viewed successfully by now, so key 5 is turned away.
    EXPECT_EQ(prepare(5).result, eAdRewardResult::ViewCountMax);

    standin_.Command("clock +1d");
    EXPECT_EQ(prepare(6).result, eAdRewardResult::Success);
}

TEST_F(GameModeRepliesTest, ARoomThatAnotherPlayerOpenedTakesThePlayerIn) {
    // The command opens a room for raid 4 and answers with its key as text.
    const int64_t raid_key = Parse<int64_t>(standin_.Command("room 4"));
    // The game server hands the player its own way into the room that the list shows.
    C2G_RaidRoomEnter select;
    select.raid_idn = 4;
    select.raid_key = raid_key;
    select.enter_type = eRAID_ROOM_ENTER_TYPE::Select;
    const auto handed = Ask<G2C_RaidRoomEnterAck>(select);
    ASSERT_TRUE(handed.raid_room_connection);

    PlayerRaidData& raids = PlayerRaidData::Instance();
    // An optional tells "no answer yet" from the success code 0, so the pump waits for the
    // callback itself. The callback writes to this local, which therefore has to outlive the wait.
    std::optional<int> code;
    raids.DoRoomConnect(*handed.raid_room_connection, 1, Bind(&listener_, [&](bool, int result) { code = result; }));
    PumpUntil([&] { return code.has_value(); });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(raids.RaidKey(), raid_key);
    // Both players are in the list, the one who opened the room first, and the count is asserted
    // because the next line indexes it. Since the room has an owner already, the player who joins
    // is not its leader.
    ASSERT_EQ(raids.RoomData()->raid_player_list.Count(), 2);
    EXPECT_EQ(raids.RoomData()->raid_player_list[0]->user_nickname, "Brannoc");
    EXPECT_FALSE(raids.IsLeader());
}

TEST_F(GameModeRepliesTest, BanVotesAreCastWithdrawnAndMovedWithinTheRound) {
    // Passing 0 for either card leaves that half of the request out: (0, 5) only casts, (5, 0)
    // only withdraws and (9, 6) moves a vote. The changes come back as pairs of card and new
    // count, in the order of the reply.
    const auto vote = [&](int cancel, int ban) {
        C2G_ArenaLabBanCardVote request;
        request.season_idx = 3;
        request.round_idx = 2;
        request.cancel_ban_card_idn = cancel;
        request.ban_card_idn = ban;
        const auto reply = Ask<G2C_ArenaLabBanCardVoteAck>(request);
        std::vector<std::pair<int, int>> changes;
        for (const auto& change : reply.vote_card_list) changes.emplace_back(change->card_idn, change->vote_count);
        return std::pair(reply.result, changes);
    };

    // The account already holds a vote for card 9, as the later move shows. Adding 5 uses up the
    // allowance, so 6 is refused, and withdrawing 6 fails because that vote was never taken.
    // Moving 9 to 6 is allowed since the total stays the same, and the withdrawn card is listed
    // before the new one.
    EXPECT_EQ(vote(0, 5), std::pair(eArenaLabResultType::Success, std::vector{std::pair(5, 1)}));
    EXPECT_EQ(vote(0, 6).first, eArenaLabResultType::BanVoteMax);
    EXPECT_EQ(vote(6, 0).first, eArenaLabResultType::InvalidPlayData);
    EXPECT_EQ(vote(9, 6).second, (std::vector{std::pair(9, 0), std::pair(6, 1)}));
    EXPECT_EQ(vote(5, 0).second, (std::vector{std::pair(5, 0)}));

    C2G_ArenaLabDataGet data;
    data.req_flags = eArenaLabDataReqFlag::ReqBanVoteData;
    data.season_idx = 3;
    data.round_idx = 2;
    // Reading the votes back checks what is stored and not just the replies: 9 was moved to 6 and
    // 5 was withdrawn, which leaves 6 alone.
    const auto held = Ask<G2C_ArenaLabDataGetAck>(data);
    EXPECT_EQ(held.res_flags, eArenaLabDataResFlag::ResetBanVoteData);
    ASSERT_EQ(held.ban_vote_list->Count(), 1);
    EXPECT_EQ((*held.ban_vote_list)[0]->ban_card_idn, 6);

    // One vote is free again at this point, so the refusal can only come from the round having
    // ended.
    standin_.Command("clock +5d");
    EXPECT_EQ(vote(0, 7).first, eArenaLabResultType::RoundClosed);
}

TEST_F(GameModeRepliesTest, TheSecondTowerSendsWhatWasAskedAndStartsAnOpenFloor) {
    C2G_SoulTower_2_InfoGet info;
    // The config is deliberately not asked for, so it has to stay null while the two requested
    // parts are filled. Both parts carry the first tower's last floor and must agree on it.
    info.request_flags = eSoulTower_RequestFlag::PlayData_2 | eSoulTower_RequestFlag::PortalData;
    const auto tower = Ask<G2C_SoulTower_2_InfoGetAck>(info);
    EXPECT_EQ(tower.config, nullptr);
    ASSERT_NE(tower.play_2_data, nullptr);
    EXPECT_EQ(tower.play_2_data->tower_1_last_floor, 12);
    EXPECT_EQ(tower.portal_data->tower_1_last_floor, 12);

    C2G_SoulTower_2_BattleStart start;
    start.floor = 1;
    start.deck_card_idns = {1, 3, 5};
    const auto started = Ask<G2C_SoulTower_2_BattleStartAck>(start);
    EXPECT_EQ(started.result, eSoulTower2StartResult::Success);
    EXPECT_FALSE(started.monster_card_list->IsEmpty());

    // The request keeps the floor and deck that have just been accepted. The only change is a
    // friend supporter without saying which friend, so the refusal concerns the supporter.
    start.support_select = MakeShared<CS_SupportSelectData>();
    start.support_select->supporter_type = eSUPPORTER_TYPE::Friend;
    EXPECT_EQ(Ask<G2C_SoulTower_2_BattleStartAck>(start).result, eSoulTower2StartResult::FriendNotFound);
}

TEST_F(GameModeRepliesTest, TheGuildKnowsThePlayerAndHandsOutACrackBossTicket) {
    const auto guild = Ask<G2C_GuildInfoGetAck>(C2G_GuildInfoGet());
    EXPECT_EQ(guild.result, eGuildResult::Success);
    EXPECT_TRUE(guild.user_list->Exists([](const auto& member) {
        return member->account_idx == PlayerData::Instance().AccountPlayerIdx() &&
               member->IsUserType(eGuildUserType::SubMaster);
    }));

    C2G_GuildCrackBossEnterInfoGet enter;
    // The same request is sent for two raids: 4 has expired, 5 is open and yields the connection.
    enter.raid_idn = 4;
    EXPECT_EQ(Ask<G2C_GuildCrackBossEnterInfoGetAck>(enter).result, eGuildCrackBossEnterResult::ExpiredRaid);
    enter.raid_idn = 5;
    const auto ticket = Ask<G2C_GuildCrackBossEnterInfoGetAck>(enter);
    ASSERT_EQ(ticket.result, eGuildCrackBossEnterResult::Success);
    EXPECT_EQ(ticket.connection_info->port, standin_.Ports().content);
}

TEST_F(GameModeRepliesTest, AnAccountWithoutAGuildIsToldSo) {
    // This replaces the session that the fixture's constructor opened with the default account.
    LogIn("newcomer");
    EXPECT_EQ(Ask<G2C_GuildInfoGetAck>(C2G_GuildInfoGet()).result, eGuildResult::IsNotMember);
    C2G_GuildCrackBossEnterInfoGet enter;
    // Raid 5 is the one that gives a guild member a ticket, so the refusal here is due to the
    // missing guild and not to an expired raid.
    enter.raid_idn = 5;
    EXPECT_EQ(Ask<G2C_GuildCrackBossEnterInfoGetAck>(enter).result, eGuildCrackBossEnterResult::NotFoundGuild);
}

}  // namespace
}  // namespace zqd
