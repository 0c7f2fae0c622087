#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace zqd::driver {

// A driver run is judged by what it does, not by how long a busy machine takes for it: by the processor time that it
// uses, and by frames that keep ending.

// The processor time that this process has used, all its threads together.
double ProcessorSeconds();
// The processor time that the calling thread has used.
double ThreadProcessorSeconds();

// Limits the processor time of this process and of the processes that it starts; zero keeps the limit that it was
// started with, as another client's driver does. Once it is used up, `ProcessorTimeIsUp` says so, for the journey to
// fail at its next frame; a minute later the system ends the process.
void WatchProcessorTime(std::chrono::seconds limit);
bool ProcessorTimeIsUp();
// The limit in force, or zero.
std::chrono::seconds ProcessorTimeLimit();

// Ends the process when no frame has ended for `patience` of real time, since a frame that never ends waits for
// something that never comes. It names what the run was doing.
class FrameWatch {
public:
    explicit FrameWatch(std::chrono::seconds patience);
    FrameWatch(const FrameWatch&) = delete;
    FrameWatch& operator=(const FrameWatch&) = delete;
    ~FrameWatch();

    void FrameEnded() { frames_.fetch_add(1, std::memory_order_relaxed); }
    // What the run is doing, such as the line of the script.
    void Doing(std::string what);

private:
    void Watch();

    const std::chrono::seconds patience_;
    std::atomic<long> frames_{0};
    std::mutex mutex_;
    std::condition_variable stop_;
    bool stopping_ = false;
    std::string doing_;
    std::thread thread_;
};

}  // namespace zqd::driver
