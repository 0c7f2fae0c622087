#pragma once

#include <deque>

#include "net/net_clock.h"

namespace zqd {

// The requests on one connection that wait for their answers, oldest first. An answer ends the oldest wait. The
// connection ends one that lasts longer than its silence limit.
class ReplyWaits {
public:
    void Sent() { mSince.push_back(VRL::NetClock::Now()); }
    void Answered() {
        if (!mSince.empty()) mSince.pop_front();
    }
    // In seconds of the network clock; 0 when none waits.
    double Longest() const { return mSince.empty() ? 0 : VRL::NetClock::SecondsSince(mSince.front()); }
    // Lets every wait begin anew, while the connection is down or unwatched.
    void Restart() {
        for (VRL::NetClock::Duration& since : mSince) since = VRL::NetClock::Now();
    }
    void Clear() { mSince.clear(); }

private:
    std::deque<VRL::NetClock::Duration> mSince;
};

}  // namespace zqd
