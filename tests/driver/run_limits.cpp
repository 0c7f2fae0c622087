/*
 * Keeps a run within bounds by two separate means. The processor time is limited by the system,
 * whose signal only sets a flag that `ProcessorTimeIsUp` reads later. Real time is watched by a
 * thread of `FrameWatch`, which compares the frame count once a second and ends the process when
 * it stands still for too long.
 */
#include "tests/driver/run_limits.h"

#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <ctime>
#include <iostream>

#include "base/error.h"
#include "base/format.h"

namespace zqd::driver {
namespace {

// The system sends it every second once the soft limit is passed, and ends the process at the hard one.
constexpr rlim_t kGraceSeconds = 60;

// A signal handler may interrupt any instruction, so it writes nothing but this flag, of the type
// that the standard allows for it.
volatile std::sig_atomic_t processor_time_is_up = 0;
// As set, since the system raises the soft limit by a second at each warning.
std::chrono::seconds processor_time_limit{0};

void OnProcessorTimeUp(int) {
    processor_time_is_up = 1;
}

}  // namespace

namespace {

double SecondsOf(clockid_t clock) {
    timespec spent{};
    clock_gettime(clock, &spent);
    return static_cast<double>(spent.tv_sec) + static_cast<double>(spent.tv_nsec) * 1e-9;
}

}  // namespace

double ProcessorSeconds() {
    return SecondsOf(CLOCK_PROCESS_CPUTIME_ID);
}

double ThreadProcessorSeconds() {
    return SecondsOf(CLOCK_THREAD_CPUTIME_ID);
}

void WatchProcessorTime(std::chrono::seconds limit) {
    // The handler comes before the limit, since SIGXCPU ends a process that does not handle it.
    std::signal(SIGXCPU, OnProcessorTimeUp);
    if (limit.count() <= 0) {
        rlimit bounds{};
        // Without an inherited limit the stored value stays zero.
        if (getrlimit(RLIMIT_CPU, &bounds) == 0 && bounds.rlim_cur != RLIM_INFINITY) {
            processor_time_limit = std::chrono::seconds(bounds.rlim_cur);
        }
        return;
    }
    // A limit of 600 s warns at 600 and kills at 660.
    const rlimit bounds{static_cast<rlim_t>(limit.count()), static_cast<rlim_t>(limit.count()) + kGraceSeconds};
    if (setrlimit(RLIMIT_CPU, &bounds) != 0) throw Error("cannot limit the processor time");
    processor_time_limit = limit;
}

bool ProcessorTimeIsUp() {
    return processor_time_is_up != 0;
}

std::chrono::seconds ProcessorTimeLimit() {
    return processor_time_limit;
}

// `thread_` is declared last, so the mutex and the other members exist before `Watch` starts.
FrameWatch::FrameWatch(std::chrono::seconds patience) : patience_(patience), thread_([this] { Watch(); }) {}

FrameWatch::~FrameWatch() {
    {
        // Set under the mutex, so the watcher cannot miss it between its check and its wait.
        const std::scoped_lock lock(mutex_);
        stopping_ = true;
    }
    stop_.notify_all();
    thread_.join();
}

void FrameWatch::Doing(std::string what) {
    const std::scoped_lock lock(mutex_);
    doing_ = std::move(what);
}

void FrameWatch::Watch() {
    using Clock = std::chrono::steady_clock;
    std::unique_lock lock(mutex_);
    long seen = frames_.load(std::memory_order_relaxed);
    Clock::time_point since = Clock::now();
    // The wait releases the mutex, which lets `Doing` and the destructor in.
    while (!stop_.wait_for(lock, std::chrono::seconds(1), [this] { return stopping_; })) {
        if (const long frames = frames_.load(std::memory_order_relaxed); frames != seen) {
            seen = frames;
            since = Clock::now();
        } else if (Clock::now() - since > patience_) {
            std::cerr << Format("No frame has ended for {0} s of real time, at {1}: the run is stuck",
                                patience_.count(), doing_.empty() ? "its start" : doing_)
                      << std::endl;
            // Leaves without running destructors, which could wait for the stuck thread.
            _exit(EXIT_FAILURE);
        }
    }
}

}  // namespace zqd::driver
