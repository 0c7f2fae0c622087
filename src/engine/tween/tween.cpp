/*
 * Runs tweens and sequences of them. A Tween is a handle on a shared TweenState, which Run puts
 * into the running list; StepTweens adds up its time each frame, and Seek turns that time into a
 * pass, a value and callbacks. Insert hands a tween over to a sequence, which from then on moves
 * it from its own ShowPass. Killing merely marks a state as ended, and the next step drops it from
 * the list.
 */
#include "engine/tween/tween.h"

#include <algorithm>
#include <cmath>

#include "base/checked.h"
#include "base/event.h"
#include "base/log.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/time.h"

namespace zqd {

struct TweenState {
    struct Part {
        float start;
        Shared<TweenState> tween;
    };

    bool IsAlive() const { return !ended && !target.HasEnded(); }
    bool IsEndless() const { return passes < 0; }
    // A delay of 0.5 and three passes of 1 second make 3.5. An endless tween counts as one pass,
    // which sets its room in a sequence.
    float Length() const { return delay + duration * static_cast<float>(std::max(passes, 1)); }

    // Shows the state `time` seconds after the start. A sequence may also take its parts backwards.
    void Seek(float time) {
        const bool done = !IsEndless() && time >= Length();
        // `complete` keeps on_complete from running again while the time stays at the end; going
        // back before the end clears it.
        if (!IsAlive() || (time < delay && waiting) || (done && complete)) return;
        // A part taken back before its start shows that once, then leaves the value to the parts before it.
        waiting = time < delay;
        if (!started) {
            // Set before the calls, so that a callback that seeks this tween does not begin it
            // twice.
            started = true;
            begin();
            on_start();
        }

        const float run = std::max(time - delay, 0.f);
        // With duration 2, a run of 5 is in pass 2, counted from 0. At the end of three passes the
        // division gives 3, one too many, hence `passes - 1`.
        const int new_pass = done ? passes - 1 : duration > 0 ? FloorToInt(run / duration) : 0;
        if (new_pass != pass) {
            // Finishes the old pass first, so that parts near its end are not skipped. Restart
            // then goes back to the start, while Yoyo turns round where it is.
            ShowPass(1);
            pass = new_pass;
            if (style == LoopStyle::Restart) {
                ShowPass(0);
                RearmParts();
            }
        }
        ShowPass(done || duration <= 0 ? 1 : run / duration - static_cast<float>(pass));

        complete = done;
        if (IsAlive()) on_update();
        if (!done || !IsAlive()) return;
        // Ended before the callback, which thus finds the handle empty. A part stays alive, since
        // its sequence may rewind and play it again.
        ended = !in_sequence;
        on_complete();
    }

    // Rewinding alone never gets behind a callback at the very start.
    void RearmParts() {
        for (const Part& part : parts) {
            part.tween->complete = false;
            part.tween->RearmParts();
        }
    }

    void ShowPass(float share) {
        const bool backwards = style == LoopStyle::Yoyo && pass % 2 == 1;
        const float progress = Eased(ease, backwards ? 1 - share : share);
        if (IsAlive()) apply(progress);

        // Going back, the parts are taken last to first, so that where several set one value the
        // earliest has the final word.
        const bool rewinding = progress < shown;
        shown = progress;
        for (int i = 0, count = parts.Count(); i < count && IsAlive(); ++i) {
            // Copied, since a callback may add parts and so move the list.
            const Part part = parts[rewinding ? count - 1 - i : i];
            // At the end every part is at its own, whatever the rounding of the sums.
            part.tween->Seek(progress >= 1 ? part.tween->Length() : progress * duration - part.start);
        }
    }

    Lifetime target;
    Action begin;
    Delegate<void(float)> apply;
    Event<> on_start, on_update, on_complete;
    List<Part> parts;
    float last_part_start = 0;

    float duration = 0;
    float delay = 0;
    float time_scale = 1;
    int passes = 1;
    LoopStyle style = LoopStyle::Restart;
    Ease ease = Ease::OutQuad;

    // A double, so that small steps still add up after a long run.
    double elapsed = 0;
    float shown = 0;
    int pass = 0;
    bool paused = false;
    bool started = false;
    bool waiting = true;
    bool complete = false;
    bool ended = false;
    bool in_sequence = false;
};

namespace {

List<Shared<TweenState>>& Running() {
    static List<Shared<TweenState>> running;
    return running;
}

bool RunsAlone(const Shared<TweenState>& tween) {
    return tween->IsAlive() && !tween->in_sequence;
}

void StepTweens() {
    // Only this function shortens the list, and tweens that callbacks add wait for the next frame.
    for (int i = 0, count = Running().Count(); i < count; ++i) {
        // Holds the state while its callbacks run, even if they add tweens and the list moves.
        const Shared<TweenState> tween = Running()[i];
        if (!RunsAlone(tween) || tween->paused) continue;
        tween->elapsed += Time::Delta() * tween->time_scale;
        // A failure ends this tween alone, and the rest go on.
        if (!LogFailures([&] { tween->Seek(static_cast<float>(tween->elapsed)); })) tween->ended = true;
    }
    Running().RemoveAll([](const Shared<TweenState>& tween) { return !RunsAlone(tween); });
}

const FrameHook kHook(FramePhase::Animation, &StepTweens);

}  // namespace

// On an empty handle or an ended tween the change is skipped, and the handle still comes back for
// the next call in the chain.
template <class Change>
Tween Tween::With(Change change) const {
    if (*this) change(*state_);
    return *this;
}

Tween Tween::Run(const Trackable* target, float duration, Delegate<void(float)> apply, Action begin) {
    if (!target) ThrowEmptyHandle(typeid(Trackable));
    const auto state = MakeShared<TweenState>();
    state->target = target->GetLifetime();
    // A tween without duration or delay shows its end at the first step, not here.
    state->duration = duration > 0 ? duration : 0;
    state->apply = std::move(apply);
    state->begin = std::move(begin);
    Running().Add(state);
    return Tween(state);
}

Tween Tween::Sequence(const Trackable* target) {
    // The default OutQuad would bend the time of the parts; Linear runs them at their own pace.
    return Run(target, 0, nullptr).SetEase(Ease::Linear);
}

int Tween::KillOf(const Trackable* target, Completing completing) {
    int killed = 0;
    // Completing may start new tweens; the fixed count spares them.
    for (int i = 0, count = Running().Count(); i < count; ++i) {
        const Shared<TweenState> tween = Running()[i];
        // Parts are passed over, even those with this target: they go with their sequence.
        if (!RunsAlone(tween) || tween->target.Object() != target) continue;
        Tween(tween).Kill(completing);
        ++killed;
    }
    return killed;
}

void Tween::KillAll() {
    // The list itself is left alone, so this may be called from a callback in the middle of a
    // step.
    for (const Shared<TweenState>& tween : Running()) tween->ended = true;
}

Tween Tween::SetEase(Ease ease) const {
    return With([&](TweenState& tween) { tween.ease = ease; });
}

Tween Tween::SetDelay(float seconds) const {
    return With([&](TweenState& tween) { tween.delay = seconds > 0 ? seconds : 0; });
}

Tween Tween::SetLoops(int passes, LoopStyle style) const {
    return With([&](TweenState& tween) {
        // A negative number means endless.
        tween.passes = passes == 0 ? 1 : passes;
        tween.style = style;
    });
}

Tween Tween::SetTimeScale(float scale) const {
    return With([&](TweenState& tween) { tween.time_scale = scale > 0 ? scale : 0; });
}

Tween Tween::OnStart(Action callback) const {
    return With([&](TweenState& tween) { tween.on_start += callback; });
}
Tween Tween::OnUpdate(Action callback) const {
    return With([&](TweenState& tween) { tween.on_update += callback; });
}
Tween Tween::OnComplete(Action callback) const {
    return With([&](TweenState& tween) { tween.on_complete += callback; });
}

Tween Tween::Insert(float time, const Tween& tween) const {
    return With([&](TweenState& sequence) {
        // An ended tween, one that already has a sequence and the sequence itself are turned away
        // without a change.
        if (!tween || tween.state_->in_sequence || tween.state_ == state_) return;
        tween.state_->in_sequence = true;
        sequence.parts.Add({time, tween.state_});
        // The part's length is taken now, so a delay or loops set on it later do not make the
        // sequence longer.
        sequence.duration = std::max(sequence.duration, time + tween.Duration());
    });
}

Tween Tween::Append(const Tween& tween) const {
    // After a part of 1 second, appending one of 2 seconds starts it at 1 and makes the sequence 3
    // long. A Join after that starts at 1 too.
    return AppendInterval(0).Join(tween);
}

Tween Tween::Join(const Tween& tween) const {
    return With([&](TweenState& sequence) { Insert(sequence.last_part_start, tween); });
}

Tween Tween::AppendInterval(float seconds) const {
    return With([&](TweenState& sequence) {
        // A Join after an interval starts along with the interval, an Append after it.
        sequence.last_part_start = sequence.duration;
        sequence.duration += seconds > 0 ? seconds : 0;
    });
}

Tween Tween::AppendCallback(Action callback) const {
    // The start of the last part stays as it is, so a following Join still goes beside that part.
    return InsertCallback(state_ ? state_->duration : 0, callback);
}

Tween Tween::InsertCallback(float time, Action callback) const {
    // The callback is the completion of an empty sequence, which is done as soon as its time
    // comes.
    return With([&](TweenState& sequence) { Insert(time, Sequence(sequence.target.Object()).OnComplete(callback)); });
}

Tween::operator bool() const {
    return state_ && state_->IsAlive();
}
bool Tween::IsPlaying() const {
    return *this && !state_->paused;
}
float Tween::Duration() const {
    return state_ ? state_->Length() : 0;
}

void Tween::Pause() const {
    With([](TweenState& tween) { tween.paused = true; });
}
void Tween::Play() const {
    With([](TweenState& tween) { tween.paused = false; });
}

// A callback may overwrite this handle, so these two work on a copy.
void Tween::Complete() const {
    const Shared<TweenState> tween = state_;
    // Runs the callbacks before it returns, even when paused. An endless tween has no end to go to
    // and is left as it is.
    if (tween && !tween->IsEndless()) tween->Seek(tween->Length());
}

void Tween::Kill(Completing completing) const {
    const Shared<TweenState> tween = state_;
    if (completing == Completing::Yes) Complete();
    // Completing ends a lone tween by itself; this also ends an endless one or a part of a
    // sequence.
    if (tween) tween->ended = true;
}

}  // namespace zqd
