#include <gtest/gtest.h>

#include "battle/battle.h"
#include "battle/card.h"
#include "net/packets/battle_action.h"
#include "screens/battle/battle_fire_playback.h"
#include "screens/battle/page_battle.h"
#include "tests/screens/battle_parts_fixture.h"

namespace zqd {
namespace {

// What the fire playback would ask of the page, noted in order.
class FakeFireHost : public NotingHost<BattleFirePlayback::Host> {
public:
    float CameraCardZoomIn() const override { return 0.05f; }
    Routine PlayHitDrop(Ref<UIBattle_Card>) override {
        asked.Add("PlayHitDrop");
        co_return;
    }
    bool IsGuideEnable(int) const override { return false; }
};

// A fired attack, defence or skill, played by the fire playback alone on the
// prologue's battle.
class BattleFirePlaybackTest : public BattlePartsTest {
protected:
    BattleFirePlaybackTest() { actions().AttachFirePlayback(flow(), page_effects_, hud(), fire_host_); }

    BattleFirePlayback& Fire() { return actions().FirePlayback(); }

    FakeFireHost fire_host_;
    // The effects load under the panels of a page: one without its template,
    // which has none.
    Ref<PAGE_Battle> panels_ = Make<PAGE_Battle>("PAGE_Battle");
    BattleEffectsController page_effects_{panels_};
};

// Every fire routine ends alike, whether its cards are there or not: the model
// goes on, the board takes touches again, no command window stays open, and the
// routine is acknowledged.
TEST_F(BattleFirePlaybackTest, EveryFireEndsByReleasingTheModelAndAcknowledgingItself) {
    using A = eBattleActionType;
    struct Case {
        const char* what;
        eBattleActionType type;
        int owner_card;
        int target_card;
        bool invalid;
        const char* routine;
    };
    const Case cases[] = {
        {"an attack", A::FireAttack, 0, 1, false, "Process_FireAttack"},
        {"an attack at a card that is not there", A::FireAttack, 0, 9, false, "Process_FireAttack"},
        {"a defence", A::FireDefense, 1, 0, false, "Process_FireDefense"},
        {"a defence that the model refused", A::FireDefense, 1, 0, true, "Process_FireDefense"},
        {"a skill at an enemy", A::FireSkill, 2, 0, false, "Process_FireSkill"},
        {"a skill from a card that is not there", A::FireSkill, 9, 0, false, "Process_FireSkill"},
        {"a skill that the model refused", A::FireSkill, 2, 0, true, "Process_FireSkill"},
    };
    for (const Case& c : cases) {
        fire_host_.asked.Clear();
        flow().SetTimePause(true);
        const Shared<BattleAction> action = battle_->POP_BattleAction();
        action->action_type = c.type;
        action->owner_battle_index = Narrow<uint8_t>(BattleIndexOf(0));
        action->owner_card_index = Narrow<uint8_t>(c.owner_card);
        action->target_battle_index = Narrow<uint8_t>(BattleIndexOf(1));
        action->target_card_index = Narrow<uint8_t>(c.target_card);
        action->target_card_list = {Narrow<uint8_t>(c.target_card)};
        action->skill_idx = 0;
        action->skill_invalid = c.invalid;
        const Routine routine = c.type == A::FireAttack    ? Fire().Process_FireAttack(action)
                                : c.type == A::FireDefense ? Fire().Process_FireDefense(action)
                                                           : Fire().Process_FireSkill(action);
        ASSERT_TRUE(routine.Step()) << c.what;
        EXPECT_EQ(battle_->CurrentBattleAction, c.type) << c.what;
        EXPECT_FALSE(actions().BattleClickEnable()) << c.what << ": no touch while it plays";
        RunToEnd(routine);

        EXPECT_FALSE(flow().TimePause()) << c.what;
        EXPECT_TRUE(actions().BattleClickEnable()) << c.what;
        EXPECT_FALSE(Commands()->IsOpen()) << c.what;
        EXPECT_EQ(fire_host_.asked, List<std::string>{std::string(c.routine) + " acknowledged"}) << c.what;
        EXPECT_EQ(action->action_type, eBattleActionType::None) << c.what << ": the action went back to the pool";
    }
}

}  // namespace
}  // namespace zqd
