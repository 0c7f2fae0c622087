#pragma once

#include <string>

#include "base/delegate.h"
#include "core/singleton.h"
#include "net/codec/packet.h"
#include "net/disconnect_error_code.h"

namespace zqd {

// The connections to the login server and the game server.
class Network : public VRL::Singleton<Network> {
public:
    void Init();
    bool UpdateNetwork();
    bool IsGameConnected() const;
    void DisconnectAll(VRL::DisconnectErrorCode code, const std::string& text);
    void SetCustomLoginHost(const std::string& host, int port);
    void SetPingCheckEnable(bool enable, int disable_seconds);
    bool is_Connected() const;
    void SendPacket(const VRL::Packet& request);
    // "host:port", or empty while the edition's own login server is used.
    std::string GetCustomLoginHost() const;
    template <class Reply>
    void SendPacket(const VRL::Packet& request, const Delegate<void(const Reply&)>& /*on_reply*/) {
        SendPacket(request);
    }
};

}  // namespace zqd
