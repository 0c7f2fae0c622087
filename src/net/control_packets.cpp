/*
 * Describes the packets that run a connection: verify, disconnect and heartbeat. Each description
 * ties a packet type to its base, its id and the fields it adds, and CutToFit shortens the texts
 * of a disconnect so that the packet fits a frame.
 */
#include "net/control_packets.h"

#include "net/codec/describe.h"

namespace zqd::VRL {
namespace {

// Two texts of this size and the rest of the packet fit one frame.
constexpr size_t kMaxDisconnectTextSize = 16000;

// Every packet described below takes its attribute from here, so a change of log type reaches them
// all.
constexpr PacketAttribute Control(PacketID id) {
    return {id, PacketLogType::Always};
}

// Limits the text by bytes, not characters, and leaves a text of exactly 16000 bytes whole.
void Cut(std::string& text) {
    if (text.size() <= kMaxDisconnectTextSize) return;
    // The text is longer than the limit, so text[size] exists. It is the first byte to be dropped;
    // if it continues a UTF-8 character, the cut moves back to that character's start. With a
    // three-byte character at 15999 to 16001, byte 16000 is a continuation, so the text ends up
    // 15999 bytes long.
    size_t size = kMaxDisconnectTextSize;
    while (size > 0 && (text[size] & 0xC0) == 0x80) --size;  // not inside a character
    text.resize(size);
}

}  // namespace

// Each text has its own limit, so a short message leaves no extra room for the detail. The texts
// are changed in place and the cut part is lost.
void PacketDisconnect::CutToFit() {
    Cut(error_string);
    Cut(error_detail_string);
}

ZQD_DESCRIBE_PACKET(PacketVerified, Packet, Control(PacketID::Verified), ZQD_FIELD(protocol_version));
ZQD_DESCRIBE_PACKET(PacketVerify, Packet, Control(PacketID::VerifyPacketId), ZQD_FIELD(verify_string),
                    ZQD_FIELD(protocol_version));
ZQD_DESCRIBE_PACKET(PassedPacketVerify, PacketVerify, Control(PacketID::PassedVerifyPacketId),
                    ZQD_FIELD(connection_key).Secret());
// Lists only its own field; connection_key and the fields of PacketVerify belong to the bases.
ZQD_DESCRIBE_PACKET(RelayPacketVerify, PassedPacketVerify, Control(PacketID::RelayVerifyPacketId),
                    ZQD_FIELD(relay_protocol_version));
ZQD_DESCRIBE_PACKET(MasterPacketVerify, PacketVerify, Control(PacketID::MasterVerifyPacketId), ZQD_FIELD(server_type));
ZQD_DESCRIBE_PACKET(PacketDisconnect, Packet, Control(PacketID::DisconnectPacketId), ZQD_FIELD(error_code),
                    ZQD_FIELD(error_string), ZQD_FIELD(error_detail_string));
ZQD_DESCRIBE_PACKET(SSPacketDisconnect, PacketDisconnect, Control(PacketID::SSDisconnectPacketId),
                    ZQD_FIELD(userIndex));
ZQD_DESCRIBE_PACKET(VersionedPacketVerify, PacketVerify, Control(PacketID::VersionedVerifyPacketId), ZQD_FIELD(version),
                    ZQD_FIELD(revision), ZQD_FIELD(application_identifier), ZQD_FIELD(runtime_platform),
                    ZQD_FIELD(device_language));
ZQD_DESCRIBE_PACKET(SSConnectorPacketVerify, PacketVerify, Control(PacketID::SSConnectorVerifyPacketId),
                    ZQD_FIELD(BoundHost), ZQD_FIELD(BoundPort));
// Derives from PacketVerify and not from VersionedPacketVerify, so the version fields are listed
// again. A version field added to one packet does not appear in the other.
ZQD_DESCRIBE_PACKET(VersionKeyPacketVerify, PacketVerify, Control(PacketID::VersionKeyVerifyPacketId),
                    ZQD_FIELD(version), ZQD_FIELD(revision), ZQD_FIELD(application_identifier),
                    ZQD_FIELD(runtime_platform), ZQD_FIELD(device_language), ZQD_FIELD(connection_key).Secret());
ZQD_DESCRIBE_PACKET(ContentsVersionKeyPacketVerify, VersionKeyPacketVerify,
                    Control(PacketID::ContentsVersionKeyVerifyPacketId), ZQD_FIELD(account_idx),
                    ZQD_FIELD(contents_flag), ZQD_FIELD(localize));
// The heartbeat and its answer carry the same field, and only the type and id tell them apart.
ZQD_DESCRIBE_PACKET(PacketHeartbeat, Packet, Control(PacketID::HeartbeatId), ZQD_FIELD(heartbeat_key).Secret());
ZQD_DESCRIBE_PACKET(PacketHeartbeatAck, Packet, Control(PacketID::HeartbeatAckId), ZQD_FIELD(heartbeat_key).Secret());

}  // namespace zqd::VRL
