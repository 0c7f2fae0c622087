#pragma once

#include <sys/types.h>

#include <memory>
#include <string>
#include <vector>

#include "net/local_ports.h"

namespace zqd {

namespace VRL {
class Socket;
}

// Runs zqd-standin as a child process for as long as it lives, and talks to its control port. Its
// ports become LocalPorts::Current, so the client's bundled addresses lead to it.
class StandinProcess {
public:
    // Takes the program's arguments, such as {"--manual-clock"}. Throws when it does not start.
    explicit StandinProcess(const std::vector<std::string>& arguments = {});
    // Talks to a stand-in that another process runs and ends, at those ports.
    explicit StandinProcess(const LocalPorts& running);
    StandinProcess(const StandinProcess&) = delete;
    StandinProcess& operator=(const StandinProcess&) = delete;
    ~StandinProcess();

    const LocalPorts& Ports() const { return ports_; }
    // The child process, or -1 for a stand-in that another process runs.
    pid_t Pid() const { return child_; }
    // The web address of a path such as "/echo".
    std::string Address(const std::string& path) const;

    // Answers the command's result, and throws its error. When it returns, all that was sent to the
    // stand-in before has been answered.
    std::string Command(const std::string& line);
    void Sync() { Command("sync"); }
    // Whether a command has found the control connection closed, as when the stand-in has ended.
    bool HasEnded() const { return has_ended_; }
    void Step(double seconds);
    // Unknown requests and failed handlers since the last call, and then the requests that the clients had no business
    // sending: the clients are those under test. Empty when there were none.
    std::string TakeErrors();

private:
    void Connect(const std::string& program);
    void Stop();

    pid_t child_ = -1;
    LocalPorts ports_;
    std::unique_ptr<VRL::Socket> control_;
    bool has_ended_ = false;
};

}  // namespace zqd
