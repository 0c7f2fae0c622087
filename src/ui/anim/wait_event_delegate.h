#pragma once

#include "base/event.h"
#include "base/list.h"
#include "base/routine.h"
#include "base/shared.h"

namespace zqd {

// Lets a routine wait until a set of animations and pauses has finished.
//
//     const Shared<WaitEventDelegate> wait = WaitEventDelegate::POP();
//     m_Clips->Play("Show", wait->GetCallback());
//     while (wait->IsWaitting()) co_await NextFrame();
//     WaitEventDelegate::Release(wait);
class WaitEventDelegate : public Trackable {
public:
    // Gets the number of pending callbacks and the end of the last pause.
    using delegateWaitState = Delegate<void(int, float)>;

    static constexpr float kDefaultTimeout = 30;

    static Shared<WaitEventDelegate> POP();
    static void Release(const Shared<WaitEventDelegate>& wait);
    // Has the waiter wait for the next firing of the list.
    static void AddWaitCallback(const Shared<WaitEventDelegate>& wait, Event<>& callbacks);

    void Reset();

    // Each counts one more pending callback and gives what ends it. The second does not tell the handler.
    Action GetCallback();
    Action GetCallbackValueTween();
    void IncrementWaitCount();
    void DecrementWaitCount();
    void OnFinished() { DecrementWaitCount(); }
    void AddWaitTime(float seconds);

    // Poll it once a frame. Its first false resets the waiter.
    bool IsWaitting();
    // The pauses that have not ended yet.
    int WaitTimeCount() const;
    // Runs until the waiter is done. It always keeps the time-out.
    Routine Waiting();

    void SetHandler(delegateWaitState handler) { mOnWaitHandler = std::move(handler); }
    void CallbackState() const { mOnWaitHandler(mWaitCount, static_cast<float>(mWaitTime)); }

    // Real seconds that callbacks may stay pending after the last pause.
    float WAITING_TIMEOUT = kDefaultTimeout;
    bool IgnoreWaitingTimeout = false;
    bool ignoreTimeScale = false;

private:
    Action MakeCallback();
    double Now() const;
    bool Poll(bool may_time_out);

    delegateWaitState mOnWaitHandler;
    int mWaitCount = 0;
    int mReleaseCount = 0;
    float mInternalWaitingTime = 0;
    List<double> mWaitTimeList;
    double mWaitTime = 0;
};

// Steps once a frame while the waiter waits, as `IsWaitting` polls it: a routine can `co_await WaitFor(wait)`.
Routine WaitFor(Shared<WaitEventDelegate> wait);

}  // namespace zqd
