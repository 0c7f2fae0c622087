#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "screens/battle/battle_effects_controller.h"
#include "screens/battle/page_battle.h"
#include "tests/support/game/shell_test.h"
#include "ui/set_resolution.h"

namespace zqd {
namespace {

// The effects controller by itself, without a battle page.
class BattleEffectsControllerTest : public ShellTest {
protected:
    BattleEffectsController effects_{nullptr};
};

// The camera sees the battle layer over the main camera, which then clears only its depth; once the camera goes, the
// main camera clears its colour again and the glides do nothing.
TEST_F(BattleEffectsControllerTest, TheBattleCameraGlidesWhileItStandsAndGivesTheMainCameraBackItsClear) {
    const Ref<Camera>& main = SetResolution::Instance().m_MainCamera;
    ASSERT_TRUE(main);
    EXPECT_EQ(effects_.BattleCameraMove({100, 50, 0}, 0.05f, 0.2f), 0) << "no camera yet";

    effects_.CreateBattleCamera(PAGE_Battle::kBattleLayer);
    const Ref<Camera> camera = effects_.BattleCamera();
    ASSERT_TRUE(camera);
    EXPECT_TRUE(effects_.BattleCameraBlur());
    EXPECT_EQ(camera->CullingMask(), 1u << PAGE_Battle::kBattleLayer);
    EXPECT_EQ(main->GetClearFlags(), ClearFlags::Depth);
    EXPECT_EQ(effects_.BattleCameraMove({100, 50, 0}, 0.05f, 0.2f), 0.2f);
    EXPECT_EQ(effects_.BattleCameraMoveReset(0.5f), 0.5f);

    effects_.DestroyBattleCamera();
    Step();
    EXPECT_FALSE(effects_.BattleCamera());
    EXPECT_FALSE(camera);
    EXPECT_EQ(main->GetClearFlags(), ClearFlags::Color);
}

// A battle without a boss has no boss scene, and releasing none is harmless.
TEST_F(BattleEffectsControllerTest, ABattleWithoutABossHasNoBossScene) {
    EXPECT_FALSE(effects_.HasBossScene());
    EXPECT_EQ(effects_.BossSceneNumber(), 0);
    effects_.ReleaseBossScene();
    EXPECT_FALSE(effects_.HasBossScene());
}

}  // namespace
}  // namespace zqd
