#pragma once

#include <functional>
#include <string>

namespace zqd {

// Ends a run of the client as far as a process can: the scene, the managers, the locks and the touches go, and the
// files stay.
void ForgetClientRun();

// Starts the real main object without its splash page, and runs the game's initialisation. `frame` runs one frame.
void StartClientWithoutTitle(const std::function<void()>& frame);

// Signs in as the guest `account` at the stand-in, stepping frames; aborts when that fails or takes over 20 seconds.
void LogInOrAbort(const std::string& account);

}  // namespace zqd
