/*
 * Runs one animation's clock through delay, passes, repeats and callbacks, and leaves the values
 * to subclasses. `Start` stores the settings, and `StartCommon` resets the counters and hands the
 * animation to the animator. Each `Step` waits for its turn and its delay before it advances the
 * time, and `FinishPass` ends or repeats. A negative duration asks for repeated passes of that
 * length. Callbacks may stop the animation, so `running` is read again after them.
 */
#include "ui/anim/frame_animation.h"

#include "ui/anim/frame_animator.h"
#include "ui/anim/frame_transition.h"

namespace zqd {

bool FrameAnimation::Start(const Ref<SceneObject>& target, const AnimParams& params) {
    if (!target) return false;
    subject = target;
    m_mode = params.mode;
    pingPong = params.pingPong;
    restartOnRepeat = params.restartOnRepeat;
    repeatDelay = params.repeatDelay;
    repeatCount = params.repeatCount;
    SetTiming({params.duration, params.delay, GetInterpolator(params.easing)});
    // Must follow `SetTiming`, which overwrites the completed callback.
    if (params.m_transition) completedDelegate = Bind(params.m_transition, &FrameTransition::OnAnimEnd);
    StartFrom(params);
    return true;
}

void FrameAnimation::SetTiming(const Timing& timing) {
    duration = timing.duration;
    m_wait = timing.delay;
    interpolator = timing.interpolator ? timing.interpolator : linear;
    startDelegate = timing.on_start;
    completedDelegate = timing.on_completed;
}

void FrameAnimation::StartCommon() {
    wait = m_wait;
    interval = std::abs(duration);
    direction = 1;
    timeElapsed = 0;
    m_paused = false;
    // Counts the passes left after this one: 3 gives 2, and `FinishPass` ends at the third. With a
    // negative duration, a count of 0 repeats without end.
    m_repeatCount = std::max(repeatCount, 0) - 1;
    if (wait == 0) startDelegate(*this);
    FrameAnimator::instance().AddAnimation(*this);
}

void FrameAnimation::SetSequentialAnim(Ref<FrameTransition> transition, int index) {
    m_transition = std::move(transition);
    m_seqIndex = index;
}

bool FrameAnimation::Step(float delta) {
    if (m_paused) return true;
    if (!m_seqStart && m_transition && !m_transition->IsTurnOf(m_seqIndex)) return true;
    m_seqStart = true;
    // The frame that ends the delay still counts as waiting, so the value first moves in the next
    // one.
    if (CountDownWait(delta)) return running;
    if (!m_isStartInitial) StartInitial();
    timeElapsed += direction * delta;
    if (direction > 0 ? timeElapsed >= interval : timeElapsed < 0) return FinishPass();
    DoAnim();
    return running;
}

bool FrameAnimation::CountDownWait(float delta) {
    if (wait <= 0) return false;
    wait -= delta;
    if (wait > 0) return true;
    startDelegate(*this);
    if (running) WaitDone();
    return true;
}

bool FrameAnimation::FinishPass() {
    if (duration >= 0 || (repeatCount >= 1 && m_repeatCount-- <= 0)) {
        _end();
        return running;
    }
    // A ping-pong repeat begins only after the way back, so the turn at the far end brings no
    // delay and no start callback.
    const bool turns_back = pingPong && direction > 0;
    if (!turns_back) BeginRepeat();
    if (!running) return false;
    if (pingPong) {
        direction = -direction;
        DoAnim();
        return running;
    }
    LoopReset();
    // In By mode `LoopReset` has moved the start on by a pass, so the time must be wound back first.
    const bool shows_overrun = !restartOnRepeat && m_mode != ANIM_MODE::By;
    if (shows_overrun) DoAnim();
    // Reaching 2.1 in a pass of 2 leaves 0.1 for the next, so no time is lost between passes.
    timeElapsed -= interval;
    if (!shows_overrun) DoAnim();
    return running;
}

void FrameAnimation::BeginRepeat() {
    if (repeatDelay > 0) {
        wait = repeatDelay;
    } else {
        startDelegate(*this);
    }
}

void FrameAnimation::Stop() {
    FrameAnimator::instance().StopAnimation(*this, false);
}

void FrameAnimation::End() {
    FrameAnimator::instance().StopAnimation(*this, true);
}

void FrameAnimation::_stop() {
    Release();
    m_seqStart = m_isStartInitial = running = m_paused = false;
    repeatCount = m_repeatCount = 0;
    // Comes last, as the callback may set the animation up again and must not have its state
    // cleared afterwards.
    completedDelegate(*this);
}

void FrameAnimation::_cancel() {
    Release();
    running = false;
    // Drops the callbacks uncalled, so unlike `_stop` this reports no completion.
    Clear();
}

void FrameAnimation::Clear() {
    m_seqStart = m_isStartInitial = false;
    repeatCount = m_repeatCount = 0;
    completedDelegate = startDelegate = {};
    data = {};
}

void FrameAnimation::ResetOptions() {
    pingPong = true;
    restartOnRepeat = false;
    repeatDelay = 0;
}

}  // namespace zqd
