#include <gtest/gtest.h>

#include "battle/battle.h"
#include "engine/scene/scene_object.h"
#include "net/packets/battle_action.h"
#include "player/battle_data.h"
#include "screens/battle/battle_actions_controller.h"
#include "screens/battle/battle_cards_controller.h"
#include "screens/battle/ui_battle_deck.h"
#include "tests/screens/battle_page_fixture.h"

namespace zqd {
namespace {

// The actions controller by itself, on the model of the prologue's battle and two bare deck views, without a page.
class BattleActionsControllerTest : public ShellTest {
protected:
    BattleActionsControllerTest() {
        BattlePageTest::MakeBattle();
        battle_ = BattleData::Instance().GetBattle();
        for (const char* name : {"SelfDeck", "EnemyDeck"})
            decks_.Add(SceneObject::Create(name)->AddComponent<UIBattle_Deck>());
        decks_[1]->SetIsEnemy(true);
        cards_.Attach(decks_, SceneObject::Create("Pool"));
    }

    // A routine that notes its name at each step and ends after `steps` of them.
    Routine Noting(std::string name, int steps) {
        for (int i = 0; i < steps; ++i) {
            steps_.Add(name);
            if (i + 1 < steps) co_await NextFrame();
        }
    }

    void Queue(eBattleActionType type) {
        const Shared<BattleAction> action = battle_->POP_BattleAction();
        action->action_type = type;
        battle_->AddBattleAction(action, false);
    }

    Shared<Battle> battle_;
    List<Ref<UIBattle_Deck>> decks_;
    BattleCardsController cards_;
    BattleActionsController actions_{&cards_};
    List<std::string> steps_;
};

// One routine runs at a time; one that ends lets the next take its first step in the same frame.
TEST_F(BattleActionsControllerTest, PlaybackRoutinesRunOneAfterAnother) {
    EXPECT_FALSE(actions_.HasActionProcess());
    actions_.EnqueueActionProcess(Noting("a", 2));
    actions_.EnqueueActionProcess(Noting("b", 1));
    actions_.EnqueueActionProcess(Noting("c", 2));
    EXPECT_TRUE(actions_.HasActionProcess());
    List<List<std::string>> frames;
    for (int i = 0; i < 4; ++i) {
        steps_.Clear();
        actions_.StepPlayback();
        frames.Add(steps_);
    }
    EXPECT_EQ(frames, (List<List<std::string>>{{"a"}, {"a", "b"}, {"c"}, {"c"}}));
    EXPECT_FALSE(actions_.HasActionProcess());
}

// The model's actions become routines up to a finish; what stands behind the finish is dropped with the list.
TEST_F(BattleActionsControllerTest, CollectingStopsAtAFinishAndEmptiesTheModelsList) {
    EXPECT_FALSE(actions_.CollectBattleAction(*battle_, Unowned([](const Shared<BattleAction>&) { return Routine(); })))
        << "nothing to collect";
    for (eBattleActionType type : {eBattleActionType::FireAttack, eBattleActionType::BattleBegin,
                                   eBattleActionType::BattleFinished, eBattleActionType::FireSkill})
        Queue(type);
    List<eBattleActionType> made;
    const auto make = Unowned([this, &made](const Shared<BattleAction>& action) -> Routine {
        made.Add(action->action_type);
        // The attack has no playback here.
        if (action->action_type == eBattleActionType::FireAttack) return Routine();
        return Noting(EnumName(action->action_type), 1);
    });
    EXPECT_TRUE(actions_.CollectBattleAction(*battle_, make));
    EXPECT_EQ(made, (List<eBattleActionType>{eBattleActionType::FireAttack, eBattleActionType::BattleBegin,
                                             eBattleActionType::BattleFinished}));
    EXPECT_FALSE(battle_->HasBattleAction());
    while (actions_.HasActionProcess()) actions_.StepPlayback();
    EXPECT_EQ(steps_, (List<std::string>{"BattleBegin", "BattleFinished"}));
}

// Aiming at itself raises the curve's end; a whole side draws a curve to each card; an open window takes every
// touch, and dropping the command closes its gates but the cards' and hides the curves.
TEST_F(BattleActionsControllerTest, TheCurvesFollowTheAimAndDroppingTheCommandClosesTheWindow) {
    actions_.TargetSelection_Draw({1, 2, 3}, Vector3{1, 2, 3});
    ASSERT_TRUE(actions_.CurveInfo().m_Draw);
    EXPECT_EQ(*actions_.CurveInfo().m_EndPositions, (List<Vector3>{{1, 2.2f, 3}}));
    EXPECT_FALSE(actions_.TargetedCardAll());

    actions_.TargetSelection_Draw({0, 0, 0}, List<Vector3>{});
    EXPECT_EQ(actions_.CurveInfo().m_EndPositions->Count(), 1) << "an empty side changes nothing";
    actions_.TargetSelection_Draw({0, 0, 0}, List<Vector3>{{1, 1, 0}, {2, 1, 0}, {3, 1, 0}});
    EXPECT_EQ(actions_.CurveInfo().m_EndPositions->Count(), 3);
    EXPECT_TRUE(actions_.TargetedCardAll());

    actions_.HoldCommandWindow();
    EXPECT_FALSE(actions_.CommandSelectEnable());
    EXPECT_FALSE(actions_.TargetCardSelectEnable());
    actions_.OpenCommandWindow();
    EXPECT_TRUE(actions_.CommandSelectEnable());
    EXPECT_TRUE(actions_.TargetCardSelectEnable());
    EXPECT_TRUE(actions_.BackgroundClickEnable());
    EXPECT_TRUE(actions_.CardSelectEnable());
    actions_.CommandUnSelect();
    EXPECT_FALSE(actions_.CommandSelectEnable());
    EXPECT_FALSE(actions_.BackgroundClickEnable());
    EXPECT_FALSE(actions_.TargetCardSelectEnable());
    EXPECT_TRUE(actions_.CardSelectEnable()) << "the cards stay selectable";
    EXPECT_FALSE(actions_.TargetedCardAll());
    EXPECT_FALSE(actions_.CurveInfo().m_Draw);
    EXPECT_FALSE(actions_.CurveInfo().m_EndPositions);
    EXPECT_EQ(actions_.LastTargetType(), eSKILL_TARGET_TYPE::None);
}

}  // namespace
}  // namespace zqd
