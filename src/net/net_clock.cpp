/*
 * Serves time as a source plus an offset, where the source is the steady clock, or a constant zero
 * in manual mode.
 */
#include "net/net_clock.h"

namespace zqd::VRL {
namespace {

using Seconds = std::chrono::duration<double>;

bool is_manual = false;
NetClock::Duration offset{0};

NetClock::Duration SourceTime() {
    return is_manual ? NetClock::Duration{0} : std::chrono::steady_clock::now().time_since_epoch();
}

}  // namespace

NetClock::Duration NetClock::Now() {
    return SourceTime() + offset;
}

double NetClock::SecondsSince(Duration moment) {
    return Seconds(Now() - moment).count();
}

void NetClock::SetManual(bool manual) {
    // Taken before the switch, so that the new offset continues from the same time instead of
    // jumping.
    const Duration now = Now();
    is_manual = manual;
    offset = now - SourceTime();
}

void NetClock::Advance(double seconds) {
    offset += std::chrono::round<Duration>(Seconds(seconds));
}

}  // namespace zqd::VRL
