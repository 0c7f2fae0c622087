/*
 * Plays the reward choice of a won raid against a test server whose clock stands still until a
 * test moves it. The constructor opens and enters a room, then registers handlers that record the
 * server's notices in members, which the tests compare later. A choice begins with Ready; after
 * that, Pass moves the clock and lets the resulting packets through, while AskRaid sends a request
 * and hands back its reply. What the game server grants comes separately from the raid server's
 * notices, so tests wait for it with PumpUntil before they read the balance.
 */
#include "client/network_content.h"
#include "client/network_handler.h"
#include "net/packets/raid.h"
#include "net/packets/raid_room.h"
#include "player/player_data.h"
#include "player/player_raid_data.h"
#include "tests/support/game/online_test.h"

namespace zqd {
namespace {

constexpr int kInstanceBoss = 4;

// The reward choice of the stand-in's raid server, spoken to packet by packet by the leader of a room that the player
// has opened, on a clock that moves only when the test says so.
class RaidRewardStandinTest : public OnlineTest {
protected:
    RaidRewardStandinTest() : OnlineTest({"--manual-clock"}) {
        LogIn();
        C2G_RaidRoomCreate create;
        create.raid_idn = kInstanceBoss;
        create.stage = 1;
        create.room_type = eRAID_ROOM_TYPE::Private;
        create.room_title = "Our own";
        const auto created = Ask<G2C_RaidRoomCreateAck>(create);
        EXPECT_EQ(created.result, eRaidRoomCreateResult::Success);
        // Kept so that a test can enter the same room again after its connection has dropped.
        connection_ = *created.raid_room_connection;
        bool entered = false;
        // The result comes through a callback that writes to a local variable, so the constructor
        // pumps until it has been called. The room's key is read only after that.
        PlayerRaidData::Instance().DoRoomConnect(*created.raid_room_connection, 0,
                                                 Bind(&listener_, [&](bool success, int) { entered = success; }));
        PumpUntil([&] { return entered; });
        key_ = PlayerRaidData::Instance().RaidKey();

        // The handlers are added after the entry and before any Ready, so the records hold nothing
        // from the time of entering.
        NetworkHandler& handlers = NetworkHandler::Instance();
        handlers.Add_CS2C_Handler(Bind(&listener_, [this](const CS2C_RaidBattleRewardTimeNotify& notice) {
            // The cast cuts the fraction off, so tests can compare whole seconds exactly.
            timers_.Add({notice.timer_type, static_cast<int>(notice.remain_time)});
        }));
        handlers.Add_CS2C_Handler(
            Bind(&listener_, [this](const CS2C_RaidBattleRewardResultNotify& notice) { reveal_ = notice; }));
        handlers.Add_CS2C_Handler(Bind(&listener_, [this](const CS2C_RaidBattleBonusRewardStartNotify& notice) {
            bonus_chooser_ = notice.player_idx;
        }));
        handlers.Add_CS2C_Handler(Bind(&listener_, [this](const CS2C_RaidBattleBonusRewardSelectNotify& notice) {
            bonus_notices_.Add(notice.selected_position);
        }));
        handlers.Add_CS2C_Handler(Bind(
            &listener_, [this](const CS2C_RaidBattleResultSelectNotify& notice) { ends_.Add(notice.select_retry); }));
        handlers.Add_G2C_Handler(
            Bind(&listener_, [this](const G2C_RaidBattleRewardApply& notice) { applies_.Add(notice); }));
    }

    template <class Reply, class Request>
    Reply AskRaid(const Request& request) {
        return AskContent<Reply>(eContentServerFlags::Raid, request);
    }

    // Fills in the room's key for any raid request. The position is set only if the request type
    // has such a field; for other types the argument has no effect.
    template <class Request>
    Request ForRaid(int position = 0) const {
        Request request;
        request.raid_key = key_;
        if constexpr (requires { request.selected_position; })
            request.selected_position = static_cast<uint8_t>(position);
        return request;
    }

    // Tells the server that the player is ready for the rewards. There is no reply to wait for, so
    // it just lets the packets through.
    void Ready() {
        NetworkContent::Instance().SendRaidPacket(ForRaid<C2CS_RaidBattleRewardReady>());
        Exchange();
    }

    // Moves the server's clock first and exchanges packets second, so the notices that fell due
    // have been handled when it returns.
    void Pass(double seconds) {
        standin_.Step(seconds);
        Exchange();
    }

    // The balance as the client knows it. Tests compare it with the value taken at their start, so
    // the amount the account begins with does not matter.
    static int Gems() { return PlayerData::Instance().GetPoint(ePOINT_TYPE::Gem); }

    struct Timer {
        eRaidRewardTimerType type;
        int seconds;
        bool operator==(const Timer&) const = default;
    };

    CS_RaidRoomConnectionData connection_;
    int64_t key_ = 0;
    List<Timer> timers_;
    // Empty until a reveal arrives, which lets a test prove that none came.
    std::optional<CS2C_RaidBattleRewardResultNotify> reveal_;
    int64_t bonus_chooser_ = 0;
    List<int> bonus_notices_;
    List<bool> ends_;
    List<G2C_RaidBattleRewardApply> applies_;
};

TEST_F(RaidRewardStandinTest, TheLeaderPicksTheCardAndTheBonusOnceEachAndItsRetryEndsTheChoice) {
    ASSERT_TRUE(PlayerRaidData::Instance().IsLeader()) << "the first to enter an opened room leads it";
    const int gems = Gems();
    Ready();
    ASSERT_FALSE(timers_.IsEmpty());
    EXPECT_EQ(timers_[0], (Timer{eRaidRewardTimerType::Select, 10}));
    Pass(1);
    EXPECT_EQ(timers_.Last(), (Timer{eRaidRewardTimerType::Select, 9})) << "the countdown goes by whole seconds";

    // The refused pick does not use up the player's choice: position 2 is turned down here and
    // position 1 is accepted below.
    EXPECT_FALSE(AskRaid<CS2C_RaidBattleRewardSelectAck>(ForRaid<C2CS_RaidBattleRewardSelect>(2)).is_success)
        << "a room of one has one card";
    EXPECT_FALSE(AskRaid<CS2C_RaidBattleBonusRewardSelectAck>(ForRaid<C2CS_RaidBattleBonusRewardSelect>(1)).is_success)
        << "no bonus before the reveal";
    EXPECT_TRUE(AskRaid<CS2C_RaidBattleRewardSelectAck>(ForRaid<C2CS_RaidBattleRewardSelect>(1)).is_success);
    EXPECT_FALSE(AskRaid<CS2C_RaidBattleRewardSelectAck>(ForRaid<C2CS_RaidBattleRewardSelect>(1)).is_success)
        << "a card is taken once";

    // All have picked: the cards turn over and the game server gives the card's gems and the experience.
    Pass(0.5);
    ASSERT_TRUE(reveal_.has_value());
    EXPECT_TRUE(reveal_->exist_leader_bonus);
    ASSERT_EQ(reveal_->reward_list.Count(), 1);
    EXPECT_EQ(reveal_->reward_list[0]->player_idx, PlayerData::Instance().AccountPlayerIdx());
    PumpUntil([&] { return !applies_.IsEmpty(); });
    ASSERT_TRUE(applies_[0].exp_data);
    EXPECT_EQ(applies_[0].exp_data->reward_exp, 400);
    EXPECT_EQ(Gems(), gems + 20);

    // The bonus begins three seconds after the reveal, once the cards have had time to turn.
    Pass(3);
    EXPECT_EQ(bonus_chooser_, PlayerData::Instance().AccountPlayerIdx());
    EXPECT_EQ(timers_.Last().type, eRaidRewardTimerType::LeaderBonus);
    EXPECT_TRUE(AskRaid<CS2C_RaidBattleBonusRewardSelectAck>(ForRaid<C2CS_RaidBattleBonusRewardSelect>(1)).is_success);
    EXPECT_FALSE(AskRaid<CS2C_RaidBattleBonusRewardSelectAck>(ForRaid<C2CS_RaidBattleBonusRewardSelect>(1)).is_success);
    // The second apply belongs to the bonus. It repeats the card's 20 gems, which makes 40 over
    // the starting balance.
    PumpUntil([&] { return applies_.Count() == 2; });
    EXPECT_EQ(Gems(), gems + 40) << "the bonus is the leader's alone, and brings the gems that its card shows";
    EXPECT_TRUE(bonus_notices_.IsEmpty()) << "the chooser learns the bonus from the reply";
    EXPECT_EQ(timers_.Last().type, eRaidRewardTimerType::WaitingResult);

    // The leader tries again; the choice ends without a notice that would send the leader to the lobby.
    auto retry = ForRaid<C2CS_RaidBattleResultSelect>();
    retry.select_retry = true;
    NetworkContent::Instance().SendRaidPacket(retry);
    Exchange();
    const int told = timers_.Count();
    // Twelve seconds outlast the ten after which an undecided leader would be sent away, so a
    // choice still running would have shown itself by a timer or an end notice.
    Pass(12);
    EXPECT_TRUE(ends_.IsEmpty());
    EXPECT_EQ(timers_.Count(), told);
    EXPECT_EQ(standin_.TakeErrors(), "");
}

TEST_F(RaidRewardStandinTest, AChoiceWithoutPicksEndsByItsTimersAndTheUndecidedLeaderLeaves) {
    const int gems = Gems();
    Ready();
    // Follows the timers from end to end: the pick runs out at 10 seconds, the bonus starts at 13
    // and runs out at 23, and the leader's decision runs out at 33.
    Pass(10);
    ASSERT_TRUE(reveal_.has_value()) << "the time is up";
    EXPECT_EQ(reveal_->reward_list[0]->player_idx, PlayerData::Instance().AccountPlayerIdx())
        << "the free card is the player's";
    Pass(3);
    Pass(10);
    EXPECT_EQ(bonus_notices_, List<int>{1}) << "the bonus that the time chose is told";
    PumpUntil([&] { return applies_.Count() == 2; });
    EXPECT_EQ(Gems(), gems + 40) << "the first card's gems, twice";
    Pass(10);
    // One end notice without a retry: the leader who decides nothing counts as leaving.
    EXPECT_EQ(ends_, List<bool>{false});
}

TEST_F(RaidRewardStandinTest, APlayerWhoGoesOnToARoomLeavesTheChoice) {
    Ready();
    bool entered = false;
    PlayerRaidData::Instance().DoRaidRoomEnter(key_, Bind(&listener_, [&](bool success, int) { entered = success; }));
    PumpUntil([&] { return entered; });
    const int told = timers_.Count();
    // Thirty seconds are well past the ten of the pick, so a choice still running for this player
    // would have revealed its cards.
    Pass(30);
    EXPECT_EQ(timers_.Count(), told);
    EXPECT_FALSE(reveal_.has_value());
    EXPECT_TRUE(ends_.IsEmpty());
}

// The room list that the lobby asks for on the way back counts only those still in the room.
TEST_F(RaidRewardStandinTest, APlayerWhoClosesItsRaidConnectionAfterTheRaidHasLeftTheRoomAtOnce) {
    // Asks for the room list and returns how many members the fixture's room shows there, or -1 if
    // the room is not on the first page.
    const auto listed = [&] {
        C2G_RaidRoomListGet request;
        request.raid_idn = kInstanceBoss;
        request.stage = 1;
        request.page = 1;
        const auto reply = Ask<G2C_RaidRoomListGetAck>(request);
        int members = -1;
        for (const auto& row : OrEmpty(reply.room_list)) {
            if (row->raid_key == key_) members = row->user_count;
        }
        return members;
    };
    Ready();
    // A lost connection keeps the seat for a while, for the player to come back.
    standin_.Command("raid-drop " + PlayerData::Instance().AccountNickName() + " 12");
    // The client has to notice the drop before the list is asked for; the seat must still count
    // although the connection is gone.
    PumpUntil([] { return !NetworkContent::Instance().IsConnected(eContentServerFlags::Raid); });
    EXPECT_EQ(listed(), 1);

    bool entered = false;
    PlayerRaidData::Instance().DoRoomConnect(connection_, 0,
                                             Bind(&listener_, [&](bool success, int) { entered = success; }));
    PumpUntil([&] { return entered; });
    // Enters the choice again, so that the disconnect below happens in the same state as the drop
    // above and differs only in who closes the connection.
    Ready();
    // On the way to the lobby the client closes the connection itself, and no time passes before the lobby asks.
    NetworkContent::Instance().Disconnect(eContentServerFlags::Raid, VRL::DisconnectErrorCode::Normal, "");
    Exchange();
    EXPECT_EQ(listed(), -1) << "the room of its only player has closed";
    EXPECT_EQ(standin_.TakeErrors(), "");
}

TEST_F(RaidRewardStandinTest, AReadyForAnUnknownRoomEndsTheConnection) {
    auto stranger = ForRaid<C2CS_RaidBattleRewardReady>();
    // A key that differs from the player's own room, so the request names a room the server does
    // not know. It answers by closing the connection, which is all the test waits for.
    stranger.raid_key = key_ + 1000;
    NetworkContent::Instance().SendRaidPacket(stranger);
    PumpUntil([] { return !NetworkContent::Instance().IsConnected(eContentServerFlags::Raid); });
}

}  // namespace
}  // namespace zqd
