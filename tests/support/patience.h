#pragma once

#include <chrono>

namespace zqd {

// How long a test waits in real time for what another thread, a process or a socket does before it takes the wait for
// a hang: far longer than the busiest machine needs, so that only a hung test ends by it, and far shorter than CTest's
// time-out, so that the failure still names the wait.
inline constexpr std::chrono::seconds kHangPatience(120);

}  // namespace zqd
