/*
 * Plays tweens, sequences, tween components and clips against simulated time. A test builds its
 * motion, steps the frame loop by set amounts, then compares the object's position, scale or alpha
 * with the value worked out for that moment. Callbacks append letters to a shared string, which
 * shows both their order and how often they ran. Steps checked in mid-motion are binary fractions
 * such as 0.125, so their sums carry no rounding error.
 */
#include "engine/tween/tween.h"

#include <gmock/gmock.h>

#include "engine/toolkit/ui_widget.h"
#include "engine/tween/clip_player.h"
#include "engine/tween/ui_tweens.h"
#include "tests/support/engine/scene_test.h"

namespace zqd {
namespace {

class TweenTest : public SceneTest {
protected:
    // The text is captured by value, since the action runs long after this call has returned.
    Action Note(std::string what) {
        return Bind(this, [this, what] { notes += what; });
    }
    float X() const { return object->LocalPosition().x; }

    Ref<SceneObject> object = SceneObject::Create("Object");
    std::string notes;
};

TEST(Ease, EveryCurveRunsFromZeroToOneWithoutAJump) {
    for (Ease ease : EnumValues<Ease>()) {
        // A thousandth of the time may move the curve by 0.05 at most, which leaves room for steep
        // curves but not for a break between two pieces of one.
        for (int i = 0; i < 1000; ++i) {
            ASSERT_NEAR(Eased(ease, i / 1000.f), Eased(ease, (i + 1) / 1000.f), 0.05f) << EnumName(ease) << " " << i;
        }
    }
    // OutQuad gives 1 - 0.5 * 0.5 = 0.75, and InOutCubic in its first half gives 4 * 0.25^3 =
    // 0.0625.
    EXPECT_FLOAT_EQ(Eased(Ease::OutQuad, 0.5f), 0.75f);
    EXPECT_FLOAT_EQ(Eased(Ease::InOutCubic, 0.25f), 0.0625f);
}

TEST_F(TweenTest, ASequenceStartsEachPartFromWhereTheLastLeftOff) {
    const Tween sequence = Tween::Sequence(this)
                               .Append(Tween::LocalMoveX(object, 10, 0.5f).OnComplete(Note("a")))
                               .AppendCallback(Note("b"))
                               .Append(Tween::LocalMoveX(object, 30, 0.25f).SetEase(Ease::Linear))
                               .Join(Tween::Scale(object, 2, 0.25f).SetDelay(0.25f))
                               .OnComplete(Note("c"));
    // The moves fill 0 to 0.5 and 0.5 to 0.75. The joined scale starts with the second move, waits
    // 0.25 and ends at 1, so it sets the length.
    EXPECT_FLOAT_EQ(sequence.Duration(), 1);
    for (float seconds : {0.3125f, 0.3125f}) FrameLoop::Step(seconds);
    // At 0.625 the second move is halfway from 10 to 30, and the scale, due at 0.75, has not
    // begun.
    EXPECT_FLOAT_EQ(X(), 20);
    EXPECT_EQ(object->LocalScale().x, 1);
    EXPECT_EQ(notes, "ab");

    // Completing jumps to the end values and reports "c" once; the long step after it must add
    // nothing.
    sequence.Complete();
    Step(60);
    EXPECT_EQ(X(), 30);
    EXPECT_EQ(object->LocalScale().x, 2);
    EXPECT_EQ(notes, "abc");
    EXPECT_FALSE(sequence);
}

TEST_F(TweenTest, EveryPassOfASequencePlaysLikeTheFirst) {
    Tween::Sequence(this)
        .AppendCallback(Note("s"))
        .Append(Tween::LocalMoveX(object, 10, 0.25f).SetEase(Ease::Linear))
        .Append(Tween::LocalMoveX(object, 30, 0.25f).SetEase(Ease::Linear))
        .SetLoops(2);
    for (int pass = 0; pass < 2; ++pass) {
        // A pass lasts 0.5 seconds. The second must set out from 0 again and reach 5 after 0.125,
        // although the first one ended at 30.
        for (float x : {5.f, 10.f, 20.f}) {
            FrameLoop::Step(0.125f);
            EXPECT_FLOAT_EQ(X(), x) << "pass " << pass;
        }
        FrameLoop::Step(0.125f);
    }
    EXPECT_EQ(notes, "ss");
}

TEST_F(TweenTest, LoopsRepeatOrGoBack) {
    Tween::LocalMoveX(object, 8, 0.25f).SetEase(Ease::Linear).SetLoops(2, LoopStyle::Yoyo).OnComplete(Note("y"));
    // 0.0625 seconds into the way back is a quarter of it: 8 - 2 = 6.
    FrameLoop::Step(0.3125f);
    EXPECT_FLOAT_EQ(X(), 6);
    FrameLoop::Step(0.25f);
    EXPECT_EQ(X(), 0);

    Tween::Sequence(this).AppendInterval(0.1f).AppendCallback(Note("r")).AppendInterval(0.1f).SetLoops(3);
    StepFor(1);
    EXPECT_EQ(notes, "yrrr");
}

TEST_F(TweenTest, DiesWithItsTargetAndMayBeKilledOrRestartedFromACallback) {
    Tween::LocalMoveX(object, 1, 0.1f).OnComplete(Bind(this, [this] {
        // Both outer tweens end at 0.1 seconds. The first one's callback kills the second before
        // that has reported, then starts a tween that destroys its own target, so neither "killed"
        // nor "dead" is noted.
        Tween::KillAll();
        Tween::LocalMoveX(object, 2, 1).OnStart(Bind(object, &SceneObject::Destroy)).OnComplete(Note("dead"));
    }));
    Tween::Scale(object, 2, 0.1f).OnComplete(Note("killed"));
    StepFor(2);
    EXPECT_FALSE(object);
    EXPECT_EQ(notes, "");
}

TEST_F(TweenTest, TwoHalfTurnsMakeAWholeOne) {
    Tween::Sequence(this)
        .Append(Tween::LocalRotate(object, {0, 180, 0}, 0.25f))
        .Append(Tween::LocalRotate(object, {0, 360, 0}, 0.125f).SetEase(Ease::Linear));
    FrameLoop::Step(0.3125f);
    // Halfway through the second turn the angle is 180 + 90 = 270. Taking 360 as 0 could turn the
    // object back through 90 instead. Comparing a turned point avoids the two signs that one
    // rotation can have as a quaternion.
    EXPECT_NEAR(Distance(object->TransformPoint({1, 0, 0}), Quaternion::Euler(0, 270, 0) * Vector3(1, 0, 0)), 0, 1e-3f);
}

TEST_F(TweenTest, TypesWholeCharactersAndTags) {
    Tween::Text(
        this, [] { return std::string("...."); }, Bind(this, [this](std::string text) { notes = text; }),
        "[b]가나[/b]cd", 0.5f, true, "")
        .SetEase(Ease::Linear);
    FrameLoop::Step(0.25f);
    // Half the time types two of the four visible characters. Tags take no time, each Korean
    // syllable counts as one though it has three bytes, and the old text's dots fill the places
    // not yet typed.
    EXPECT_EQ(notes, "[b]가나..");
}

TEST_F(TweenTest, AComponentPlaysOnceAndBack) {
    const Ref<UIWidget> widget = object->AddComponent<UIWidget>();
    const Ref<TweenAlpha> tween = TweenAlpha::Begin(object, 0.5f, 0);
    tween->on_finished += Note("f");
    tween->on_finished_once += Note("1");
    FrameLoop::Step(0.125f);
    EXPECT_FLOAT_EQ(widget->Alpha(), 0.75f);
    StepFor(1);
    EXPECT_FALSE(tween->Enabled());
    tween->PlayReverse();
    StepFor(1);
    EXPECT_EQ(widget->Alpha(), 1);
    // The lasting handler runs at the end of both plays, the other one after the first only.
    EXPECT_EQ(notes, "f1f");
    // Beginning again on the same object reuses its component, and a duration of 0 sets the alpha
    // at once.
    EXPECT_EQ(TweenAlpha::Begin(object, 0, 0.5f), tween);
    EXPECT_EQ(widget->Alpha(), 0.5f);
}

TEST_F(TweenTest, AClipPlaysAtItsSpeedInBothDirections) {
    const Ref<ClipPlayer> player = Make<ClipPlayer>("Player");
    object->SetParent(&player->Object());
    object->SetLocalPosition({100, 0, 0});
    // The track finds its target by the name "Object". Its keys are a time and an offset, added to
    // the resting place at 100.
    player->AddClip(AnimationClip::Parse(R"(<Clip><Track target="Object" offset="0 -40 0, 1 0 0"/></Clip>)")->clip,
                    "In");
    player->SetSpeed("In", 2);
    EXPECT_FALSE(player->Play("Missing"));

    player->Play("In", Note("in"));
    // The first key applies at once, before any step: 100 - 40. At double speed the clip's one
    // second takes half a second, so 0.25 seconds brings it to 80.
    EXPECT_EQ(X(), 60);
    FrameLoop::Step(0.25f);
    EXPECT_FLOAT_EQ(X(), 80);
    StepFor(0.3f);
    EXPECT_EQ(X(), 100);
    player->Play("In", Note("out"), PlayDirection::Reverse);
    StepFor(0.6f);
    EXPECT_EQ(X(), 60);
    EXPECT_EQ(notes, "inout");
    // These keys run backwards in time, from 1 to 0.
    EXPECT_THROW(AnimationClip::Parse(R"(<Clip><Track alpha="1 0, 0 1"/></Clip>)"), Error);
}

}  // namespace
}  // namespace zqd
