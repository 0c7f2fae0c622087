#include <gtest/gtest.h>

#include "battle/battle.h"
#include "net/packets/battle_action.h"
#include "screens/battle/battle_flow_controller.h"
#include "screens/battle/page_battle.h"
#include "tests/support/game/shell_test.h"

namespace zqd {
namespace {

// The flow controller by itself, on bare battles of each mode.
class BattleFlowControllerTest : public ShellTest {
protected:
    static Shared<Battle> BattleOf(eBattleMode mode) {
        return MakeShared<Battle>(mode, eGlobalBattleConfigFlag{}, eBattleFlags::None);
    }

    BattleFlowController flow_;
};

// The server plays on through a pause of its modes; a tower or an event dungeon also stops its play-time clock.
TEST_F(BattleFlowControllerTest, APauseHoldsTheBattleByItsMode) {
    using M = eBattleMode;
    struct Case {
        eBattleMode mode;
        bool paused;
        bool clock_stopped;
    };
    const Case cases[] = {
        {M::Arena, false, false},      {M::Raid, false, false},        {M::PvPBattle, false, false},
        {M::ArenaLab, false, false},   {M::WorldDungeon, true, false}, {M::RaidGuildCrackBoss, true, false},
        {M::EventDungeon, true, true}, {M::SoulTower, true, true},     {M::SoulTower2, true, true},
    };
    flow_.DoPause(true);
    EXPECT_FALSE(flow_.IsPause()) << "nothing to pause without a battle";
    for (const Case& c : cases) {
        flow_.SetBattle(BattleOf(c.mode));
        flow_.SetIsPause(false);
        flow_.DoPause(true);
        EXPECT_EQ(flow_.IsPause(), c.paused) << EnumName(c.mode);
        EXPECT_EQ(flow_.GetBattle()->Time_PlayTotal_Pause, c.clock_stopped) << EnumName(c.mode);
        flow_.DoPause(false);
        EXPECT_FALSE(flow_.IsPause());
        EXPECT_FALSE(flow_.GetBattle()->Time_PlayTotal_Pause);
    }
}

// 0.9 s and then 0.3 s make one second, and the next begins at nothing rather than at 0.2 s.
TEST_F(BattleFlowControllerTest, ASecondIsCountedOnceAndItsRemainderDropped) {
    EXPECT_FALSE(flow_.CountOneSecond(0.9f));
    EXPECT_TRUE(flow_.CountOneSecond(0.3f));
    EXPECT_FALSE(flow_.CountOneSecond(0.9f));
    EXPECT_TRUE(flow_.CountOneSecond(0.1f));
}

// The loading screen's parameter is the page's own battle's mode, worked out once.
TEST_F(BattleFlowControllerTest, TheLoadingParameterIsWorkedOutOnce) {
    flow_.SetBattle(BattleOf(eBattleMode::SoulTower));
    EXPECT_EQ(flow_.GetLoadingParam(BattleOf(eBattleMode::Duel)), "SoulTower");
    flow_.SetBattle(BattleOf(eBattleMode::Arena));
    EXPECT_EQ(flow_.GetLoadingParam(nullptr), "SoulTower");

    BattleFlowController before_set_up;
    EXPECT_EQ(before_set_up.GetLoadingParam(BattleOf(eBattleMode::Duel)), "Duel");
}

// Leaving from the pause menu finishes the battle for the own deck, with the play time and its reason.
TEST_F(BattleFlowControllerTest, APauseExitQueuesTheFinishOfTheOwnDeck) {
    flow_.SetBattle(BattleOf(eBattleMode::WorldDungeon));
    flow_.GetBattle()->Time_PlayTotal = 42.5f;
    flow_.QueuePauseExitFinish(1);
    const List<Shared<BattleAction>>& actions = flow_.GetBattle()->BattleActionList();
    ASSERT_EQ(actions.Count(), 1);
    EXPECT_EQ(actions[0]->action_type, eBattleActionType::BattleFinished);
    EXPECT_EQ(actions[0]->owner_battle_index, 1);
    EXPECT_EQ(actions[0]->floatValue, 42.5f);
    EXPECT_EQ(actions[0]->intValue, static_cast<int32_t>(eBATTLE_FORCED_FINISHED_REASON::PauseExit));
}

}  // namespace
}  // namespace zqd
