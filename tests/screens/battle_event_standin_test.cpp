#include "net/packets/event_dungeon.h"
#include "net/packets/reward.h"
#include "player/player_data.h"
#include "tests/support/game/online_test.h"

namespace zqd {
namespace {

// A battle of the event dungeon whose battles offer the events of group 1.
class BattleEventStandinTest : public OnlineTest {
protected:
    BattleEventStandinTest() {
        LogIn();
        Start();
    }

    void Start() {
        C2G_EventDungeonBattleStart start;
        start.dungeon_idn = 22;
        start.selected_card_idn_list = {1, 3, 5};
        ASSERT_EQ(Ask<G2C_EventDungeonBattleStartAck>(start).result, eEventDungeonStartResult::Success);
    }
    // The request is refused, and the connection ends with it.
    void ExpectRefused(const C2G_BattleEventRewardGet& request) {
        Network::Instance().SendPacket(request);
        PumpUntil([&] { return !disconnects_.IsEmpty(); });
        EXPECT_EQ(disconnects_[0], VRL::DisconnectErrorCode::InGameError);
        disconnects_.Clear();
        FastLogIn();
    }

    static C2G_BattleEventRewardGet Request(int group, int event) {
        C2G_BattleEventRewardGet request;
        request.battle_mode = eBattleMode::EventDungeon;
        request.dungeon_idn = 22;
        request.stage_idx = 1;
        request.battle_event_group_idx = group;
        request.battle_event_idx = event;
        return request;
    }
};

TEST_F(BattleEventStandinTest, ATakenDirectRewardIsPaidAndNamed) {
    const int gold = PlayerData::Instance().GetPoint(ePOINT_TYPE::Gold);
    const auto reply = Ask<G2C_BattleEventRewardGetAck>(Request(1, 1));
    EXPECT_EQ(reply.battle_event_idx, 1);
    ASSERT_TRUE(reply.real_reward_list);
    ASSERT_EQ(reply.real_reward_list->Count(), 2);
    EXPECT_EQ((*reply.real_reward_list)[0]->reward_type, eREWARD_TYPE::Gold);
    EXPECT_EQ((*reply.real_reward_list)[0]->reward_count, 500);
    EXPECT_EQ(PlayerData::Instance().GetPoint(ePOINT_TYPE::Gold), gold + 500);

    // Once in a battle, and again in the next.
    ExpectRefused(Request(1, 1));
    Start();
    EXPECT_EQ(Ask<G2C_BattleEventRewardGetAck>(Request(1, 1)).battle_event_idx, 1);
    standin_.TakeErrors();
}

// Only the battle under way pays its events: none before its start, after its end or of another dungeon.
TEST_F(BattleEventStandinTest, AnEventOutsideItsBattleIsRefused) {
    C2G_BattleEventRewardGet elsewhere = Request(1, 1);
    elsewhere.dungeon_idn = 7;
    ExpectRefused(elsewhere);
    C2G_EventDungeonBattleFinished finish;
    finish.dungeon_idn = 22;
    finish.alive_card_count = 3;
    Ask<G2C_EventDungeonBattleFinishedAck>(finish);
    ExpectRefused(Request(1, 1));
    standin_.TakeErrors();
}

TEST_F(BattleEventStandinTest, AnEventWithoutADirectRewardOrOfAnotherGroupIsRefused) {
    for (const auto& [group, event] : {std::pair{1, 2}, std::pair{1, 9}, std::pair{2, 1}}) {
        SCOPED_TRACE(testing::Message() << group << "/" << event);
        ExpectRefused(Request(group, event));
    }
    standin_.TakeErrors();
}

}  // namespace
}  // namespace zqd
