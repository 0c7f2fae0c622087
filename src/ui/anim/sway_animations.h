// The frame animations that move a value about where it stands, and put it back at their end.
#pragma once

#include "ui/anim/frame_animator.h"

namespace zqd {

// One class serves every pairing of a value to move with a way of moving it; both are fixed at
// construction and the methods branch on them. The subject has to be set before a start, because
// the resting value is read from it there.
class SwayAnimation : public FrameAnimation {
public:
    enum class Aspect { Position, Scale, Rotation };
    // Jitter draws a new offset at each update, within a range that shrinks to nothing by the end.
    // FadingWave is a sine that shrinks in the same way, while Wave keeps its full reach
    // throughout.
    enum class Motion { Punch, Jitter, FadingWave, Wave };

    using FrameAnimation::Start;
    // Runs again as it was set up.
    void Start() { StartCommon(); }

protected:
    SwayAnimation(Aspect aspect, Motion motion) : aspect(aspect), motion(motion) {}

    // For a jitter and a steady wave, a negative number asks for a random one from 1 to its size.
    void StartSway(Vector3 reach, Vector3 waves);

private:
    void StartFrom(const AnimParams& params) override;
    void DoAnim() override;
    void WaitDone() override;
    void _end() override;
    // Gives one on each axis for a scale, not the subject's present scale.
    Vector3 Read() const;
    // Does nothing once the subject is gone, so a run may outlast it.
    void Write(Vector3 value) const;
    float Offset(float reach, float waves) const;

    Aspect aspect;
    Motion motion;
    // These outlive a run: the Start without arguments uses them again, with no new draw of random
    // sizes.
    Vector3 start, magnitude, oscillations;
};

// Binds an animation type to its aspect and motion at compile time, so that each alias below is a
// class of its own.
template <FrameAnimation::ANIM_TYPE kAnimType, SwayAnimation::Aspect kAspect, SwayAnimation::Motion kMotion>
class SwayAnimationOf : public SwayAnimation {
public:
    static constexpr ANIM_TYPE kType = kAnimType;

    SwayAnimationOf() : SwayAnimation(kAspect, kMotion) {}

    // None without a subject. Only the waves have oscillations.
    static Ref<SwayAnimationOf> Do(const Ref<SceneObject>& target, Vector3 reach, const Timing& timing,
                                   Vector3 waves = {}) {
        if (!target) return nullptr;
        // The cast is unchecked: what the animator hands out for kType has to be this very class.
        auto& anim = static_cast<SwayAnimationOf&>(*FrameAnimator::instance().GetAnimation(kType));
        anim.subject = target;
        anim.SetTiming(timing);
        // This reads the resting value and begins the run, so the subject and the timing must be
        // in place by now.
        anim.StartSway(reach, waves);
        return &anim;
    }
};

using PunchPosition = SwayAnimationOf<FrameAnimation::ANIM_TYPE::PunchPosition, SwayAnimation::Aspect::Position,
                                      SwayAnimation::Motion::Punch>;
using PunchScale =
    SwayAnimationOf<FrameAnimation::ANIM_TYPE::PunchScale, SwayAnimation::Aspect::Scale, SwayAnimation::Motion::Punch>;
using PunchRotation = SwayAnimationOf<FrameAnimation::ANIM_TYPE::PunchRotation, SwayAnimation::Aspect::Rotation,
                                      SwayAnimation::Motion::Punch>;
using Crash =
    SwayAnimationOf<FrameAnimation::ANIM_TYPE::Crash, SwayAnimation::Aspect::Position, SwayAnimation::Motion::Jitter>;
using SmoothCrash = SwayAnimationOf<FrameAnimation::ANIM_TYPE::SmoothCrash, SwayAnimation::Aspect::Position,
                                    SwayAnimation::Motion::FadingWave>;
using CrashRotation = SwayAnimationOf<FrameAnimation::ANIM_TYPE::CrashRotation, SwayAnimation::Aspect::Rotation,
                                      SwayAnimation::Motion::FadingWave>;
using Shake =
    SwayAnimationOf<FrameAnimation::ANIM_TYPE::Shake, SwayAnimation::Aspect::Position, SwayAnimation::Motion::Wave>;
using ShakeRotation = SwayAnimationOf<FrameAnimation::ANIM_TYPE::ShakeRotation, SwayAnimation::Aspect::Rotation,
                                      SwayAnimation::Motion::Wave>;

}  // namespace zqd
