/*
 * Turns packets into bytes and back, and passes decoded packets to their handler functions.
 * Decoding demands that the packet's fields use up the body exactly. Before a handler runs, the
 * packet's class is checked against the registered one, and the receipt is logged if logging
 * applies to it.
 */
#include "net/packet_handler.h"

#include "base/format.h"
#include "net/codec/packet_read_formatter.h"
#include "net/codec/packet_write_formatter.h"
#include "net/codec/record_type.h"
#include "net/packet_exception.h"
#include "net/packet_log.h"
#include "net/session.h"

namespace zqd::VRL {

Bytes PacketSerializer::serialize_packet(const PacketFormatterConfig& config) const {
    try {
        return PacketWriteFormatter::Serialize(*packet, config);
    } catch (const std::exception& failure) {
        // The packet travels with the exception, so that whoever catches it can tell which one
        // failed.
        throw PacketDataException(DisconnectErrorCode::SystemError,
                                  Format("[{0}] {1}", GetPacketName(), FullText(failure)), packet);
    }
}

PacketContainer PacketDeserializer::deserialize_packet(const Session& session, WireReader& body, int64_t recv_index,
                                                       int16_t packet_size) const {
    // Taken before decoding, since reading shrinks what remains. A 10-byte body gives 14.
    const size_t frame_size = kFrameHeaderSize + body.Remaining();
    Shared<Packet> packet;
    try {
        packet = PacketReadFormatter::Serialize(*type_, body, session.PacketFormatterConfig());
    } catch (const EndOfStreamError& failure) {
        // Running out of bytes is rethrown with the packet's name and position, while other
        // failures of the read pass through unchanged.
        throw Error(Format("[{0}] {1}, length : {2}, recvIndex : {3}", type_->name, failure, frame_size, recv_index));
    }
    if (body.Remaining() > 0) {
        throw Error(Format("[{0}] Stream Left : {1}, recvIndex : {2}", type_->name, body.Remaining(), recv_index));
    }
    return {.packet = std::move(packet), .packet_size = packet_size};
}

void IPacketHandler::RequireOwnClass(const Session& session, const Packet& packet) const {
    // Types are compared by address, so an equal description held elsewhere would not match.
    if (&packet.GetType() == &type_) return;
    throw Error(Format("[{0}] packet doesn't matched with {1}", session.NodeName(), type_.name));
}

void PacketHandler::handle_packet(Session& session, const Shared<Packet>& packet, int16_t packet_size) {
    RequireOwnClass(session, *packet);
    if (const PacketLog log = PacketLog::ForReceiving(*packet, session.SessionLogType())) {
        log.Write(Format("[{0}] Receive from {1} : {2}, recvIndex : {3} [PacketSize]:{4} byte", session.NodeName(),
                         session.RemoteEndPoint(), log.Text(*packet), session.RecvHandleCount(), packet_size));
    }
    handler(session, packet);
}

void RelayPacketHandler::handle_relay_packet(Session& connector, int sender, bool is_broadcast,
                                             const Shared<Packet>& packet) {
    RequireOwnClass(connector, *packet);
    if (const PacketLog log = PacketLog::ForReceiving(*packet, connector.SessionLogType())) {
        log.Write(Format("[{0}] Receive from {1} : {2}, recvIndex : {3}", connector.NodeName(), sender,
                         log.Text(*packet), connector.RecvHandleCount()));
    }
    handler(sender, is_broadcast, packet);
}

}  // namespace zqd::VRL
