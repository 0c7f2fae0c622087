// The frame animations that take a value along an easing curve.
#pragma once

#include <optional>

#include "ui/anim/channels.h"
#include "ui/anim/frame_animator.h"

namespace zqd {

class Material;

// FromTo runs from a first value to a second. By adds the first to the present value, and To ends at it.
class EasedAnimation : public FrameAnimation {
public:
    using FrameAnimation::Start;
    // Runs again as it was set up.
    virtual void Start();

protected:
    // None when the subject lacks the property.
    virtual std::optional<Vector4> Read() const = 0;
    // Must bear a subject that is gone, as the steps go on without checking it.
    virtual void Write(Vector4 value) = 0;
    // Gives the total change of one pass. By takes the given value as that change: from 5 with 7
    // given it is 7, while the other modes make it 2.
    virtual Vector4 Change(Vector4 from, Vector4 given) const { return m_mode == ANIM_MODE::By ? given : given - from; }
    // Applied to the start and the goal before the change is computed, so that a pass begins and
    // ends on rounded values.
    virtual Vector4 Rounded(Vector4 value) const { return value; }
    // In FromTo mode, as it starts.
    virtual void ShowStart() {}

    void StartByMode(Vector4 first, Vector4 second);
    // Needs the subject, mode and timing set beforehand, since it computes by the mode, may write
    // to the subject and ends by handing the animation to the animator.
    void StartBetween(Vector4 from, Vector4 given);
    Vector4 Current() const;
    void DoAnim() override { Write(Current()); }
    void WaitDone() override;
    void LoopReset() override;
    void _end() override;

    // Held in channels, as `ToChannels` packs them. `delta` is the change over one pass, and in By
    // mode a new `start` needs a new `end`.
    Vector4 start, delta, end;
};

// Gives a class its type and its starters.
template <class Self, class T, FrameAnimation::ANIM_TYPE kAnimType, class Base = EasedAnimation>
class EasedAnimationOf : public Base {
public:
    // `Launch` asks the animator for this type and casts the result to `Self`, so the animator
    // must make this very class for it.
    static constexpr FrameAnimation::ANIM_TYPE kType = kAnimType;

    // Both give none without a subject. The second starts from the present value, and gives none without that.
    static Ref<Self> Do(const Ref<SceneObject>& target, FrameAnimation::ANIM_MODE mode, T from, T dest,
                        const FrameAnimation::Timing& timing) {
        // With no delay the start callback runs inside this call, before the caller has the
        // returned reference.
        return Launch(target, mode, ToChannels(from), dest, timing);
    }
    static Ref<Self> Do(const Ref<SceneObject>& target, FrameAnimation::ANIM_MODE mode, T dest,
                        const FrameAnimation::Timing& timing) {
        return Launch(target, mode, std::nullopt, dest, timing);
    }

private:
    static Ref<Self> Launch(const Ref<SceneObject>& target, FrameAnimation::ANIM_MODE mode, std::optional<Vector4> from,
                            T dest, const FrameAnimation::Timing& timing) {
        if (!target) return nullptr;
        // Held as this base and not as `Self`, whose override of `Read` is private.
        auto& anim = static_cast<EasedAnimationOf&>(*FrameAnimator::instance().GetAnimation(kType));
        anim.subject = target;
        anim.m_mode = mode;
        anim.SetTiming(timing);
        if (!from) from = anim.Read();
        if (!from) {
            // The animation has not been started, so it must be given back here or the pool would
            // lose it.
            FrameAnimator::instance().ReturnAnimToPool(anim);
            return nullptr;
        }
        anim.StartBetween(*from, ToChannels(dest));
        return static_cast<Self*>(&anim);
    }
};

// Runs from its first value to its second in every mode.
class SpanAnimation : public EasedAnimation {
protected:
    // By too ends at the given value: from 0.2 with 1 given the change is 0.8, and 0.2 + 0.8 is 1.
    Vector4 Change(Vector4 from, Vector4 given) const override { return given - from; }
    // The start was settled when the run was set up, so it is not read from the subject again
    // after a delay.
    void WaitDone() override {}
};

class AnimatePosition : public EasedAnimationOf<AnimatePosition, Vector3, FrameAnimation::ANIM_TYPE::Translate> {
    void StartFrom(const AnimParams& params) override;
    std::optional<Vector4> Read() const override;
    void Write(Vector4 value) override;
    Vector4 Rounded(Vector4 value) const override;
    // Puts the subject at its start before any delay runs, so it does not wait in its old place.
    void ShowStart() override { Write(start); }
    void DoAnim() override;
    void ResetOptions() override;

    // A locked axis keeps whatever position the subject has. `useRound` rounds the steps between
    // start and end as well.
    bool lockValX = false, lockValY = false, lockValZ = false, useRound = false;
};

// By multiplies.
class AnimateScale : public EasedAnimationOf<AnimateScale, Vector3, FrameAnimation::ANIM_TYPE::Scale> {
    void StartFrom(const AnimParams& params) override;
    std::optional<Vector4> Read() const override;
    void Write(Vector4 value) override;
    Vector4 Change(Vector4 from, Vector4 given) const override;
};

class AnimateRotation : public EasedAnimationOf<AnimateRotation, Vector3, FrameAnimation::ANIM_TYPE::Rotate> {
    void StartFrom(const AnimParams& params) override;
    std::optional<Vector4> Read() const override;
    void Write(Vector4 value) override;
};

class FadeSprite : public EasedAnimationOf<FadeSprite, Color, FrameAnimation::ANIM_TYPE::FadeSprite> {
    void StartFrom(const AnimParams& params) override;
    std::optional<Vector4> Read() const override;
    void Write(Vector4 value) override;
};

// Takes the material of the mesh renderer if there is one, and otherwise that of the widget.
class FadeMaterial : public EasedAnimationOf<FadeMaterial, Color, FrameAnimation::ANIM_TYPE::FadeMaterial> {
    void StartFrom(const AnimParams& params) override;
    std::optional<Vector4> Read() const override;
    void Write(Vector4 value) override;
};

class FadeAudio : public EasedAnimationOf<FadeAudio, float, FrameAnimation::ANIM_TYPE::FadeAudio> {
    void StartFrom(const AnimParams& params) override;
    std::optional<Vector4> Read() const override;
    void Write(Vector4 value) override;
};

class TuneAudio : public EasedAnimationOf<TuneAudio, float, FrameAnimation::ANIM_TYPE::TuneAudio> {
    void StartFrom(const AnimParams& params) override;
    std::optional<Vector4> Read() const override;
    void Write(Vector4 value) override;
};

class AnimateSpriteSize : public EasedAnimationOf<AnimateSpriteSize, Vector3, FrameAnimation::ANIM_TYPE::SpriteSize> {
public:
    using EasedAnimation::Start;
    // This declaration hides the inherited `Start` that takes a target, which the
    // using-declaration above brings back.
    void Start() override;

private:
    void StartFrom(const AnimParams& params) override;
    std::optional<Vector4> Read() const override;
    void Write(Vector4 value) override;
    Vector4 Rounded(Vector4 value) const override;
    void ShowStart() override { Write(start); }
    void DoAnim() override;
    void ResetOptions() override;

    bool lockValX = false, lockValY = false, useRound = false;
};

// Of a panel.
class AnimateFadeAlpha
    : public EasedAnimationOf<AnimateFadeAlpha, float, FrameAnimation::ANIM_TYPE::FadeAlpha, SpanAnimation> {
    void StartFrom(const AnimParams& params) override;
    std::optional<Vector4> Read() const override;
    void Write(Vector4 value) override;
    void ShowStart() override { Write(start); }
};

// Turns a card over, and swaps its faces half-way.
class AnimateFlipping
    : public EasedAnimationOf<AnimateFlipping, Vector3, FrameAnimation::ANIM_TYPE::Flipping, SpanAnimation> {
public:
    using EasedAnimation::Start;
    void Start() override;

private:
    void StartFrom(const AnimParams& params) override;
    std::optional<Vector4> Read() const override;
    void Write(Vector4 value) override;
    void ShowStart() override;
    void SwapFaces();
    void StartInitial() override;
    void DoAnim() override;
    void _end() override;
    void ResetOptions() override;

    Ref<SceneObject> main, front, back;
    // True once the faces have been swapped in this run; from then on `DoAnim` adds `delta` to the
    // angle.
    bool bFlip = false;
};

// Blends the subject's widgets towards a colour for as long as it runs.
class AnimateWhiteOut
    : public EasedAnimationOf<AnimateWhiteOut, float, FrameAnimation::ANIM_TYPE::WhiteOut, SpanAnimation> {
public:
    // Read at each render, so it can still be set after `Do` returns.
    Color color = Color::White();

private:
    void StartFrom(const AnimParams& params) override;
    // There is no amount to read from the subject, so a run without a first value begins at 0.
    std::optional<Vector4> Read() const override { return Vector4(); }
    void Write(Vector4 value) override { mAmount = value.x; }
    void StartInitial() override;
    void Release() override;
    void ResetOptions() override;
    void OnRender(Shared<Material> material);

    // Set while the render callback is registered, and none otherwise.
    std::optional<int> mGroupID;
    float mAmount = 0;
};

}  // namespace zqd
