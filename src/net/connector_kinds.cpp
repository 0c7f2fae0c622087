/*
 * Fills the verify packet that each kind of connector presents. The constructors write the
 * client's version into it, and the ConnectTo overloads store the key and account values before
 * passing on to the overload with fewer arguments, so the packet is complete when connecting
 * starts.
 */
#include "net/connector_kinds.h"

namespace zqd::VRL {
namespace {

// A template because the two version packets share only PacketVerify as a base and each declare
// these fields themselves.
template <class VerifyPacket>
void FillVersion(VerifyPacket& packet, const ClientVersion& client) {
    packet.version = client.version;
    packet.revision = client.revision;
    packet.application_identifier = client.application_identifier;
    packet.runtime_platform = client.runtime_platform;
    packet.device_language = client.device_language;
}

}  // namespace

VersionedConnector::VersionedConnector(const ConnectorSetup& setup, const ClientVersion& client)
    : Connector(setup, CreateVerify()) {
    // The cast relies on CreateVerify above being this class's own, which hides the one in
    // Connector.
    FillVersion(*Cast<VersionedPacketVerify>(verify), client);
}

// The packet may be of a derived type, as ContentsVersionKeyConnector passes one, but it must be a
// VersionKeyPacketVerify.
VersionKeyConnector::VersionKeyConnector(const ConnectorSetup& setup, const ClientVersion& client,
                                         Shared<PacketVerify> verify_packet)
    : Connector(setup, std::move(verify_packet)) {
    const auto packet = Cast<VersionKeyPacketVerify>(verify);
    FillVersion(*packet, client);
    // Stays -1 until a ConnectTo that takes a key replaces it.
    packet->connection_key = -1;
}

void VersionKeyConnector::ConnectTo(const std::string& host, int host_port, int64_t connection_key) {
    Cast<VersionKeyPacketVerify>(verify)->connection_key = connection_key;
    ConnectTo(host, host_port);
}

void ContentsVersionKeyConnector::ConnectTo(const std::string& host, int host_port, int64_t connection_key,
                                            int64_t account_idx, int32_t contents_flag, const std::string& localize) {
    const auto packet = Cast<ContentsVersionKeyPacketVerify>(verify);
    packet->account_idx = account_idx;
    packet->contents_flag = contents_flag;
    packet->localize = localize;
    ConnectTo(host, host_port, connection_key);
}

void PassedConnector::ConnectTo(const std::string& host, int host_port, int64_t connection_key) {
    Cast<PassedPacketVerify>(verify)->connection_key = connection_key;
    ConnectTo(host, host_port);
}

}  // namespace zqd::VRL
