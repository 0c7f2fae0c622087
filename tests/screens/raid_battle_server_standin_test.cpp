#include <set>
#include <string>
#include <utility>
#include <vector>

#include "base/format.h"
#include "client/network_content.h"
#include "net/content_server.h"
#include "net/packets/battle_action.h"
#include "net/packets/battle_card.h"
#include "net/packets/content_server.h"
#include "net/packets/dungeon.h"
#include "net/packets/raid.h"
#include "net/packets/raid_room.h"
#include "player/player_data.h"
#include "player/player_game_item_data.h"
#include "player/player_raid_data.h"
#include "tests/support/game/online_test.h"

namespace zqd {
namespace {

// The stand-in's raid battle server, spoken to packet by packet, in a room of the player's own: a veteran's room of the
// Prison raid, which sells a continue, unless another account and raid are named.
class RaidBattleServerStandinTest : public OnlineTest {
protected:
    explicit RaidBattleServerStandinTest(const std::vector<std::string>& standin_arguments = {}, int raid_idn = 1,
                                         const std::string& account = "veteran")
        : OnlineTest(standin_arguments) {
        LogIn(account);
        C2G_RaidRoomCreate create;
        create.raid_idn = raid_idn;
        create.stage = 1;
        create.room_type = eRAID_ROOM_TYPE::Public;
        const auto created = Ask<G2C_RaidRoomCreateAck>(create);
        const CS_RaidRoomConnectionData& connection = *created.raid_room_connection.Get();
        key_ = connection.raid_key;
        NetworkContent& content = NetworkContent::Instance();
        content.ConnectContent(eContentServerFlags::Raid, connection.host_name, connection.port, key_);
        PumpUntil([&] { return content.IsConnected(eContentServerFlags::Raid); });
        C2CS_RaidRoomEnter join;
        join.raid_key = key_;
        join.player_idx = PlayerData::Instance().AccountPlayerIdx();
        join.card_idn = 1;
        join.account_level = PlayerData::Instance().AccountLevel();
        const auto joined = AskContent<CS2C_RaidRoomEnterAck>(eContentServerFlags::Raid, join);
        EXPECT_TRUE(joined.is_success);
        // The connection's key is the player's own way in; the room goes by its own key, as the room's data has it.
        if (joined.enter_data) key_ = joined.enter_data->raid_key;
        C2CS_RaidBattleEnter enter;
        enter.raid_key = key_;
        enter.card_data = MakeShared<CS_AttributeCardBaseData>();
        enter.card_data->card_idn = 1;
        const auto entered = AskContent<CS2C_RaidBattleEnterAck>(eContentServerFlags::Raid, enter);
        for (const auto& monster : entered.monster_card_list) steps_ = std::max<int>(steps_, monster->stage_step);
    }

    void Begin() {
        C2CS_BattleBegin begin;
        begin.battle_mode = eBattleMode::Raid;
        begin.battle_key = key_;
        NetworkContent::Instance().SendPacket(begin, eContentServerFlags::Raid);
    }

    CS2C_BattleReconnentAck Reconnect() {
        C2CS_BattleReconnent reconnect;
        reconnect.battle_mode = eBattleMode::Raid;
        reconnect.battle_key = key_;
        return AskContent<CS2C_BattleReconnentAck>(eContentServerFlags::Raid, reconnect);
    }

    // Answers the playback of every batch, as a client that shows them does.
    void PlayBackEveryBatch(List<eBattleActionType>& played) {
        NetworkHandler::Instance().Add_CS2C_Handler(Bind(&listener_,
                                                         [this, &played](const CS2C_BattleActionNotify& batch) {
                                                             for (const auto& action : OrEmpty(batch.action_list))
                                                                 played.Add(action->action_type);
                                                             C2CS_BattleActionNotifyAck ack;
                                                             ack.battle_mode = eBattleMode::Raid;
                                                             ack.battle_key = key_;
                                                             NetworkContent::Instance().SendPacket(
                                                                 ack, eContentServerFlags::Raid);
                                                         }),
                                                    false);
    }

    int64_t key_ = 0;
    int steps_ = 0;
};

// Each batch's and each reconnect's states name every card on the board once.
void ExpectEachPlaceOnce(const List<Shared<CS_CardStateSync>>& states, const std::string& what) {
    std::set<std::pair<int, int>> places;
    for (const auto& state : states) {
        EXPECT_TRUE(places.emplace(state->battle_deck_idx, state->card_idx).second)
            << what << ": two states for card " << int(state->card_idx) << " of side " << int(state->battle_deck_idx);
        EXPECT_LE(state->hp, state->hp_max)
            << what << ": card " << int(state->card_idx) << " of side " << int(state->battle_deck_idx);
    }
    EXPECT_GE(places.size(), 2u) << what << ": the player's card and the first step's enemies";
}

// A state names its card by the side's battle index and the card's place, so the states of the raid's later steps must
// not come along: they would overwrite the cards that fight now.
TEST_F(RaidBattleServerStandinTest, TheBeginAndAReconnectBringTheStateOfEachCardOnTheBoardOnce) {
    ASSERT_GE(steps_, 2) << "the sample raid has one step only, so the fault cannot show";
    Shared<CS2C_BattleActionNotify> first;
    NetworkHandler::Instance().Add_CS2C_Handler(Bind(&listener_,
                                                     [&](const CS2C_BattleActionNotify& batch) {
                                                         if (!first) first = MakeShared<CS2C_BattleActionNotify>(batch);
                                                     }),
                                                false);
    Begin();
    PumpUntil([&] { return first != nullptr; });
    ExpectEachPlaceOnce(OrEmpty(first->card_state_sync_list), "the begin");

    const auto reconnected = Reconnect();
    ASSERT_TRUE(reconnected.is_success);
    List<Shared<CS_CardStateSync>> states;
    for (const auto& state : OrEmpty(reconnected.card_state_sync_list)) states.Add(state);
    ExpectEachPlaceOnce(states, "the reconnect");
}

// The battle page goes on after its battle has ended: its automatic-play button still switches, and a playback that
// ends after the finish's still acknowledges. A battle server that has let the battle go takes those without a word,
// as it does a pause, rather than ending the connection; so it does for a battle that a connection, come back
// meanwhile, never had.
TEST_F(RaidBattleServerStandinTest, AutomaticPlayAndPlaybackAfterTheEndAreTakenWithoutAWord) {
    bool began = false;
    bool finished = false;
    NetworkHandler::Instance().Add_CS2C_Handler(Bind(&listener_,
                                                     [&](const CS2C_BattleActionNotify& batch) {
                                                         began = true;
                                                         finished |= OrEmpty(batch.action_list).Exists([](auto& each) {
                                                             return each->action_type ==
                                                                    eBattleActionType::BattleFinished;
                                                         });
                                                     }),
                                                false);
    List<std::string> lost;
    PlayerRaidData::Instance().SetOnServerDisconnectedCallback(
        Bind(&listener_, [&](ContentServer&, int code, const std::string& text) {
            lost.Add(Format("{0} {1}", code, text));
            return true;
        }));
    Begin();
    PumpUntil([&] { return began; });
    NetworkContent& content = NetworkContent::Instance();
    C2CS_BattlePlayerExit exit;
    exit.battle_mode = eBattleMode::Raid;
    exit.battle_key = key_;
    content.SendPacket(exit, eContentServerFlags::Raid);
    PumpUntil([&] { return finished; });
    C2CS_BattleActionNotifyAck played;
    played.battle_mode = eBattleMode::Raid;
    played.battle_key = key_;
    content.SendPacket(played, eContentServerFlags::Raid);
    Exchange();

    C2CS_BattleAutoBattleChanged automatic;
    automatic.battle_mode = eBattleMode::Raid;
    automatic.is_auto_battle = true;
    for (const int64_t key : {key_, key_ + 1}) {
        automatic.battle_key = played.battle_key = key;
        content.SendPacket(automatic, eContentServerFlags::Raid);
        content.SendPacket(played, eContentServerFlags::Raid);
        Exchange();
    }
    EXPECT_THAT(lost, testing::IsEmpty());
    EXPECT_TRUE(content.IsConnected(eContentServerFlags::Raid));
    EXPECT_EQ(standin_.TakeErrors(), "");
}

// A fallen party revives for every player once the player whose yes the raid took has paid for the continue on the game
// connection: the price of the continue's number, once. A second yes meanwhile is not taken, and a payment that no
// fallen party waits for is refused and takes nothing.
TEST_F(RaidBattleServerStandinTest, APaidContinueRevivesTheRaidOnceItsPriceIsTaken) {
    NetworkContent& content = NetworkContent::Instance();
    List<eBattleActionType> played;
    NetworkHandler::Instance().Add_CS2C_Handler(Bind(&listener_,
                                                     [&](const CS2C_BattleActionNotify& batch) {
                                                         for (const auto& action : OrEmpty(batch.action_list))
                                                             played.Add(action->action_type);
                                                         C2CS_BattleActionNotifyAck ack;
                                                         ack.battle_mode = eBattleMode::Raid;
                                                         ack.battle_key = key_;
                                                         content.SendPacket(ack, eContentServerFlags::Raid);
                                                     }),
                                                false);
    C2CS_BattleAutoBattleChanged automatic;
    automatic.battle_mode = eBattleMode::Raid;
    automatic.battle_key = key_;
    automatic.is_auto_battle = true;
    content.SendPacket(automatic, eContentServerFlags::Raid);
    Begin();
    PumpUntil([&] { return !played.IsEmpty(); });

    const auto gems = [] { return PlayerData::Instance().GetPoint(ePOINT_TYPE::Gem); };
    const auto pay = [&](int number) {
        C2G_BattleContinue request;
        request.battle_mode = eBattleMode::Raid;
        request.args = Format("1/{0}", number);
        return request;
    };
    C2CS_BattleContinue yes;
    yes.battle_mode = eBattleMode::Raid;
    yes.raid_key = key_;
    yes.is_continue = true;
    // The third revive is asked for by a player who built the battle again after a reconnect: it counts the revives
    // from none, and pays the first price that it was offered rather than losing its connection.
    for (const auto& [number, price] : {std::pair{1, 20}, {2, 40}, {1, 20}}) {
        SCOPED_TRACE(price);
        played.Clear();
        EXPECT_EQ(standin_.Command("raid-fall"), "1");
        PumpUntil([&] { return played.Contains(eBattleActionType::BattleContinueCheck); });
        const auto taken = AskContent<CS2C_BattleContinueAck>(eContentServerFlags::Raid, yes);
        EXPECT_TRUE(taken.is_success && taken.is_continue);
        const auto again = AskContent<CS2C_BattleContinueAck>(eContentServerFlags::Raid, yes);
        EXPECT_TRUE(again.is_success && !again.is_continue) << "a second yes would pay twice";
        EXPECT_FALSE(played.Contains(eBattleActionType::BattleRespawn)) << "revived before it was paid for";
        const int before = gems();
        Ask<G2C_BattleContinueAck>(pay(number));
        EXPECT_EQ(gems(), before - price);
        PumpUntil([&] { return played.Contains(eBattleActionType::BattleRespawn); });
    }

    EXPECT_TRUE(disconnects_.IsEmpty());
    const int before = gems();
    Network::Instance().SendPacket(pay(4));
    PumpUntil([&] { return !disconnects_.IsEmpty(); });
    EXPECT_EQ(gems(), before);
    standin_.TakeErrors();
}

// The Rift raid, an instance boss, which the player opens as its leader with the one Crown Key that it holds.
class InstanceBossStandinTest : public RaidBattleServerStandinTest {
protected:
    static constexpr int kRift = 4;
    static constexpr int kCrownKey = 13;

    InstanceBossStandinTest() : RaidBattleServerStandinTest({}, kRift, "drifter") {}

    G2C_RaidRoomEnterAck EnterAgain(eRAID_ROOM_ENTER_TYPE type) {
        C2G_RaidRoomEnter enter;
        enter.enter_type = type;
        enter.raid_idn = kRift;
        enter.raid_key = key_;
        return Ask<G2C_RaidRoomEnterAck>(enter);
    }
};

// A leader whose client comes back to the battle that still runs is let in as a member is, for nothing, also when the
// opening took its last key. Only a retry from the defeat of its fallen party opens the raid anew and asks for a key;
// the way back into that lost battle stays open.
TEST_F(InstanceBossStandinTest, ALeaderWithoutAKeyComesBackToItsBattleButCannotRetryWithoutOne) {
    List<eBattleActionType> played;
    PlayBackEveryBatch(played);
    Begin();
    PumpUntil([&] { return !played.IsEmpty(); });
    // The battle's begin takes what opening it asks of the leader: the key.
    C2G_RaidBattlePrepare begin;
    begin.raid_idn = kRift;
    begin.is_leader = true;
    Ask<G2C_RaidBattlePrepareAck>(begin);
    ASSERT_EQ(PlayerGameItemData::Instance().GetItemCount(kCrownKey), 0);

    const auto running = EnterAgain(eRAID_ROOM_ENTER_TYPE::Check);
    EXPECT_EQ(running.room_state, eRAID_ROOM_STATE_TYPE::Available);
    EXPECT_TRUE(running.raid_room_connection) << "the leader is not offered its running battle";

    EXPECT_EQ(standin_.Command("raid-fall"), "1");
    PumpUntil([&] { return played.Contains(eBattleActionType::BattleContinueCheck); });
    const auto retry = EnterAgain(eRAID_ROOM_ENTER_TYPE::Select_Private);
    EXPECT_EQ(retry.room_state, eRAID_ROOM_STATE_TYPE::OptionLimit);
    EXPECT_FALSE(retry.raid_room_connection) << "a retry without a key";
    const auto lost = EnterAgain(eRAID_ROOM_ENTER_TYPE::Check);
    EXPECT_TRUE(lost.raid_room_connection) << "the way back to the lost battle is no retry";
    EXPECT_EQ(PlayerGameItemData::Instance().GetItemCount(kCrownKey), 0);
    EXPECT_EQ(standin_.TakeErrors(), "");
}

// A player who returns to a raid in its second step builds the battle from the first step. The reconnect first moves
// it on to the step that fights now, with the states of the cards on the board; then its reply brings the full state
// of every card of that step, and the clock follows.
class RaidBattleReturnStandinTest : public RaidBattleServerStandinTest {
protected:
    RaidBattleReturnStandinTest() : RaidBattleServerStandinTest({"--manual-clock"}) {}

    C2CS_BattleActionNotifyAck Played() const {
        C2CS_BattleActionNotifyAck played;
        played.battle_mode = eBattleMode::Raid;
        played.battle_key = key_;
        return played;
    }

    // One second of the battle, which the server plays for the player, who has played back all that came before.
    void PlayASecondOnAutomaticPlay() {
        NetworkContent& content = NetworkContent::Instance();
        if (!automatic_) {
            C2CS_BattleAutoBattleChanged automatic;
            automatic.battle_mode = eBattleMode::Raid;
            automatic.battle_key = key_;
            automatic.is_auto_battle = automatic_ = true;
            content.SendPacket(automatic, eContentServerFlags::Raid);
        }
        content.SendPacket(Played(), eContentServerFlags::Raid);
        Exchange();
        standin_.Command("step 1");
        Exchange();
    }

    bool automatic_ = false;
};

TEST_F(RaidBattleReturnStandinTest, AReturnInTheSecondStepIsMovedOnToItBeforeTheReply) {
    ASSERT_GE(steps_, 2) << "the sample raid has one step only";
    List<std::string> heard;
    Shared<CS2C_BattleActionNotify> change;
    float clock = -1;
    bool second_step = false;
    bool returned = false;
    NetworkHandler::Instance().Add_CS2C_Handler(Bind(&listener_,
                                                     [&](const CS2C_BattleActionNotify& batch) {
                                                         const auto& actions = OrEmpty(batch.action_list);
                                                         const bool changes = actions.Exists([](const auto& action) {
                                                             return action->action_type ==
                                                                    eBattleActionType::NextBattle;
                                                         });
                                                         if (!changes) return;
                                                         if (returned) {
                                                             heard.Add("step change");
                                                             if (!change)
                                                                 change = MakeShared<CS2C_BattleActionNotify>(batch);
                                                         }
                                                         second_step = true;
                                                     }),
                                                false);
    NetworkHandler::Instance().Add_CS2C_Handler(Bind(&listener_,
                                                     [&](const CS2C_BattleTimeSyncNotify& sync) {
                                                         if (!returned || heard.Contains("clock")) return;
                                                         heard.Add("clock");
                                                         clock = sync.sync_playing_time_real;
                                                     }),
                                                false);
    NetworkHandler::Instance().Add_CS2C_Handler(Bind(&listener_,
                                                     [&](const CS2C_BattleReconnentAck&) {
                                                         if (returned) heard.Add("reply");
                                                     }),
                                                false);
    Begin();
    for (int second = 0; second < 900 && !second_step; ++second) PlayASecondOnAutomaticPlay();
    ASSERT_TRUE(second_step) << "the raid never reached its second step";
    // Whatever the step change began is played before the player leaves.
    NetworkContent::Instance().SendPacket(Played(), eContentServerFlags::Raid);
    Exchange();

    C2CS_RaidBattleReturn back;
    back.raid_key = key_;
    ASSERT_TRUE(AskContent<CS2C_RaidBattleReturnAck>(eContentServerFlags::Raid, back).is_success);
    returned = true;
    const auto reconnected = Reconnect();
    ASSERT_TRUE(reconnected.is_success);
    ASSERT_TRUE(change) << "the step change comes before the reply";
    const auto& actions = OrEmpty(change->action_list);
    ASSERT_GE(actions.Count(), 2);
    EXPECT_EQ(actions[0]->action_type, eBattleActionType::NextBattle);
    EXPECT_EQ(actions[0]->owner_battle_index, 1);
    EXPECT_EQ(actions[0]->owner_card_index, 2);
    EXPECT_EQ(actions[1]->action_type, eBattleActionType::BattleBegin);
    EXPECT_EQ(actions[1]->owner_battle_index, 1);
    EXPECT_EQ(actions[1]->intValue, 2);
    EXPECT_LT(actions[1]->floatValue, 0) << "the begin of a later step";
    ExpectEachPlaceOnce(OrEmpty(change->card_state_sync_list), "the step change");

    // The reply names the cards of the second step, as the step change left them, and the player's side.
    List<Shared<CS_CardStateSync>> states;
    for (const auto& state : OrEmpty(reconnected.card_state_sync_list)) states.Add(state);
    ExpectEachPlaceOnce(states, "the reconnect");
    for (const auto& moved : OrEmpty(change->card_state_sync_list)) {
        const auto same = states.Find([&](const auto& state) {
            return state->battle_deck_idx == moved->battle_deck_idx && state->card_idx == moved->card_idx;
        });
        ASSERT_TRUE(same) << "card " << int(moved->card_idx) << " of side " << int(moved->battle_deck_idx);
        EXPECT_EQ(same->hp, moved->hp);
        EXPECT_EQ(same->hp_max, moved->hp_max);
    }
    PumpUntil([&] { return heard.Contains("clock"); });
    EXPECT_THAT(heard, testing::ElementsAre("step change", "reply", "clock"));
    EXPECT_GT(clock, 0) << "the time played so far";
}

// A reconnect brings each card's buffs with its state: the client clears the buffs it shows and shows those of the
// states, so a card that a skill has buffed keeps its buffs on the screen of a player who comes back.
TEST_F(RaidBattleReturnStandinTest, AReconnectBringsTheBuffsOnTheCards) {
    Begin();
    Shared<CS_CardBuffSync> buff;
    for (int second = 0; second < 300 && !buff; ++second) {
        PlayASecondOnAutomaticPlay();
        const auto reconnected = Reconnect();
        if (!reconnected.is_success) break;  // the battle is over
        for (const auto& state : OrEmpty(reconnected.card_state_sync_list)) {
            if (!IsNullOrEmpty(state->active_buffs)) buff = state->active_buffs->First();
        }
    }
    ASSERT_TRUE(buff) << "no card was buffed in the whole battle, or its buffs never came with a reconnect";
    EXPECT_GT(buff->buff_id, 0);
    EXPECT_GT(buff->duration, 0);
    EXPECT_EQ(standin_.TakeErrors(), "");
}

}  // namespace
}  // namespace zqd
