#include <gtest/gtest.h>

#include "battle/battle.h"
#include "net/packets/battle_action.h"
#include "net/packets/raid_room.h"
#include "screens/battle/battle_step_rewards.h"
#include "tests/screens/battle_parts_fixture.h"

namespace zqd {
namespace {

// The page's side of the step rewards: its held notice and wait, and what was asked, in order.
class FakeRewardsHost : public NotingHost<BattleStepRewards::Host> {
public:
    bool waiting = false;
    Shared<CS2C_RaidBattleFinishedNotify> notice;

    bool& StepRewardWaiting() override { return waiting; }
    Shared<CS2C_RaidBattleFinishedNotify>& StepRewardNotice() override { return notice; }
};

// The step rewards, taken by the step rewards alone on the prologue's battle.
class BattleStepRewardsTest : public BattlePartsTest {
protected:
    BattleStepRewardsTest() {
        flow().AttachFinishPlayback(actions(), cards(), parts_->effects, hud(), finish_host_);
        flow().AttachResultReplies(cards());
        flow().AttachStepRewards(actions(), cards(), parts_->effects, hud(), rewards_host_);
    }

    BattleStepRewards& Rewards() { return flow().StepRewards(); }

    NoFinishHost finish_host_;
    FakeRewardsHost rewards_host_;
};

// A step reward holds the model and the board until its popup has closed, however long that takes, and then ends
// unacknowledged.
TEST_F(BattleStepRewardsTest, AStepRewardHoldsTheBattleUntilItsPopupCloses) {
    const Shared<BattleAction> action = battle_->POP_BattleAction();
    action->action_type = eBattleActionType::BattleStepReward;
    const Routine routine = Rewards().Process_BattleStepReward(action);
    for (int i = 0; i < 120; ++i) {
        ASSERT_TRUE(routine.Step());
        Step();
    }
    EXPECT_TRUE(rewards_host_.waiting);
    EXPECT_TRUE(flow().TimePause());
    EXPECT_FALSE(actions().BattleClickEnable());
    EXPECT_TRUE(rewards_host_.asked.IsEmpty());

    Rewards().OnBattleStepRewardClosed(0, {});
    EXPECT_FALSE(routine.Step());
    EXPECT_TRUE(actions().BattleClickEnable());
    EXPECT_EQ(rewards_host_.asked, List<std::string>{"Process_BattleStepReward ended"});
}

// A raid's step notice from the network waits in the page for its action; a later one takes its place.
TEST_F(BattleStepRewardsTest, AStepNoticeFromTheNetworkIsHeldForItsAction) {
    CS2C_RaidBattleFinishedNotify first;
    first.is_step_reward = true;
    first.player_count = 2;
    Rewards().CS2C_RaidBattleFinishedNotifyHandler(first);
    ASSERT_TRUE(rewards_host_.notice);
    EXPECT_EQ(rewards_host_.notice->player_count, 2);
    EXPECT_EQ(TopPopup(), "") << "nothing opens before the action";

    CS2C_RaidBattleFinishedNotify second = first;
    second.player_count = 3;
    Rewards().CS2C_RaidBattleFinishedNotifyHandler(second);
    EXPECT_EQ(rewards_host_.notice->player_count, 3);
}

}  // namespace
}  // namespace zqd
