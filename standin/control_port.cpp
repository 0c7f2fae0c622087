/*
 * Serves a line-based text protocol from a single polling call. Poll accepts the waiting
 * connections, then has Serve read each client, run its complete lines through the executor and
 * send the answers. With a Readiness, the is_asked flags record which sockets still owe a
 * callback, and HasInput reads them to tell whether another Poll is due.
 */
#include "standin/control_port.h"

#include <algorithm>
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
    // A result or error text may span lines; flattened, it still makes one answer line per
    // command.
    return Replace(answer, "\n", " ") + "\n";
}

}  // namespace

ControlPort::ControlPort(int port, VRL::Readiness* readiness) : readiness_(readiness) {
    try {
        listener_ = std::make_unique<VRL::Listener>(port, readiness);
    } catch (const Error& failure) {
        // Port 0 already means any free port, so a second attempt would be no different.
        if (port == 0) throw;
        LogInfo(std::string("Stand-in: the control port takes a new port: ") + failure.what());
        listener_ = std::make_unique<VRL::Listener>(0, readiness);
    }
}

ControlPort::~ControlPort() = default;

// Its few clients are read at every poll; a Readiness only ends the wait before it.
void ControlPort::Poll(const Executor& execute) {
    while (auto socket = listener_->Accept()) clients_.push_back(std::make_unique<Client>(std::move(socket)));
    // Asked after Accept has run dry, and at most once until the callback clears the flag.
    if (readiness_ && !std::exchange(is_asked_, true)) listener_->WhenReady([this] { is_asked_ = false; });
    for (const auto& client : clients_) {
        if (!Serve(*client, execute)) client->socket.reset();
    }
    std::erase_if(clients_, [](const auto& client) { return !client->socket; });
}

bool ControlPort::HasInput() const {
    // Without a Readiness this is always false, so such a caller has to poll regardless.
    return readiness_ &&
           (!is_asked_ || std::ranges::any_of(clients_, [](const auto& client) { return !client->is_asked; }));
}

bool ControlPort::Serve(Client& client, const Executor& execute) {
    std::array<uint8_t, 4096> buffer;
    VRL::Socket::Transfer read;
    // Whole, so that a Readiness is asked only once a read would block.
    for (bool is_open = true; is_open;) {
        read = client.socket->Receive(buffer);
        client.input += AsText(ByteSpan(buffer).first(read.bytes));
        is_open = read.bytes > 0;
    }
    if (readiness_ && read.would_block && !std::exchange(client.is_asked, true)) {
        // The callback keeps a reference to the client, which stays valid as clients_ grows
        // because the vector holds pointers.
        client.socket->WhenReady(VRL::Socket::Direction::Read, [&client] { client.is_asked = false; });
    }

    // An unfinished line stays in the input for a later poll: "a\nb" runs "a" and keeps "b".
    for (size_t end; (end = client.input.find('\n')) != std::string::npos; client.input.erase(0, end + 1)) {
        const std::string command = Trim(client.input.substr(0, end));
        // Any web page can post to a loopback port, and its body must not pass for commands.
        if (command.ends_with(" HTTP/1.1")) return false;
        client.output += Answer(command, execute);
    }
    if (!client.output.empty()) client.output.erase(0, client.socket->Send(AsBytes(client.output)).bytes);
    // A read that ends without blocking means the client has gone; its complete lines have still
    // been run.
    return read.would_block;
}

}  // namespace zqd::standin
