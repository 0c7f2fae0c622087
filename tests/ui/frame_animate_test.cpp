/*
 * Plays frame animations on a sprite built from template text and checks the sprite while time is
 * stepped. Most tests go through Play, which builds a new sprite with one transition, counts the
 * transition's ends and starts it at once. The last two tests do without a transition: one draws
 * the screen, the other steps an animation by hand.
 */
#include "ui/anim/frame_animate.h"

#include <gtest/gtest.h>

#include "qjlib/engine/widget_shader.h"
#include "tests/support/engine/template_test.h"
#include "ui/anim/anim_params.h"
#include "ui/anim/eased_animations.h"

namespace zqd {
namespace {

class FrameAnimateTest : public TemplateTest {
protected:
    // The attributes go on the Transition tag and the steps inside it. The delegate is added
    // before playing, so that a transition which ends at once is counted too.
    void Play(const std::string& attributes, const std::string& steps) {
        Build(Format(R"(<Sprite class="FrameAnimate" sprite="white" size="100">
                          <Transition name="Go" {0}>{1}</Transition><Node name="Inner"/>
                        </Sprite>)",
                     attributes, steps));
        animate = built->GetComponent<FrameAnimate>();
        animate->GetTransition("Go")->AddTransitionEndDelegate(Bind(this, [this](FrameTransition&) { ++ends; }));
        animate->ForceStart();
        animate->PlayAnim("Go");
    }

    Ref<FrameAnimate> animate;
    int ends = 0;
};

TEST_F(FrameAnimateTest, ASequenceWaitsForAllStepsOfAnIndex) {
    Play(R"(sequential="true")", R"(<Step type="Translate" vec2="100 0" duration="0.5"/>
        <Step type="Rotate" vec2="0 0 90" duration="0.1"/>
        <Step type="Scale" mode="By" vec="3" delay="0.2" duration="0.2" SequentialIndex="1"/>)");
    // The second index waits for the slower step of the first, until 0.5, and then for its own
    // delay of 0.2. At 0.65 the scale is therefore untouched; it is done at about 0.9.
    StepFor(0.65f);
    EXPECT_EQ(built->LocalPosition().x, 100);
    EXPECT_EQ(built->LocalScale().x, 1);
    EXPECT_EQ(ends, 0);
    StepFor(0.4f);
    // By multiplies a scale: 1 times 3 is 3, where adding would give 4.
    EXPECT_EQ(built->LocalScale().x, 3);
    EXPECT_EQ(ends, 1);

    // From the pool, it owes its old transition no turn.
    AnimateScale::Do(built, FrameAnimation::ANIM_MODE::To, Vector3::One(), {.duration = 0.1f});
    StepFor(0.2f);
    EXPECT_EQ(built->LocalScale().x, 1);
}

TEST_F(FrameAnimateTest, RepeatsContinueAndStoppingWritesTheFinalValues) {
    Play("", R"(<Step type="Translate" mode="By" vec="10 0" duration="-0.1" repeatCount="3"/>
        <Step type="SpriteSize" vec="10.2" vec2="20.2" boolVal="true" duration="5"/>
        <Step type="Deactivate" targetSubject="Inner" delay="5"/>)");
    for (int frame = 0; frame < 30; ++frame) {
        const float before = built->LocalPosition().x;
        Step();
        // Each repeat goes on from where the last one ended, so x never falls back and three moves
        // of 10 make 30.
        EXPECT_GE(built->LocalPosition().x, before);
    }
    EXPECT_EQ(built->LocalPosition().x, 30);
    animate->StopAnim();
    // The size step was cut short, yet its final value is written. 20.2 becomes 21, so the size is
    // rounded up, not to the nearest.
    EXPECT_EQ(built->GetComponent<UIWidget>()->Width(), 21);
    EXPECT_FALSE(built->Find("Inner")->ActiveSelf());
    EXPECT_EQ(ends, 1);
}

TEST_F(FrameAnimateTest, EveryTypeSurvivesTheLossOfItsSubject) {
    for (const auto type : EnumValues<FrameAnimation::ANIM_TYPE>()) {
        // The first lifetime loses the subject in the middle of the 0.1 s step, the second after
        // its end.
        for (const float lifetime : {0.05f, 0.3f}) {
            Play("", Format(R"(<Step type="{0}" vec="1" vec2="2" duration="0.1"/>)", type));
            StepFor(lifetime);
            // Some types may have destroyed the subject themselves by now, so it is tested first.
            if (built) built->Destroy();
            Step(2);
            const bool lacks_transition = type == FrameAnimation::ANIM_TYPE::FrameAnimateClip;
            EXPECT_EQ(TakeErrors().Count(), lacks_transition ? 1 : 0) << EnumName(type);
            EXPECT_EQ(FrameAnimator::instance().GetNumAnimations(), 0) << EnumName(type);
        }
    }
}

TEST_F(FrameAnimateTest, AWhiteOutShowsOnlyWhileItRunsHoweverItIsEnded) {
    struct Face : Component, IWidgetShaderObject {
        List<Ref<UIWidget>> CollectShaderWidgets() override { return {face}; }
        Ref<UIWidget> face;
    };
    AnimParams flash;
    flash.color = Color::Red();
    flash.floatVal = flash.floatVal2 = 1;
    flash.duration = 1;
    for (const bool ended : {true, false}) {
        const Ref<Face> card = Add<Face>();
        card->face = AddBox(Color::White(), {}, &card->Object());
        const Ref<FrameAnimation> anim = FrameAnimator::instance().GetAnimation(FrameAnimation::ANIM_TYPE::WhiteOut);
        ASSERT_TRUE(anim->Start(&card->Object(), flash));
        Shoot();
        EXPECT_EQ(ColorAt(0, 0), "FF0000");
        ended ? anim->End() : anim->Stop();
        Shoot();
        // A shader left on the widget by either way of ending would still draw red here.
        EXPECT_EQ(ColorAt(0, 0), "FFFFFF") << (ended ? "ended" : "stopped");
        card->Object().Destroy();
    }
}

TEST_F(FrameAnimateTest, ADelayThatLandsOnZeroStillAnnouncesTheStart) {
    const Ref<FrameAnimation> anim = AnimatePosition::Do(
        SceneObject::Create(), FrameAnimation::ANIM_MODE::By, Vector3::One(),
        {.duration = 1, .delay = 0.5f, .on_start = Bind(this, [this](FrameAnimation&) { ++ends; })});
    // One step uses up the delay exactly, with no time left over for the animation itself. The
    // start must still be announced in that step; here the counter counts starts, not ends.
    anim->Step(0.5f);
    EXPECT_EQ(ends, 1);
}

}  // namespace
}  // namespace zqd
