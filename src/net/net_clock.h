#pragma once

#include <chrono>

namespace zqd::VRL {

// The monotonic time behind pings and connect time-outs. It follows the machine until a test or the
// driver takes it over, and from then on moves only by Advance.
class NetClock {
public:
    using Duration = std::chrono::nanoseconds;

    static Duration Now();
    static double SecondsSince(Duration moment);

    static void SetManual(bool manual);
    static void Advance(double seconds);
};

}  // namespace zqd::VRL
