#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace zqd {

// Starts the program `words` names, with our descriptor `from` as its descriptor `to`. It dies with us, however we
// end. Until the program runs, the child borrows our memory rather than a copy of it: a copy would leave every page of
// ours shared, so that the next write to each of them faults, and a benchmark would count that against the client.
pid_t StartChildProcess(std::vector<std::string> words, int from, int to);

}  // namespace zqd
