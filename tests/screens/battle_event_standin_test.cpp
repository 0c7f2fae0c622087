#include "net/packets/event_dungeon.h"
#include "net/packets/reward.h"
#include "player/player_data.h"
#include "tests/support/game/online_test.h"

namespace zqd {
namespace {

class BattleEventStandinTest : public OnlineTest {
protected:
    BattleEventStandinTest() { LogIn(); }

    static C2G_BattleEventRewardGet Request(int group, int event) {
        C2G_BattleEventRewardGet request;
        request.battle_mode = eBattleMode::EventDungeon;
        request.dungeon_idn = 7;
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
}

TEST_F(BattleEventStandinTest, AnEventWithoutADirectRewardOrOfAnotherGroupIsRefused) {
    for (const auto& [group, event] : {std::pair{1, 2}, std::pair{1, 9}, std::pair{2, 1}}) {
        SCOPED_TRACE(testing::Message() << group << "/" << event);
        Network::Instance().SendPacket(Request(group, event));
        PumpUntil([&] { return !disconnects_.IsEmpty(); });
        EXPECT_EQ(disconnects_[0], VRL::DisconnectErrorCode::InGameError);
        disconnects_.Clear();
        FastLogIn();
    }
    standin_.TakeErrors();
}

}  // namespace
}  // namespace zqd
