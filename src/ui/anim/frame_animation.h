#pragma once

#include "base/value.h"
#include "engine/scene/scene_object.h"
#include "ui/anim/frame_curves.h"
#include "ui/anim/frame_linked_list.h"

namespace zqd {

class FrameTransition;
struct AnimParams;

// Changes one thing about one object, its subject, on scaled time. The `FrameAnimator` owns and steps it, and uses it
// for something else once it has ended.
class FrameAnimation : public Trackable, public FrameCurves, public IFrameLinkedListItem<FrameAnimation> {
public:
    ZQD_NESTED_ENUM(ANIM_MODE, int32_t, By, To, FromTo);
    ZQD_NESTED_ENUM(ANIM_TYPE, int32_t, AnimClip, FadeSprite, FadeMaterial, __FadeText, Translate, PunchPosition, Crash,
                    SmoothCrash, Shake, Scale, PunchScale, Rotate, PunchRotation, ShakeRotation, CrashRotation,
                    FadeAudio, TuneAudio, Deactivate, Activate, SendMessage, Destroy, SpriteClip, FrameAnimateClip,
                    QJAudioClip, Flipping, WhiteOut, FadeAlpha, SpriteSize);
    using CompletionDelegate = Delegate<void(FrameAnimation&)>;

    // What every start from code gives. A negative duration repeats.
    struct Timing {
        float duration = 0;
        float delay = 0;
        Interpolator interpolator = linear;
        CompletionDelegate on_start;
        CompletionDelegate on_completed;
    };

    // False without a subject.
    bool Start(const Ref<SceneObject>& target, const AnimParams& params);
    // False once it has ended.
    virtual bool Step(float delta);
    // Where it stands, or at its final value.
    void Stop();
    void End();
    // Drops the run's counters, delegates and data.
    void Clear();

    ANIM_TYPE Type() const { return type; }
    const Ref<SceneObject>& GetSubject() const { return subject; }
    bool IsRunning() const { return running; }
    bool Paused() const { return m_paused; }
    void SetPaused(bool paused) { m_paused = paused && running; }
    float Duration() const { return duration; }
    float Wait() const { return wait; }
    ANIM_MODE Mode() const { return m_mode; }
    void SetSequentialAnim(Ref<FrameTransition> transition, int index);
    const Ref<FrameTransition>& Transition() const { return m_transition; }
    int SequentialIndex() const { return m_seqIndex; }

    bool pingPong = true;
    bool restartOnRepeat = false;
    float repeatDelay = 0;
    // The passes of a repeating animation; 0 for no end.
    int repeatCount = 0;
    Value data;
    CompletionDelegate completedDelegate;
    CompletionDelegate startDelegate;

protected:
    // With the subject, the repeats and the timing set: takes the type's own parameters and calls `StartCommon`.
    virtual void StartFrom(const AnimParams& params) = 0;
    virtual void DoAnim() {}
    // When it first moves.
    virtual void StartInitial() { m_isStartInitial = true; }
    virtual void WaitDone() {}
    virtual void LoopReset() {}
    // Writes the final value and stops.
    virtual void _end() { _stop(); }
    // Undoes what must not outlast a run, however that ends.
    virtual void Release() {}
    // Before each use.
    virtual void ResetOptions();

    void SetTiming(const Timing& timing);
    // Starts the clock and joins the running animations.
    void StartCommon();
    void _stop();
    float Fraction() const { return linear(timeElapsed, 0, 1, interval); }

    Ref<SceneObject> subject;
    ANIM_MODE m_mode = ANIM_MODE::FromTo;
    Interpolator interpolator = linear;
    float duration = 0;
    float interval = 0;
    float timeElapsed = 0;
    float wait = 0;

private:
    friend class FrameAnimator;

    void _cancel();
    bool CountDownWait(float delta);
    bool FinishPass();
    void BeginRepeat();

    ANIM_TYPE type = ANIM_TYPE::Translate;
    int m_repeatCount = 0;
    float direction = 1;
    float m_wait = 0;
    bool running = false;
    bool m_paused = false;
    bool m_isStartInitial = false;
    bool m_seqStart = false;
    int m_seqIndex = 0;
    Ref<FrameTransition> m_transition;
};

}  // namespace zqd
