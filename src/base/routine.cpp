/*
 * Drives coroutines one step at a time through a State that the handles share and that owns the
 * frame. Step calls Advance, which first steps or polls an awaited routine and then resumes the
 * frame until it waits, ends or throws. Stop, a finished body or an ended owner leads to
 * State::End, which destroys the frame; during a step this is put off until the step has returned.
 */
#include "base/routine.h"

#include <utility>

namespace zqd {

struct Routine::State {
    explicit State(std::coroutine_handle<Promise> frame) : frame(frame) {}
    State(const State&) = delete;
    ~State() { End(); }

    bool IsOver() const { return !frame || stopped || frame.promise().owner_.HasEnded(); }

    // Clears `frame` before destroying it, so that a destructor in the frame that calls back finds
    // the routine over. The awaited routine is copied out first because the promise dies with the
    // frame.
    void End() {
        if (!frame) return;
        const auto ending = std::exchange(frame, nullptr);
        const Routine inner = ending.promise().inner_;
        if (inner.state_ && !inner.state_->scheduled) inner.Stop();
        ending.destroy();
    }

    // Steps the awaited routine, if any. Returns whether it still holds this one up.
    bool WaitsForInner() {
        // A scheduled inner routine is only polled, once a frame; any other is stepped here and
        // its wait is passed outwards.
        Promise& promise = frame.promise();
        if (!promise.awaits_inner_) return false;
        const Routine inner = promise.inner_;
        const bool scheduled = inner.state_ && inner.state_->scheduled;
        if (scheduled ? !inner.IsDone() : inner.Step()) {
            promise.wait_ = scheduled ? NextFrame() : inner.Wait();
            return true;
        }
        promise.inner_ = nullptr;
        promise.awaits_inner_ = false;
        return false;
    }

    // Returns whether the routine came to a wait.
    bool Advance() {
        while (!IsOver()) {
            if (WaitsForInner()) return true;
            // The inner step may have stopped this routine or ended its owner.
            if (IsOver()) break;
            frame.resume();
            if (frame.promise().failure_) std::rethrow_exception(frame.promise().failure_);
            if (frame.done()) break;
            // Awaiting a routine is no wait in itself: the loop goes round and steps it at once.
            if (!frame.promise().awaits_inner_) return true;
        }
        return false;
    }

    std::coroutine_handle<Promise> frame;
    bool running = false;
    bool stopped = false;
    bool scheduled = false;
};

Routine Routine::Promise::get_return_object() {
    Routine routine;
    routine.state_ = std::make_shared<State>(std::coroutine_handle<Promise>::from_promise(*this));
    return routine;
}

bool Routine::Step() const {
    // The step may overwrite or destroy this handle.
    const std::shared_ptr<State> state = state_;
    if (!state) return false;
    if (state->running) return !state->IsOver();

    bool waits = false;
    std::exception_ptr failure;
    state->running = true;
    try {
        waits = state->Advance() && !state->IsOver();
    } catch (...) {
        failure = std::current_exception();
    }
    state->running = false;
    // Comes after `running` is cleared, as a frame may only be destroyed while suspended.
    if (!waits) state->End();
    if (failure) std::rethrow_exception(failure);
    return waits;
}

void Routine::Stop() const {
    const std::shared_ptr<State> state = state_;
    if (!state) return;
    state->stopped = true;
    if (!state->running) return state->End();
    if (const Routine inner = state->frame.promise().inner_; inner.state_ && !inner.state_->scheduled) inner.Stop();
}

bool Routine::IsDone() const {
    return !state_ || state_->IsOver();
}

RoutineWait Routine::Wait() const {
    return IsDone() ? NextFrame() : state_->frame.promise().wait_;
}

void Routine::MarkScheduled() const {
    if (state_) state_->scheduled = true;
}

}  // namespace zqd
