#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace zqd::VRL {

// The numeric address of a host.
struct HostAddress {
    std::string text;
    bool is_ipv6 = false;
};

// The first address of a host that is not an any-address. Throws when the resolver fails.
std::optional<HostAddress> ResolveHost(const std::string& host);

std::string LocalHostName();

// A TCP stream whose reads and writes never block. Tests put their own in its place.
class Socket {
public:
    enum class ConnectState { Pending, Connected, Failed };

    // No bytes without `would_block` means that the connection is over.
    struct Transfer {
        size_t bytes = 0;
        bool would_block = false;
        std::string error;
    };

    static std::unique_ptr<Socket> CreateTcp(bool ipv6 = false);

    virtual ~Socket() = default;

    // Blocks. False when refused or timed out; any other failure throws.
    virtual bool Connect(const std::string& host, int port) = 0;
    virtual void BeginConnect(const std::string& host, int port) = 0;
    virtual ConnectState PollConnect() = 0;
    virtual bool Connected() const = 0;

    virtual Transfer Send(std::span<const uint8_t> bytes) = 0;
    virtual Transfer Receive(std::span<uint8_t> buffer) = 0;

    // Ends both directions and answers the failure's text, or nothing. Destruction closes.
    virtual std::string Shutdown() = 0;

    // Calls `ready` once, from the Readiness of the listener that accepted the socket, when a read would not block (it
    // finds bytes, the end or a failure), or a send; ask right after the call that would have blocked. A socket of no
    // Readiness throws.
    enum class Direction { Read, Write };
    virtual void WhenReady(Direction direction, std::function<void()> ready);

    virtual void SetBufferSizes(int send, int receive) = 0;
    virtual std::string LocalEndPoint() const = 0;
    virtual std::string RemoteEndPoint() const = 0;
    virtual int Handle() const = 0;
};

// Waits for many sockets at once, for the listeners made with it and the sockets that they accept: each socket is
// waited for only once it asks, so that one with nothing to do costs nothing however many there are.
class Readiness {
public:
    Readiness();
    ~Readiness();
    Readiness(const Readiness&) = delete;
    Readiness& operator=(const Readiness&) = delete;

    // Sleeps until something that was asked for is ready, or for at most `most`, and makes the calls of all that is
    // ready by then. Zero only makes them.
    void Wait(std::chrono::milliseconds most);
    // Ends a Wait at once, from any thread.
    void Wake();

private:
    friend class Listener;
    struct Impl;
    std::shared_ptr<Impl> impl_;
};

// Accepts connections on the loopback address without blocking.
class Listener {
public:
    // Port 0 picks a free one that fits the int16 port fields of the protocol. With a Readiness, it and the sockets
    // that it accepts can be waited for there.
    explicit Listener(int port = 0, Readiness* readiness = nullptr);
    ~Listener();

    int Port() const;
    int Handle() const;
    // Calls `ready` once, from the Readiness, when a connection waits; ask once Accept has found none.
    void WhenReady(std::function<void()> ready);
    // None when no connection waits. When the process has run out of descriptors, the waiting connections are
    // closed at once and counted.
    std::unique_ptr<Socket> Accept();
    int RefusedCount() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// Sleeps until one of the handles can be read, for at most the given time.
void WaitUntilReadable(const std::vector<int>& handles, int milliseconds);

}  // namespace zqd::VRL
