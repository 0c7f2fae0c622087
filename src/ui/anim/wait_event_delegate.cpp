/*
 * Lets a routine wait until a number of callbacks have come in and the longest timed wait has
 * passed. Waiters are pooled: POP hands one out, callers add callbacks or times, a routine polls
 * it each frame, and Release puts it back.
 */
#include "ui/anim/wait_event_delegate.h"
#include "base/format.h"
#include "base/log.h"
#include "engine/scene/time.h"

namespace zqd {

namespace {

List<Shared<WaitEventDelegate>> mWaitQueue;

}  // namespace

Shared<WaitEventDelegate> WaitEventDelegate::POP() {
    if (mWaitQueue.IsEmpty()) return MakeShared<WaitEventDelegate>();
    const Shared<WaitEventDelegate> wait = mWaitQueue.TakeFirst();
    wait->Reset();
    return wait;
}

void WaitEventDelegate::Release(const Shared<WaitEventDelegate>& wait) {
    // A waiter queued twice could be handed to two routines at once.
    if (mWaitQueue.Contains(wait)) return;
    wait->Reset();
    // Voids callbacks handed out earlier: one made at count 3 finds 4 and does nothing.
    ++wait->mReleaseCount;
    mWaitQueue.Add(wait);
}

void WaitEventDelegate::AddWaitCallback(const Shared<WaitEventDelegate>& wait, Event<>& callbacks) {
    // The wait is counted now, when subscribing, not when the event fires.
    if (wait) callbacks += Bind(wait.Get(), [finish = wait->GetCallback()]() mutable { finish.Take()(); });
}

void WaitEventDelegate::Reset() {
    // A fresh object would restart the count, and old callbacks could match it again.
    const int releases = mReleaseCount;
    *this = WaitEventDelegate();
    mReleaseCount = releases;
}

// After a release the waiter serves another routine, which a late callback must not disturb.
Action WaitEventDelegate::MakeCallback() {
    return Bind(this, [this, releases = mReleaseCount] {
        if (releases == mReleaseCount) OnFinished();
    });
}

Action WaitEventDelegate::GetCallback() {
    IncrementWaitCount();
    return MakeCallback();
}

// Counts like GetCallback, but without running CallbackState.
Action WaitEventDelegate::GetCallbackValueTween() {
    ++mWaitCount;
    return MakeCallback();
}

void WaitEventDelegate::IncrementWaitCount() {
    ++mWaitCount;
    CallbackState();
}

void WaitEventDelegate::DecrementWaitCount() {
    if (mWaitCount > 0) --mWaitCount;
    CallbackState();
}

void WaitEventDelegate::AddWaitTime(float seconds) {
    if (!(seconds > 0)) return;
    // The latest end wins: 2 seconds added at 10 and 1 at 10.5 end at 12.
    mWaitTime = std::max(mWaitTime, mWaitTimeList.Add(Now() + seconds));
    CallbackState();
}

bool WaitEventDelegate::IsWaitting() {
    return Poll(!IgnoreWaitingTimeout);
}

int WaitEventDelegate::WaitTimeCount() const {
    return mWaitTimeList.FindAll([&](double end) { return end > Now(); }).Count();
}

Routine WaitFor(Shared<WaitEventDelegate> wait) {
    while (wait->IsWaitting()) co_await NextFrame();
}

Routine WaitEventDelegate::Waiting() {
    while (Poll(true)) co_await NextFrame();
}

double WaitEventDelegate::Now() const {
    return ignoreTimeScale ? Time::UnscaledNow() : Time::Now();
}

// Timed waits come first, and their time does not count towards the timeout. Each call adds a
// frame's unscaled time, so it expects one call a frame.
bool WaitEventDelegate::Poll(bool may_time_out) {
    if (mWaitTime > Now()) return true;
    if (mWaitCount > 0) {
        mInternalWaitingTime += Time::UnscaledDelta();
        if (!may_time_out || mInternalWaitingTime <= WAITING_TIMEOUT) return true;
        LogWarning(Format("???????? Waiting time over {0} seconds!", WAITING_TIMEOUT));
    }
    // Clears the finished or timed-out wait, so the waiter can be filled again.
    Reset();
    return false;
}

}  // namespace zqd
