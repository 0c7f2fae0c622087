#pragma once

#include <memory>

namespace zqd {

// What the clock and the saves ask of the game server's connection, which installs its own at start-up. Until then
// nothing is connected and no login host of its own is set.
class ServerLink {
public:
    virtual ~ServerLink() = default;

    // The installed link, or one that is never connected.
    static ServerLink& Current();
    // Gives back the link that was installed.
    static std::unique_ptr<ServerLink> Install(std::unique_ptr<ServerLink> link);

    virtual bool IsConnected() const { return false; }
    // Asks the game server for its time.
    virtual void SendTimeSync() {}
    // Whether the login goes to a host that a patch has set, in place of the configured ones.
    virtual bool HasCustomLoginHost() const { return false; }
};

}  // namespace zqd
