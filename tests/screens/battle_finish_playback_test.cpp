#include <gtest/gtest.h>

#include "base/format.h"
#include "battle/battle.h"
#include "net/packets/battle_action.h"
#include "screens/battle/battle_finish_playback.h"
#include "screens/battle/page_battle.h"
#include "tests/screens/battle_parts_fixture.h"

namespace zqd {
namespace {

// What the finish playback would ask of the page, noted in order, with the outcome that the mode was handed.
class FakeFinishHost : public Trackable, public BattleFinishPlayback::Host {
public:
    List<std::string> asked;
    BattleFinishRules::FinishOutcome handed;

    void CheckFinishedActionProcess(const std::string& finished_action, bool send_to_server) override {
        asked.Add(finished_action + (send_to_server ? "acknowledged" : "ended"));
    }
    bool CustomWin(const BattleFinishRules::Rule&, const BattleFinishRules::FinishOutcome&) const override {
        return false;
    }
    void HandOver(const BattleFinishRules::Rule& rule, const BattleFinishRules::FinishOutcome& outcome) override {
        asked.Add("HandOver " + EnumName(rule.mode));
        handed = outcome;
    }
    void Leave(const BattleFinishRules::Rule& rule, const ValueList&) override {
        asked.Add("Leave " + EnumName(rule.mode));
    }
};

// The finish, played by the finish playback alone.
class BattleFinishPlaybackTest : public BattlePartsTest {
protected:
    BattleFinishPlaybackTest() { AttachFinish(); }

    void AttachFinish() { flow().AttachFinishPlayback(actions(), cards(), page_effects_, hud(), finish_host_); }

    Shared<BattleAction> Finish(int fallen_battle_index, int other_battle_index) {
        const Shared<BattleAction> action = battle_->POP_BattleAction();
        action->action_type = eBattleActionType::BattleFinished;
        action->owner_battle_index = Narrow<uint8_t>(fallen_battle_index);
        action->target_battle_index = Narrow<uint8_t>(other_battle_index);
        action->floatValue = 42.5f;
        return action;
    }

    BattleFinishPlayback& FinishPart() { return flow().FinishPlayback(); }

    FakeFinishHost finish_host_;
    // The win and defeat effects load under the panels of a page: one without its template, which has none.
    Ref<PAGE_Battle> panels_ = Make<PAGE_Battle>("PAGE_Battle");
    BattleEffectsController page_effects_{panels_};
};

// The prologue's finish: the win is the fallen side's opponent's, the model stops at the finish's play time, and the
// mode's hand-over gets the outcome before the routine ends unacknowledged.
TEST_F(BattleFinishPlaybackTest, AWonFinishStopsTheBattleAndHandsTheOutcomeToTheMode) {
    const Shared<BattleAction> action = Finish(BattleIndexOf(1), 255);
    RunToEnd(FinishPart().Process_BattleFinished(action));

    EXPECT_TRUE(flow().IsWin());
    EXPECT_TRUE(flow().IsFinished());
    EXPECT_FALSE(flow().BattleBegun());
    EXPECT_TRUE(flow().TimePause()) << "the model stays stopped";
    EXPECT_FLOAT_EQ(battle_->Time_PlayTotal, 42.5f);
    EXPECT_TRUE(actions().BattleClickEnable());
    EXPECT_EQ(finish_host_.asked, (List<std::string>{"HandOver Prolog", "ended"}));
    EXPECT_TRUE(finish_host_.handed.is_win);
    EXPECT_EQ(finish_host_.handed.alive_card_count, 3);
}

// With a battle server the fallen side is named by its battle index, and both indexes set means both sides fell; the
// mode hands nothing over, since its server answers the acknowledged finish with its notice.
TEST_F(BattleFinishPlaybackTest, WhoWonABattleServersFinishFollowsTheFallenSides) {
    struct Case {
        const char* what;
        // The side named first, and the one named second if any: 0 the own, 1 the other.
        int fallen;
        int also_fallen;
        bool won;
    };
    const Case cases[] = {
        {"the other side fell", 1, -1, true},
        {"the own side fell", 0, -1, false},
        {"both sides fell, the other named first", 1, 0, false},
    };
    for (const Case& c : cases) {
        BuildPvPBattle();
        AttachFinish();
        finish_host_.asked.Clear();
        const Shared<BattleAction> action =
            Finish(BattleIndexOf(c.fallen), c.also_fallen < 0 ? 255 : BattleIndexOf(c.also_fallen));
        RunToEnd(FinishPart().Process_BattleFinished(action));
        EXPECT_EQ(flow().IsWin(), c.won) << c.what;
        EXPECT_TRUE(flow().IsFinished()) << c.what;
        EXPECT_EQ(finish_host_.asked, List<std::string>{"acknowledged"}) << c.what;
    }
}

// Once its popup has closed the battle goes where its mode leaves for, and the aiming curves are hidden.
TEST_F(BattleFinishPlaybackTest, TheBattleEndsWhereItsModeLeavesOnceItsPopupHasClosed) {
    actions().TargetSelection_Draw(Vector3{}, Vector3{1, 1, 0});
    ASSERT_TRUE(actions().CurveInfo().m_Draw);
    FinishPart().OnBattleFinished(0, {});
    EXPECT_FALSE(actions().CurveInfo().m_Draw);
    EXPECT_EQ(finish_host_.asked, List<std::string>{"Leave Prolog"});
}

}  // namespace
}  // namespace zqd
