#pragma once

#include <cstddef>
#include <cstdint>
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

    virtual void SetBufferSizes(int send, int receive) = 0;
    virtual std::string LocalEndPoint() const = 0;
    virtual std::string RemoteEndPoint() const = 0;
    virtual int Handle() const = 0;
};

// Accepts connections on the loopback address without blocking.
class Listener {
public:
    // Port 0 picks a free one that fits the int16 port fields of the protocol.
    explicit Listener(int port = 0);
    ~Listener();

    int Port() const;
    int Handle() const;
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
