#include "base/background_work.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace zqd {
namespace {

using namespace std::chrono_literals;

// Work handed to a thread is under way from the hand-over, and a wait for it ends when the thread ends it.
TEST(BackgroundWork, IsUnderWayFromItsHandOverUntilItsThreadEndsIt) {
    std::atomic<bool> release = false;
    std::atomic<bool> done = false;
    std::thread worker([&, work = BackgroundWork::Scope()]() mutable {
        while (!release) std::this_thread::sleep_for(1ms);
        done = true;
        work.End();
        // What a thread does after its end is not waited for.
        std::this_thread::sleep_for(50ms);
    });
    EXPECT_EQ(BackgroundWork::UnderWay(), 1);
    EXPECT_FALSE(BackgroundWork::WaitUntilIdle(20ms));
    release = true;
    EXPECT_TRUE(BackgroundWork::WaitUntilIdle(10s));
    EXPECT_TRUE(done);
    worker.join();
    EXPECT_EQ(BackgroundWork::UnderWay(), 0);
}

TEST(BackgroundWork, CountsAScopeOnceHoweverItIsMovedAndEnded) {
    {
        BackgroundWork::Scope first;
        BackgroundWork::Scope second = std::move(first);
        EXPECT_EQ(BackgroundWork::UnderWay(), 1);
        second.End();
        second.End();
        EXPECT_EQ(BackgroundWork::UnderWay(), 0);
        BackgroundWork::Scope third;
        EXPECT_EQ(BackgroundWork::UnderWay(), 1);
    }
    EXPECT_EQ(BackgroundWork::UnderWay(), 0);
    EXPECT_TRUE(BackgroundWork::WaitUntilIdle(0ms));
}

}  // namespace
}  // namespace zqd
