/*
 * Delivers server replies and notices to the client and checks what their handlers do to the
 * player's state, the popups and the platform calls. Most tests push a packet, written as its name
 * followed by JSON, over the logged-in session. The raid room test hands packets straight to the
 * room connection's handlers instead. Handlers may also forward a packet to listeners registered
 * with the network handler, and two tests check whether and when that happens.
 */
#include "client/network_content.h"
#include "client/platform_games.h"
#include "net/content_server.h"
#include "net/packets/guild.h"
#include "net/packets/raid_room.h"
#include "net/packets/social.h"
#include "player/player_card_data.h"
#include "player/player_data.h"
#include "player/player_equip_data.h"
#include "player/player_friend_data.h"
#include "player/player_mission_data.h"
#include "player/player_raid_data.h"
#include "tests/support/game/online_test.h"
#include "tests/support/player/sample_records.h"

namespace zqd {
namespace {

using testing::ElementsAre;

class RepliesTest : public OnlineTest {
protected:
    // This account belongs to no guild, which the test of the guild reply depends on.
    RepliesTest() { LogIn("newcomer"); }

    // Hands a packet to its handler as the connection would.
    template <class PT>
    static void ReceiveInRoom(std::string_view json) {
        // No room connection has to be open for this. The handler runs within the call, so a test
        // can check the state directly afterwards.
        ContentServer& raid = *NetworkContent::Instance().GetServer(eContentServerFlags::Raid);
        raid.PacketHandlerManager().handle_packet(raid, {.packet = RecordOf<PT>(json)});
    }
    static List<int64_t> Members() {
        return FieldsOf(PlayerRaidData::Instance().RoomData()->raid_player_list, &CS_RaidPlayer::player_idx);
    }
    void TearDown() override {
        EXPECT_THAT(disconnects_, testing::IsEmpty());
        EXPECT_EQ(standin_.TakeErrors(), "");
    }
};

TEST_F(RepliesTest, AnUnknownItemIsMadeByAnUpgradeAndRemovedByASale) {
    // The client has never heard of item -9, so the upgrade reply has to create it before it can
    // record the upgrade value.
    Push(R"(G2C_EquipmentCompositionUpgradeAck {"expand_idn": -9, "equipment_idn": 101, "update_gold": 40,)"
         R"( "updated_upgrade_data": {"upgrade_value": 2}})");
    EXPECT_EQ(PlayerEquipData::Instance().GetExpandUpgradeValue(-9), 2);
    EXPECT_EQ(PlayerData::Instance().GetPoint(ePOINT_TYPE::Gold), 40);

    // Without an expand_idn the sale concerns the stacked items and sets their count to 3. The
    // next one names a single item, which is removed while the stack of the same equipment keeps
    // its 3.
    Push(R"(G2C_EquipmentSellAck {"equipment_idn": 101, "equipment_count": 3})");
    Push(R"(G2C_EquipmentSellAck {"expand_idn": -9, "equipment_idn": 101})");
    EXPECT_FALSE(PlayerEquipData::Instance().FindExpandEquipData(-9));
    EXPECT_EQ(PlayerEquipData::Instance().GetPossessionCount(101), 3);
}

TEST_F(RepliesTest, ARefusedSweepTakesNothing) {
    PlayerData::Instance().SetDungeonSweepTicket(5);
    // A refused reply carries no ticket count. Applying it regardless would overwrite the 5
    // tickets with the field's default.
    Push(R"(G2C_WorldDungeonSweepDirectAck {"result": 2, "dungeon_idn": 1})");
    EXPECT_EQ(PlayerData::Instance().DungeonSweepTicket(), 5);
    Push(R"(G2C_WorldDungeonSweepDirectAck {"dungeon_idn": 1, "update_sweep_ticket_count": 4})");
    EXPECT_EQ(PlayerData::Instance().DungeonSweepTicket(), 4);
}

TEST_F(RepliesTest, ALabMissionLeavesTheQuestMarkAlone) {
    // The mark is set beforehand so that a handler wrongly clearing it would be noticed.
    PlayerMissionData::Instance().SetHasCompleteMission(true);
    Push(R"(G2C_MissionCompleteNotify {"complete_list": [{"mission_base_type": "ArenaLab"}]})");
    EXPECT_TRUE(PlayerMissionData::Instance().HasCompleteMission());
}

TEST_F(RepliesTest, AGuildReplyWithoutAGuildIsStillForwarded) {
    bool was_forwarded = false;
    // With no guild there is nothing for the handler to update, but listeners waiting for the
    // reply must still be told.
    NetworkHandler::Instance().Add_G2C_Handler(
        Bind(&listener_, [&](const G2C_GuildNoticeChangeAck&) { was_forwarded = true; }));
    Push(R"(G2C_GuildNoticeChangeAck {"notice": "Raid at dusk"})");
    EXPECT_TRUE(was_forwarded);
}

TEST_F(RepliesTest, AChallengeWithoutADeckIsDeclinedUnseen) {
    // The sample account may fight with a random deck; this player may not and has saved none.
    PlayerFriendData::Instance().FriendConfig()->flags = eFriendFlag{};
    Push(R"(G2C_PvPRequestNotify {"req_account_idx": 12, "req_nickname": "Wren"})");
    EXPECT_THAT(standin_.Command("last C2G_PvPResponse"), testing::HasSubstr("EmptyCards"));
    EXPECT_EQ(TopPopup(), "");
}

TEST_F(RepliesTest, AchievementNoticesReachThePlatform) {
    Push(R"(G2C_GoogleAchievementNotify {"action_type": "Increment", "achievement_id": "wins", "num_steps": 2})");
    // Action type 9 leads to no platform call, so only the first notice leaves an entry.
    Push(R"(G2C_GoogleAchievementNotify {"action_type": 9})");
    EXPECT_THAT(PlatformGames::Instance().Calls(), ElementsAre("increment wins 2"));
}

TEST_F(RepliesTest, TheRaidRoomFollowsItsNotices) {
    const int64_t me = PlayerData::Instance().AccountPlayerIdx();
    // There is no room yet, so this notice must be ignored; player 30 never appears in the list
    // checked below.
    ReceiveInRoom<CS2C_RaidRoomJoinPendingNotify>(R"({"position": 3, "player_idx": 30})");
    PlayerRaidData::Instance().SetRaidCard(PlayerCardData::Instance().GetCardToIndex(0));
    ReceiveInRoom<CS2C_RaidRoomEnterAck>(
        R"({"is_success": true, "enter_data": {"your_position": 1, "waiting_list": [{"position": 2, "player_idx": 20}]}})");
    // Position 2 is held by player 20, whom 21 replaces. Player 21 then becomes leader, and the
    // exit marked as a disconnection does not remove it: it keeps its place and waits as
    // LeaderJoinPending.
    ReceiveInRoom<CS2C_RaidRoomJoinPendingNotify>(R"({"position": 2, "player_idx": 21})");
    ReceiveInRoom<CS2C_RaidRoomLeaderChangeNotify>(R"({"new_leader_player_idx": 21})");
    ReceiveInRoom<CS2C_RaidRoomExitNotify>(R"({"exit_player_idx_list": [21], "is_disconnected": true})");
    ASSERT_THAT(Members(), ElementsAre(me, 21));
    EXPECT_EQ(PlayerRaidData::Instance().RoomData()->GetPlayer(21)->user_state, eRAID_USER_STATE::LeaderJoinPending);

    List<int64_t> seen;
    // The listener records the members at the moment it is called. It must still find player 21,
    // so the notice is forwarded before the handler removes the player from the room.
    NetworkHandler::Instance().Add_CS2C_Handler(
        Bind(&listener_, [&](const CS2C_RaidRoomExitNotify&) { seen = Members(); }));
    ReceiveInRoom<CS2C_RaidRoomExitNotify>(R"({"exit_player_idx_list": [21]})");
    EXPECT_THAT(seen, ElementsAre(me, 21));
    EXPECT_THAT(Members(), ElementsAre(me));
}

}  // namespace
}  // namespace zqd
