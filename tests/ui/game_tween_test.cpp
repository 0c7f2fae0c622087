/*
 * Checks the tweens that move, fade and shade widgets, the easing curves behind them, and the
 * counters and monitors for changing numbers. The fixture builds one sprite with two named
 * animations, and its Counter callback adds to finishes, so that a test can see each end reported
 * once. Tests step time to a moment just before or after an expected end and then read the sprite.
 */
#include <gtest/gtest.h>

#include "base/format.h"
#include "engine/render/shader.h"
#include "engine/scene/time.h"
#include "tests/support/engine/template_test.h"
#include "ui/anim/frame_curves.h"
#include "ui/anim/frame_numeric.h"
#include "ui/anim/game_tween_container.h"
#include "ui/anim/motion_tweens.h"
#include "ui/anim/tween_shader.h"
#include "ui/anim/widget_tween_shortcuts.h"

namespace zqd {
namespace {

class GameTweenTest : public TemplateTest {
protected:
    GameTweenTest() {
        tweens = Build(R"(
            <Sprite class="GameTweenContainer" sprite="white" size="100">
              <Anim name="Slide"><Tween move="100 0" time="0.5" easetype="easeOutExpo" custom_id="way"/></Anim>
              <Anim name="Show">
                <Tween fade_from="0" fade="0.5" time="0.25"/>
                <Tween target="Inner" zoom="2" time="0.1" looptype="pingPong"/>
              </Anim>
              <Node name="Inner"/>
            </Sprite>)")
                     ->GetComponent<GameTweenContainer>();
    }
    Action Counter() {
        return Bind(this, [this] { ++finishes; });
    }
    // Wraps a tween in an animation made in code and plays it as a named one would be, so each
    // finished Run adds one to finishes.
    void Run(const Shared<GameTween>& tween) {
        const Shared<GameTweenAnim> anim = GameTweenContainer::CreateAnim("Code");
        anim->AddTween(tween);
        tweens->PlayAnim(anim, Counter());
    }

    Ref<GameTweenContainer> tweens;
    int finishes = 0;
};

TEST_F(GameTweenTest, ANamedAnimationEndsExactlyReportsOnceAndRereadsItsArguments) {
    EXPECT_FALSE(tweens->Play("Nothing", Counter()));
    tweens->Play("Slide", Counter());
    StepFor(0.2f);
    tweens->Pause("Slide", true);
    // The pause lasts twice as long as the whole tween, so a tween that ran on would have
    // finished. The steps around it add up to 0.6 s, just over its 0.5.
    StepFor(1);
    EXPECT_EQ(finishes, 0);
    tweens->Pause("Slide", false);
    StepFor(0.4f);
    EXPECT_EQ(built->LocalPosition().x, 100);
    // With nothing left to play, the container switches itself off.
    EXPECT_FALSE(tweens->Enabled());

    // The arguments are read again at each play. StopAll then jumps straight to the new end, -7,
    // and finishes stays at 1 because this play was given no callback.
    tweens->GetAnim("Slide")->GetTweenByCustomID("way")->TweenArguments()["position"] = Vector3(-7, 0, 0);
    tweens->Play("Slide");
    tweens->StopAll();
    EXPECT_EQ(built->LocalPosition().x, -7);
    EXPECT_EQ(finishes, 1);
}

TEST_F(GameTweenTest, AnEndlessTweenOutlastsTheFinishUntilItsAnimationIsRemoved) {
    tweens->Play("Show", Counter());
    // The fade ends at 0.25, but the zoom goes back and forth without end. The finish is reported
    // for the fade alone, while the animation still counts as running.
    StepFor(0.35f);
    EXPECT_EQ(finishes, 1);
    EXPECT_EQ(built->GetComponent<UIWidget>()->Alpha(), 0.5f);
    EXPECT_TRUE(tweens->GetAnim("Show")->IsRunning());
    tweens->RemoveAnim("Show");
    // Removal puts the zoom at its end value; reading it over five frames shows that nothing moves
    // it any more.
    for (int frame = 0; frame < 5; ++frame, Step()) EXPECT_EQ(built->Find("Inner")->LocalScale().x, 2);
}

TEST_F(GameTweenTest, ACallbackMayPlayAgainOrDestroyTheOwner) {
    // The first end, at 0.5 s, starts the same animation from inside its own callback. The second,
    // at about 1 s, destroys the container's object while the container is still calling out, so
    // nothing of it may be touched after that.
    tweens->Play("Slide", Bind(this, [this] { tweens->Play("Slide", Bind(this, [this] { built->Destroy(); })); }));
    StepFor(0.8f);
    EXPECT_TRUE(built);
    StepFor(0.5f);
    EXPECT_FALSE(built);
}

TEST_F(GameTweenTest, EveryKindEndsWhereItShould) {
    const Vector3 some(10, 20, 30);
    // Shakes and punches return to where they began, and the move goes to 50 and back in two legs
    // of 0.05 s. Each tween therefore ends at the origin, where the next one starts. Capitals in
    // an argument's name or loop type must make no difference.
    for (const Shared<GameTween>& tween :
         {GameTween::ShakePosition(built, some, 0.1f), GameTween::PunchPosition(built, some, 0.1f),
          GameTween::PunchRotation(built, some, 0.1f), GameTween::PunchScale(built, some, 0.1f),
          GameTween::MoveTo(built, {{"X", 50}, {"time", 0.05}, {"looptype", "PINGPONG"}, {"loopcount", 1}})}) {
        Run(tween);
        StepFor(0.4f);
        EXPECT_LT(built->LocalPosition().Magnitude(), 0.01f) << tween->regist;
        EXPECT_NEAR(built->LocalRotation().w, 1, 1e-5f) << tween->regist;
        EXPECT_EQ(built->LocalScale(), Vector3::One());
    }
    Run(GameTween::MoveTo(built, {{"path", List<Vector3>{{0, 5, 0}, some}}, {"time", 0.1}}));
    StepFor(0.2f);
    EXPECT_LT(Distance(built->LocalPosition(), some), 0.001f);

    // With time standing still, a tween of zero length must still reach its end.
    Time::SetScale(0);
    Run(GameTween::ScaleTo(built, some, 0));
    Step(3);
    EXPECT_EQ(built->LocalScale(), some);
    Run(GameTween::AudioTo(built, 1, 1, 1));
    EXPECT_EQ(TakeErrors(), List<std::string>{"GameTween Error: AudioTo requires an AudioSource."});
    // Five tweens in the loop, the path, the scale and the failed AudioTo make 8: a tween that
    // cannot start still reports its finish.
    EXPECT_EQ(finishes, 8);
}

TEST(Curves, RunFromStartToEndAndStayFiniteOutsideThePass) {
    using enum FrameCurves::EASING_TYPE;
    for (const auto type : EnumValues<FrameCurves::EASING_TYPE>()) {
        const auto curve = FrameCurves::GetInterpolator(type);
        // The arguments are time, start, change and duration, so the curve runs from 3 at time 0
        // to 3 + 1 = 4 at time 2.
        EXPECT_NEAR(curve(0, 3, 1, 2), 3, 0.001f) << EnumName(type);
        EXPECT_NEAR(curve(2, 3, 1, 2), 4, 0.001f) << EnumName(type);
        // Frames can overshoot the duration. Adding both results checks them together, since one
        // that is not finite spoils the sum.
        EXPECT_TRUE(std::isfinite(curve(2.1f, 3, 1, 2) + curve(-0.1f, 3, 1, 2))) << EnumName(type);
    }
    EXPECT_EQ(FrameCurves::GetInterpolator(ExponentialIn)(0, 0, 1024, 1), 1);
    // A quarter of the time is half of the outward part, which covers 8 of the 16: 8 × (1 − 0.5³)
    // = 7.
    EXPECT_EQ(FrameCurves::GetInterpolator(CubicOutIn)(0.25f, 0, 16, 1), 7);
    EXPECT_NEAR(GameTween::Ease(GameTween::EaseType::easeInBack, 0, 1, 0.5f), -0.0877f, 1e-4f);
    EXPECT_NEAR(GameTween::Ease(GameTween::EaseType::easeOutBounce, 0, 1, 0.2f), 0.3025f, 1e-4f);
    // Angles take the shorter way: from 350 to 10 is 20 forward across 360, not 340 back.
    EXPECT_EQ(GameTween::clerp(350, 10, 1), 370);
    EXPECT_NEAR(GameTween::PathLength(List<Vector3>{{}, {10, 0, 0}}), 10, 1e-3f);
}

TEST_F(GameTweenTest, CountersEndExactlyAndMonitorsReportTheirPhases) {
    // A float cannot hold 100,000,002 exactly, as its values lie 8 apart there, so the large
    // counter must not depend on one to recognise its end. A duration of 0 ends at the first
    // update.
    FrameNumeric small(0, 7, 1), large(1, 100'000'002, 1), instant(0, 5, 0);
    EXPECT_TRUE(instant.Update());
    StepFor(0.5f);
    small.Update();
    // Half of 7 is cut down to 3. DeltaValue gives the change since it was last asked, so asking
    // again gives 0.
    EXPECT_EQ(small.DeltaValue(), 3);
    EXPECT_EQ(small.DeltaValue(), 0);
    StepFor(0.6f);
    EXPECT_TRUE(large.Update());

    int gold = 10;
    std::string shown;
    FrameNumericMonitoringInt monitor(
        Unowned([&] { return gold; }),
        Unowned([&](int value, FrameNumericMonitoringType phase) { shown += Format("{0} {1},", phase, value); }),
        0.21f);
    // From 10 to 11 no whole number lies between, so Start is followed by Finish; from 11 to 13
    // the monitor also reports 12. Frames without a change report nothing.
    for (const int next : {11, 13}) {
        gold = next;
        for (int frame = 0; frame < 30; ++frame, Step()) monitor.Update();
    }
    EXPECT_EQ(shown, "Reset 10,Start 10,Finish 11,Start 11,Animating 12,Finish 13,");
}

// An action may add and remove monitors: the update goes on through those that stood when it began.
TEST_F(GameTweenTest, AMonitorsUpdateGoesThroughThoseThatStoodWhenItBegan) {
    FrameNumericMonitoringManager manager;
    int value = 0;
    std::string started;
    std::function<void()> on_first;
    const auto make = [&](std::string name) {
        return MakeShared<FrameNumericMonitoringInt>(Unowned([&] { return value; }),
                                                     Unowned([&, name](int, FrameNumericMonitoringType phase) {
                                                         if (phase != FrameNumericMonitoringType::Start) return;
                                                         started += name;
                                                         // The exchange empties on_first before calling it,
                                                         // so the change to the list happens once, in the
                                                         // middle of A's turn.
                                                         if (name == "A" && on_first)
                                                             std::exchange(on_first, nullptr)();
                                                     }),
                                                     0.0f);
    };
    const Shared<FrameNumericMonitoringInt> b = make("B");
    manager.Add(make("A"));
    manager.Add(b);
    manager.Add(make("C"));
    on_first = [&] {
        manager.Remove(b);
        manager.Add(make("D"));
    };
    value = 5;
    // A removes B and adds D during this update. B still gets its turn and D has to wait for the
    // next one, which then goes through A, C and D.
    manager.Update();
    EXPECT_EQ(started, "ABC");
    value = 9;
    manager.Update();
    EXPECT_EQ(started, "ABCACD");
    EXPECT_EQ(manager.Count(), 3);
}

TEST_F(GameTweenTest, AShaderTweenShowsUntilItsEnd) {
    // The sprite is white, so red in the first picture comes from the tween's colour, and white in
    // the second shows that the shader is gone after 0.2 s.
    const Ref<TweenShader> tween =
        TweenShader::Begin(1, built, std::nullopt, 0.2f, Shader::Find(shaders::kColorBlend), true, true);
    tween->AddProperty("_Color", TweenShader::ePropertyType::Color, Color::Red(), Color::Red());
    tween->AddProperty("_Amount", TweenShader::ePropertyType::StaticFloat, 1.f, 0.f);
    Step();
    Shoot();
    EXPECT_EQ(ColorAt(0, 0), "FF0000");
    StepFor(0.3f);
    Shoot();
    EXPECT_EQ(ColorAt(0, 0), "FFFFFF");
}

TEST_F(GameTweenTest, ShortcutsAndMotionTweensMoveTheirWidget) {
    const Ref<UIWidget> box = AddBox(Color::Red());
    WidgetTweenShortcuts::TweenWidthTo(box, 400, 300, 0.2f);
    // The tilt follows the movement of the box: it leans while the curve carries it to the right
    // and stands upright again once it rests.
    TweenTilt::Instance(&box->Object());
    TweenCurve::Begin(&box->Object(), 0.2f, {{}, {200, 0, 0}}, false, QJX_Easing::EasingType::Linear);
    StepFor(0.1f);
    EXPECT_GT(box->Width(), 300);
    EXPECT_LT(box->Object().LocalRotation().z, -0.001f);
    StepFor(1);
    EXPECT_EQ(box->Width(), 300);
    EXPECT_EQ(box->Object().LocalPosition().x, 200);
    EXPECT_NEAR(box->Object().LocalRotation().z, 0, 1e-4f);
}

}  // namespace
}  // namespace zqd
