#pragma once

#include <chrono>
#include <optional>

#include "base/date_time.h"

namespace zqd::standin {

// The stand-in's time. A manual clock moves only by Step.
class Clock {
public:
    Clock(bool manual, std::optional<DateTime> start) : manual_(manual), start_(start.value_or(DateTime::Now())) {}

    // The calendar time that the servers tell their clients.
    DateTime Now() const { return start_ + Elapsed(); }
    // Moves the calendar alone, so no delay or battle runs on.
    void SetNow(DateTime now) { start_ = now - Elapsed(); }

    // Since the start. Delays, heartbeats and ticks count in it.
    TimeSpan Elapsed() const {
        if (manual_) return stepped_;
        using Ticks = std::chrono::duration<int64_t, std::ratio<1, TimeSpan::kTicksPerSecond>>;
        return stepped_ +
               TimeSpan(std::chrono::duration_cast<Ticks>(std::chrono::steady_clock::now() - origin_).count());
    }
    void Step(TimeSpan span) { stepped_ += span; }

private:
    bool manual_;
    DateTime start_;
    TimeSpan stepped_;
    std::chrono::steady_clock::time_point origin_ = std::chrono::steady_clock::now();
};

}  // namespace zqd::standin
