#include "client/network_content.h"
#include "net/packets/arena.h"
#include "net/packets/battle_action.h"
#include "net/packets/content_server.h"
#include "player/player_data.h"
#include "tests/support/game/online_test.h"

namespace zqd {
namespace {

// The stand-in's battle server of the arena, spoken to packet by packet.
class BattleServerStandinTest : public OnlineTest {
protected:
    BattleServerStandinTest() {
        LogIn();
        C2G_ArenaSearchEnemy search;
        search.card_list = {1, 3, 5};
        const auto found = Ask<G2C_ArenaSearchEnemyAck>(search);
        key_ = found.arena_key;
        NetworkContent& content = NetworkContent::Instance();
        content.ConnectContent(eContentServerFlags::Arena, found.arena_host_name, found.arena_port, key_);
        PumpUntil([&] { return content.IsConnected(eContentServerFlags::Arena); });
        NetworkHandler::Instance().Add_CS2C_Handler(Bind(&listener_,
                                                         [this](const CS2C_BattleActionNotify& batch) {
                                                             for (const auto& action : OrEmpty(batch.action_list))
                                                                 kinds_.Add(action->action_type);
                                                         }),
                                                    false);
    }

    template <class Reply, class Request>
    Reply AskArena(const Request& request) {
        return AskContent<Reply>(eContentServerFlags::Arena, request);
    }

    template <class Request>
    Request ForBattle() const {
        Request request;
        request.battle_mode = eBattleMode::Arena;
        request.battle_key = key_;
        return request;
    }

    int64_t key_ = 0;
    List<eBattleActionType> kinds_;
};

TEST_F(BattleServerStandinTest, TheBattleBeginsWaitsForItsPlaybackAndRefusesALateCommand) {
    C2CS_ArenaEnter enter;
    enter.arena_key = key_;
    enter.player_idx = PlayerData::Instance().AccountPlayerIdx();
    const auto entered = AskArena<CS2C_ArenaEnterAck>(enter);
    ASSERT_TRUE(entered.arena_self && entered.arena_enemy);
    EXPECT_EQ(entered.arena_self->battle_index, 1) << "the player's side is not the first";
    EXPECT_EQ(entered.arena_self->card_list.Count(), 3);

    NetworkContent::Instance().SendPacket(ForBattle<C2CS_BattleBegin>(), eContentServerFlags::Arena);
    PumpUntil([&] { return !kinds_.IsEmpty(); });
    EXPECT_EQ(kinds_[0], eBattleActionType::BattleBegin);
    // Nothing moves until the begin's playback is acknowledged.
    Exchange();
    standin_.Command("step 2");
    Exchange();
    EXPECT_EQ(kinds_.Count(), 1);

    // No command window is open, so a command is late.
    auto command = ForBattle<C2CS_BattleCommandSelect>();
    command.owner_battle_idx = 1;
    command.command_type = eCOMMAND_TYPE::Attack;
    EXPECT_FALSE(AskArena<CS2C_BattleCommandSelectAck>(command).is_success);
}

TEST_F(BattleServerStandinTest, AReconnectFindsOnlyItsOwnBattle) {
    auto reconnect = ForBattle<C2CS_BattleReconnent>();
    // Before the begin there is nothing to take over.
    EXPECT_FALSE(AskArena<CS2C_BattleReconnentAck>(reconnect).is_success);
    reconnect.battle_key = key_ + 1000;
    EXPECT_FALSE(AskArena<CS2C_BattleReconnentAck>(reconnect).is_success);
}

}  // namespace
}  // namespace zqd
