#include "standin/control_port.h"

#include <array>

#include "base/bytes.h"
#include "base/log.h"
#include "base/text.h"

namespace zqd::standin {
namespace {

std::string Answer(const std::string& command, const ControlPort::Executor& execute) {
    std::string answer;
    try {
        const std::string result = execute(command);
        answer = result.empty() ? "ok" : "ok " + result;
    } catch (const std::exception& failure) {
        answer = std::string("error ") + failure.what();
    }
    return Replace(answer, "\n", " ") + "\n";
}

}  // namespace

ControlPort::ControlPort(int port) {
    try {
        listener_ = std::make_unique<VRL::Listener>(port);
    } catch (const Error& failure) {
        if (port == 0) throw;
        LogInfo(std::string("Stand-in: the control port takes a new port: ") + failure.what());
        listener_ = std::make_unique<VRL::Listener>();
    }
}

ControlPort::~ControlPort() = default;

std::vector<int> ControlPort::Handles() const {
    std::vector<int> handles = {listener_->Handle()};
    for (const Client& client : clients_) handles.push_back(client.socket->Handle());
    return handles;
}

void ControlPort::Poll(const Executor& execute) {
    while (auto socket = listener_->Accept()) clients_.push_back({std::move(socket)});
    for (Client& client : clients_) {
        if (!Serve(client, execute)) client.socket.reset();
    }
    std::erase_if(clients_, [](const Client& client) { return !client.socket; });
}

bool ControlPort::Serve(Client& client, const Executor& execute) {
    std::array<uint8_t, 4096> buffer;
    const VRL::Socket::Transfer read = client.socket->Receive(buffer);
    client.input += AsText(ByteSpan(buffer).first(read.bytes));

    for (size_t end; (end = client.input.find('\n')) != std::string::npos; client.input.erase(0, end + 1)) {
        const std::string command = Trim(client.input.substr(0, end));
        // Any web page can post to a loopback port, and its body must not pass for commands.
        if (command.ends_with(" HTTP/1.1")) return false;
        client.output += Answer(command, execute);
    }
    if (!client.output.empty()) client.output.erase(0, client.socket->Send(AsBytes(client.output)).bytes);
    return read.bytes > 0 || read.would_block;
}

}  // namespace zqd::standin
