#pragma once

#include <string>

#include "core/singleton.h"
#include "net/codec/packet.h"

namespace zqd {

// The connections to the login server and the game server.
class Network : public VRL::Singleton<Network> {
public:
    bool is_Connected() const;
    void SendPacket(const VRL::Packet& request);
    // "host:port", or empty while the edition's own login server is used.
    std::string GetCustomLoginHost() const;
};

}  // namespace zqd
