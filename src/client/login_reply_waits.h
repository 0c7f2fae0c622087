#pragma once

namespace zqd {

// The requests to the login server that wait for their replies. Each of them is answered, so a reply ends the oldest
// wait. The connection ends a wait that lasts longer than its silence limit.
struct LoginReplyWaits {
    static void Sent();
    static void Answered();
    // In seconds of the network clock; 0 when none waits.
    static double Longest();
    // Lets every wait begin anew, while the connection is down or unwatched.
    static void Restart();
    static void Clear();
};

}  // namespace zqd
