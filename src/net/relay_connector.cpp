/*
 * Wraps packets for other users of a relay server into relay frames and unwraps those that arrive.
 * Relay serializes the inner packet, puts a relay header and, for a single receiver, the user
 * index in front, and hands the frame to SendStream. In the other direction handle_packet picks
 * out the two relay ids and passes the inner frame to the relay handler manager, leaving the rest
 * to PassedConnector.
 */
#include "net/relay_connector.h"

#include "base/format.h"
#include "net/codec/packet_write_formatter.h"
#include "net/packet_handler_manager.h"
#include "net/packet_log.h"

namespace zqd::VRL {
namespace {

// A received relay frame is its header, the sender (int32), the inner id and the inner body. Read
// from here it looks like a frame of its own, with half of the sender in the length's place.
constexpr size_t kInnerFrameOffset = 6;

}  // namespace

RelayConnector::RelayConnector(const ConnectorSetup& setup, Shared<IRelayPacketHandlerManager> relay_manager)
    : PassedConnector(setup, CreateVerify()), m_RelayPacketHandlerManager(std::move(relay_manager)) {
    m_RelayPacketHandlerManager->CheckEmptyHandler(CheckEmptyHandler());
    // The cast relies on CreateVerify having made a RelayPacketVerify for the base constructor.
    Cast<RelayPacketVerify>(verify)->relay_protocol_version = RelayPacketIdType().version;
}

const PacketIdType& RelayConnector::RelayPacketIdType() const {
    return m_RelayPacketHandlerManager->PacketIdType();
}

void RelayConnector::Relay(std::optional<int> user_index, const Packet& packet) {
    if (!SocketConnected() || !bConnected) return;
    RequireSendId(packet, RelayPacketIdType());
    const Bytes inner = PacketWriteFormatter::Serialize(packet, PacketFormatterConfig());
    if (const PacketLog log = PacketLog::ForSending(packet, SessionLogType())) {
        log.Write(
            Format("[{0}] Send to relay : {1}, sendIndex : {2}", NodeName(), log.Text(packet), SendHandleCount()));
    }

    // The length counts the whole frame, its own two bytes included. An inner packet of 10 bytes
    // to one user gives 4 + 4 + 10 - 2 = 16; a broadcast has no index and gives 12.
    const size_t size = kFrameHeaderSize + (user_index ? sizeof(int32_t) : 0) + inner.size() - kFrameLengthSize;
    Bytes frame;
    AppendInt16(frame, static_cast<int16_t>(size));
    AppendInt16(frame, ToNumber(user_index ? PacketID::PeerRelay : PacketID::PeerRelayBroadcast));
    if (user_index) AppendInt32(frame, *user_index);
    // Drops the inner length but keeps the inner id, since the outer length already bounds the
    // frame.
    frame.insert(frame.end(), inner.begin() + kFrameLengthSize, inner.end());
    SendStream(std::move(frame));
}

void RelayConnector::handle_packet(const PacketContainer& container) {
    if (container.packet) return PassedConnector::handle_packet(container);
    const auto id = static_cast<PacketID>(FrameId(container.frame));
    if (id != PacketID::PeerRelay && id != PacketID::PeerRelayBroadcast)
        return PassedConnector::handle_packet(container);

    // A received frame has a sender in both cases, even for a broadcast, which is sent without an
    // index.
    const int sender = ReadInt32(container.frame, kFrameHeaderSize);
    const ByteSpan inner_frame = ByteSpan(container.frame).subspan(kInnerFrameOffset);
    // An empty result means there is no packet to handle, and the frame goes no further.
    if (const auto inner = m_RelayPacketHandlerManager->deserialize_packet(*this, inner_frame, RecvHandleCount())) {
        m_RelayPacketHandlerManager->handle_relay_packet(*this, sender, id == PacketID::PeerRelayBroadcast, *inner);
    }
}

}  // namespace zqd::VRL
