/*
 * Checks when a wait ends: after its pauses have run out and its callbacks have fired, or by the
 * timeout. Each test pops a wait from the pool, holds it with pauses, callbacks or counts, and
 * moves time by stepping FrameLoop.
 */
#include "ui/anim/wait_event_delegate.h"
#include "engine/scene/time.h"
#include "tests/support/engine/scene_test.h"
#include "tests/support/log_capture.h"

namespace zqd {

using WaiterTest = SceneTest;

TEST_F(WaiterTest, WaitsForTheLastPauseAndEveryCallback) {
    const auto wait = WaitEventDelegate::POP();
    Event<> finished;
    WaitEventDelegate::AddWaitCallback(wait, finished);
    const Action other = wait->GetCallbackValueTween();
    wait->AddWaitTime(2);
    wait->AddWaitTime(1);
    // After 1.5 s the pause of 1 is over and the pause of 2 is not, so they run side by side.
    FrameLoop::StepFor(1.5f);
    EXPECT_EQ(wait->WaitTimeCount(), 1);
    FrameLoop::StepFor(1);

    finished();
    finished();
    EXPECT_TRUE(wait->IsWaitting()) << "a list's second firing must not count";
    other();
    EXPECT_FALSE(wait->IsWaitting());
}

TEST_F(WaiterTest, IgnoresWhatComesAfterItsRelease) {
    const auto wait = WaitEventDelegate::POP();
    const Action late = wait->GetCallback();
    WaitEventDelegate::Release(wait);
    WaitEventDelegate::Release(wait);
    while (WaitEventDelegate::POP() != wait) {
    }
    // Two releases must leave only one place in the pool.
    EXPECT_NE(WaitEventDelegate::POP(), wait);
    wait->IncrementWaitCount();
    // A callback from before the release must not lower the new count.
    late();
    EXPECT_TRUE(wait->IsWaitting());
}

TEST_F(WaiterTest, GivesUpOnRealTimeUnlessToldNotTo) {
    Time::SetScale(0);
    const auto wait = WaitEventDelegate::POP();
    wait->WAITING_TIMEOUT = 1;
    wait->IgnoreWaitingTimeout = true;
    wait->IncrementWaitCount();
    // These steps make 2 s against a timeout of 1, which the flag overrules.
    for (int frame = 0; frame < 20; ++frame) {
        FrameLoop::Step(0.1f);
        ASSERT_TRUE(wait->IsWaitting());
    }
    EXPECT_FALSE(wait->Waiting().Step());
    EXPECT_FALSE(wait->IgnoreWaitingTimeout);
    EXPECT_EQ(wait->WAITING_TIMEOUT, 30);
}

}  // namespace zqd
