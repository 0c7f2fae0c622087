/*
 * Checks a component that moves a camera rig towards a point or a target, and an effect that
 * renders the camera into a small temporary target. Positions are compared after a number of
 * steps, since the mover changes the rig as frames pass and not inside the call. The settings for
 * target, smoothing and locked height decide which way it takes.
 */
#include "engine/render/camera.h"
#include "engine/render/render_target.h"
#include "qjlib/engine/qj_camera_effect.h"
#include "qjlib/engine/qj_camera_move.h"
#include "tests/support/engine/scene_test.h"

namespace zqd {
namespace {

class CameraComponentTest : public SceneTest {
protected:
    static constexpr Vector3 kHome{1, 2, 3};

    CameraComponentTest() {
        // The rig must stand at home before the mover is added, because the mover takes its
        // original position from the rig.
        rig_->SetPosition(kHome);
        mover_ = rig_->AddComponent<QJ_CameraMove>();
    }

    Ref<SceneObject> rig_ = SceneObject::Create("Rig");
    Ref<QJ_CameraMove> mover_;
};

TEST_F(CameraComponentTest, GlidesWithoutOvershootAndReturns) {
    // With this left on and no target set, the mover would head straight home instead of to the
    // given point.
    mover_->m_UseTarget = false;
    mover_->m_LockY = true;
    Step();
    EXPECT_EQ(rig_->Position(), kHome);

    mover_->SetPosition({101, 50, 3});
    StepFor(0.3f);
    // After 0.3 seconds about 59 of the 100 units are covered, so the movement eases and doesn't
    // jump.
    EXPECT_NEAR(rig_->Position().x, 60, 3);
    mover_->SetVeloctiy({5000, 0, 0});
    // The speed set above would carry the rig far past 101 within a few frames. The check runs
    // before every step so that even a brief overshoot fails.
    for (int frame = 0; frame < 60; ++frame, Step()) ASSERT_LE(rig_->Position().x, 101);
    // Height 50 was asked for, but the lock keeps the 2 that the rig started with.
    EXPECT_EQ(rig_->Position(), Vector3(101, 2, 3));

    mover_->ResetPosition(0.05f);
    StepFor(0.5f);
    EXPECT_LT(Distance(rig_->Position(), kHome), 0.01f);
}

TEST_F(CameraComponentTest, FollowsATargetAndGoesHomeWhenItIsGone) {
    const Ref<SceneObject> target = SceneObject::Create("Target");
    mover_->m_UseSmoothing = false;
    mover_->SetTarget(target);
    target->SetPosition({9, 8, 7});
    Step();
    EXPECT_EQ(rig_->Position(), Vector3(9, 8, 7));
    target->Destroy();
    // Losing the target sends the rig home, and the mover then switches itself off.
    Step(2);
    EXPECT_EQ(rig_->Position(), kHome);
    EXPECT_FALSE(mover_->Enabled());
}

// A window resized rescales the root that holds the camera: home is where the rig stands under it now, not where it
// stood in the world before, or the camera would zoom on its next move.
TEST_F(CameraComponentTest, HomeFollowsAParentScaledAfterwards) {
    const Ref<SceneObject> root = SceneObject::Create("Root");
    const Ref<SceneObject> rig = SceneObject::Create("Rig", root);
    rig->SetLocalPosition({0, 0, -800});
    const Ref<QJ_CameraMove> mover = rig->AddComponent<QJ_CameraMove>();
    root->SetLocalScale(Vector3::One() * 1.25f);
    // The mover was added at a local depth of -800, and the later scale of 1.25 turns that into
    // -1000 in the world. A world position stored at the start would still say -800.
    EXPECT_EQ(mover->OriginalPosition(), Vector3(0, 0, -1000));
    mover->SetPosition({5, 5, -900});
    Step(2);
    EXPECT_EQ(rig->LocalPosition(), Vector3(0, 0, -800)) << "a mover that follows with no target goes home at once";
    mover->m_UseTarget = false;
    mover->m_UseSmoothing = false;
    mover->ResetPosition();
    Step();
    EXPECT_EQ(rig->LocalPosition(), Vector3(0, 0, -800));
}

TEST_F(CameraComponentTest, BlurKeepsOneMaterialAndGivesItsTargetBack) {
    const Ref<Camera> camera = rig_->AddComponent<Camera>();
    const Ref<QJ_CameraEffect> effect = rig_->AddComponent<QJ_CameraEffect>();
    effect->Blur();
    const Shared<RenderTarget> target = camera->TargetTexture();
    const Shared<Material> material = effect->BlurMaterial();
    EXPECT_EQ(camera->PixelWidth(), 128);

    // A second blur must reuse the material and target; a new pair for each call would leave the
    // first without an owner.
    effect->Blur();
    EXPECT_EQ(effect->BlurMaterial(), material);
    EXPECT_EQ(camera->TargetTexture(), target);
    effect->DestroyComponent();
    Step();
    EXPECT_FALSE(camera->TargetTexture());
    // Asking for a temporary target of the same size returns the same object, which shows that the
    // effect has handed it back.
    EXPECT_EQ(RenderTarget::GetTemporary(128, 128), target);
}

}  // namespace
}  // namespace zqd
