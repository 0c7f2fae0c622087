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

    // Listens on `port` where it is free, and else on a free one.
    explicit ControlPort(int port = 0);
    ~ControlPort();

    int Port() const { return listener_->Port(); }
    std::vector<int> Handles() const;
    void Poll(const Executor& execute);

private:
    struct Client {
        std::unique_ptr<VRL::Socket> socket;
        std::string input;
        std::string output;
    };

    // False once the client has gone.
    static bool Serve(Client& client, const Executor& execute);

    std::unique_ptr<VRL::Listener> listener_;
    std::vector<Client> clients_;
};

}  // namespace zqd::standin
