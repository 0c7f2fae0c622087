#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "net/socket.h"

namespace zqd::standin {

// Takes commands of one line and answers each with one line: "ok", "ok <result>" or "error <text>".
class ControlPort {
public:
    // Answers the result, or throws.
    using Executor = std::function<std::string(const std::string&)>;

    // Listens on `port` where it is free, and else on a free one. A Readiness's wait ends once there is something to
    // do.
    explicit ControlPort(int port = 0, VRL::Readiness* readiness = nullptr);
    ~ControlPort();

    int Port() const { return listener_->Port(); }
    void Poll(const Executor& execute);
    // Whether a client or a connection may wait, as far as the Readiness has told.
    bool HasInput() const;

private:
    struct Client {
        std::unique_ptr<VRL::Socket> socket;
        std::string input;
        std::string output;
        bool is_asked = false;
    };

    // False once the client has gone.
    bool Serve(Client& client, const Executor& execute);

    VRL::Readiness* readiness_;
    std::unique_ptr<VRL::Listener> listener_;
    std::vector<std::unique_ptr<Client>> clients_;
    bool is_asked_ = false;
};

}  // namespace zqd::standin
