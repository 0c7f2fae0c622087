#include <gtest/gtest.h>

#include "battle/battle.h"
#include "engine/scene/scene_object.h"
#include "engine/toolkit/ui_panel.h"
#include "player/battle_data.h"
#include "screens/battle/battle_hud_controller.h"
#include "system/save/save_data.h"
#include "tests/screens/battle_page_fixture.h"

namespace zqd {
namespace {

// The HUD controller by itself, on the model of the prologue's battle, without a page or its widgets.
class BattleHudControllerTest : public ShellTest {
protected:
    BattleHudControllerTest() {
        BattlePageTest::MakeBattle();
        battle_ = BattleData::Instance().GetBattle();
    }

    // The battle with only these switches.
    void Flags(eBattleFlags flags) {
        battle_->SetBattleFlag(battle_->BattleFlags(), true);
        battle_->SetBattleFlag(flags, false);
    }

    Shared<Battle> battle_;
    BattleHudController hud_;
};

// Automatic play is forced where the battle cannot be played by hand, off unless the battle starts it, and left as
// it was where the battle allows no automatic play; a saved speed is applied only where speed is allowed and either
// counts without automatic play or automatic play is on, and an unoffered speed then falls back to normal speed.
TEST_F(BattleHudControllerTest, TheBattleBeginsWithTheAutomaticPlayAndSpeedThatItsSwitchesAllow) {
    using F = eBattleFlags;
    constexpr int kUnofferedSpeed = 99;
    struct Case {
        eBattleFlags flags;
        bool auto_before;
        bool auto_after;
        int speed_after;
    };
    const Case cases[] = {
        {F::CannotManual, false, true, 0},       {F::CannotManual | F::CannotSpeed, false, true, kUnofferedSpeed},
        {F::None, true, false, kUnofferedSpeed}, {F::SpeedWhenNotAuto, false, false, 0},
        {F::CannotAuto, true, true, 0},          {F::CannotAuto, false, false, kUnofferedSpeed},
    };
    SaveData::Instance().SetBattleSpeed(battle_->BattleMode(), kUnofferedSpeed);
    for (const Case& c : cases) {
        Flags(c.flags);
        hud_.SetAutoBattleUnsaved(c.auto_before);
        hud_.ApplyStartSettings(*battle_);
        EXPECT_EQ(hud_.IsCurrentAutoBattle(), c.auto_after) << static_cast<int>(c.flags);
        EXPECT_EQ(hud_.CurrentBattleSpeedIdx(), c.speed_after) << static_cast<int>(c.flags);
        EXPECT_EQ(SaveData::Instance().GetBattleSpeed(battle_->BattleMode()), kUnofferedSpeed) << "nothing is saved";
    }
}

// The first skill is saved only where the battle allows automatic play, and the speed needs a battle.
TEST_F(BattleHudControllerTest, TheSettersSaveForTheBattlesModeWhereItAllowsThem) {
    constexpr eBattleMode kMode = eBattleMode::WorldDungeon;
    SaveUserData& save = SaveData::Instance();
    const bool saved_first_skill = save.IsAutoFirstSkillBattle(kMode);

    const Battle no_auto(kMode, eGlobalBattleConfigFlag{}, eBattleFlags::CannotAuto);
    hud_.SetIsCurrentAutoFirstSkillBattle(&no_auto, !saved_first_skill);
    EXPECT_EQ(hud_.IsCurrentAutoFirstSkillBattle(), !saved_first_skill);
    EXPECT_EQ(save.IsAutoFirstSkillBattle(kMode), saved_first_skill);
    const Battle battle(kMode, eGlobalBattleConfigFlag{}, eBattleFlags::None);
    hud_.SetIsCurrentAutoFirstSkillBattle(&battle, !saved_first_skill);
    EXPECT_EQ(save.IsAutoFirstSkillBattle(kMode), !saved_first_skill);

    const bool saved_auto = save.IsAutoBattle(kMode);
    hud_.SetIsCurrentAutoBattle(nullptr, !saved_auto);
    EXPECT_EQ(hud_.IsCurrentAutoBattle(), !saved_auto);
    EXPECT_EQ(save.IsAutoBattle(kMode), saved_auto) << "nothing is saved without a battle";
    hud_.SetIsCurrentAutoBattle(&battle, !saved_auto);
    EXPECT_EQ(save.IsAutoBattle(kMode), !saved_auto);

    EXPECT_THROW(hud_.SetCurrentBattleSpeedIdx(nullptr, 2), Error);
    hud_.SetCurrentBattleSpeedIdx(&battle, 2);
    EXPECT_EQ(hud_.CurrentBattleSpeedIdx(), 2);
    EXPECT_EQ(save.GetBattleSpeed(kMode), 2);
}

// The panels answer by name once they are attached, and an unknown name finds none.
TEST_F(BattleHudControllerTest, PanelsAreFoundByTheirNames) {
    EXPECT_FALSE(hud_.Panel("Board")) << "none before the set-up";
    BattleHudController::Widgets widgets;
    widgets.panel_board = SceneObject::Create("Board")->AddComponent<UIPanel>();
    widgets.panel_ui_front = SceneObject::Create("UIFront")->AddComponent<UIPanel>();
    hud_.Attach(widgets);
    EXPECT_EQ(hud_.Panel("Board"), widgets.panel_board);
    EXPECT_EQ(hud_.Panel("UIFront"), widgets.panel_ui_front);
    EXPECT_FALSE(hud_.Panel("Nowhere"));
}

}  // namespace
}  // namespace zqd
