#pragma once

#include <memory>

#include "base/installed.h"

namespace zqd {

// What the clock and the saves ask of the game server's connection, which installs its own at start-up. Until then
// nothing is connected and no login host of its own is set.
class ServerLink : public Installed<ServerLink> {
public:
    virtual ~ServerLink() = default;

    virtual bool IsConnected() const { return false; }
    // Asks the game server for its time.
    virtual void SendTimeSync() {}
    // Whether the login goes to a host that a patch has set, in place of the configured ones.
    virtual bool HasCustomLoginHost() const { return false; }
};

}  // namespace zqd
