#pragma once

#include <string>

#include "net/connector_kinds.h"

namespace zqd {

// What this build tells every server about itself.
VRL::ClientVersion CurrentClientVersion();

// The connection that asks for the list of worlds.
class LoginServer : public VRL::VersionedConnector {
public:
    // Throws unless the configuration has an address for the service type.
    LoginServer(const std::string& service_type, const XmlDocument& configuration, const VRL::ClientVersion& client);

    // To the configured address.
    void Connect() { ConnectTo(m_DefaultHost, m_DefaultPort); }
    int DefaultPort() const { return m_DefaultPort; }

private:
    std::string m_DefaultHost;
    int m_DefaultPort = 0;
};

// The connection to the world that the player has chosen. Once held back, requests wait for the account's login on
// it, which alone goes out.
class GameServer : public VRL::VersionKeyConnector {
public:
    GameServer(const std::string& service_type, const XmlDocument& configuration, const VRL::ClientVersion& client);

    static bool IsAccountLogin(const VRL::Packet& packet);

protected:
    bool PassesHold(const VRL::Packet& packet) const override;
};

}  // namespace zqd
