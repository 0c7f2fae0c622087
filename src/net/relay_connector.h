#pragma once

#include "net/connector_kinds.h"

namespace zqd::VRL {

class IRelayPacketHandlerManager;

// A passed connection that also carries packets between the users of a relay server. Those are
// never held: they are dropped while the connection is down.
class RelayConnector : public PassedConnector {
public:
    RelayConnector(const ConnectorSetup& setup, Shared<IRelayPacketHandlerManager> relay_manager);

    void SendRelayPacket(int user_index, const Packet& packet) { Relay(user_index, packet); }
    void BroadcastRelayPacket(const Packet& packet) { Relay(std::nullopt, packet); }
    const PacketIdType& RelayPacketIdType() const;

protected:
    static Shared<PacketVerify> CreateVerify() { return MakeShared<RelayPacketVerify>(); }
    void handle_packet(const PacketContainer& container) override;

private:
    void Relay(std::optional<int> user_index, const Packet& packet);

    Shared<IRelayPacketHandlerManager> m_RelayPacketHandlerManager;
};

}  // namespace zqd::VRL
