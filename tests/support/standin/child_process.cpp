#include "tests/support/standin/child_process.h"

#include <fcntl.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <csignal>

namespace zqd {

pid_t StartChildProcess(std::vector<std::string> words, int from, int to) {
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);

    const pid_t child = vfork();
    if (child != 0) return child;
    // Nothing but calls of the system from here: the memory is still ours.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    // A descriptor already in its place keeps only its flag to close when the program runs.
    if (from == to) {
        fcntl(to, F_SETFD, 0);
    } else {
        dup2(from, to);
    }
    execv(argv[0], argv.data());
    _exit(127);
}

}  // namespace zqd
