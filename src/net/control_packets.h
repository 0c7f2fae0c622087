/*
 * Defines the packets that open, keep alive and end a connection, together with their ids. The
 * verification packets build on one base that carries a verify string and a protocol version, and
 * each variant adds what its kind of connection presents. A disconnect carries a number plus
 * texts, and heartbeats travel as a key and an answering key.
 */
#pragma once

#include <cstdint>
#include <string>

#include "net/codec/packet.h"
#include "net/codec/wire_values.h"
#include "net/disconnect_error_code.h"
#include "net/server_type.h"

// The packets of the connection itself. They never reach a handler manager.
namespace zqd::VRL {

// The ids are negative and fit the int16 id field of a frame, whose reader keeps the sign: -301 is
// written as the bytes D3 FE and read back as -301.
ZQD_ENUM(PacketID, int16_t, Verified = -301, VerifyPacketId = -302, PassedVerifyPacketId = -303,
         RelayVerifyPacketId = -304, MasterVerifyPacketId = -306, DisconnectPacketId = -307,
         SSDisconnectPacketId = -308, VersionedVerifyPacketId = -309, SSConnectorVerifyPacketId = -310,
         VersionKeyVerifyPacketId = -311, ContentsVersionKeyVerifyPacketId = -312, HeartbeatId = -376,
         HeartbeatAckId = -392, PeerRelay = -762, PeerRelayBroadcast = -763);

struct PacketVerified : Packet {
    ZQD_RECORD;
    int16_t protocol_version = 0;
};

struct PacketVerify : Packet {
    ZQD_RECORD;
    std::string verify_string;
    int16_t protocol_version = 0;
};

struct PassedPacketVerify : PacketVerify {
    ZQD_RECORD;
    int64_t connection_key = 0;
};

struct RelayPacketVerify : PassedPacketVerify {
    ZQD_RECORD;
    int16_t relay_protocol_version = 0;
};

struct MasterPacketVerify : PacketVerify {
    ZQD_RECORD;
    ServerType server_type = ServerType::Unknown;
};

struct PacketDisconnect : Packet {
    ZQD_RECORD;
    // Held as a plain number rather than a DisconnectErrorCode, so that a server's own code, from
    // 2000 on, can be carried as well.
    int32_t error_code = 0;
    std::string error_string;
    std::string error_detail_string;

    // The code's name, or its number.
    static std::string GetErrorCodeString(int code) { return EnumName(static_cast<DisconnectErrorCode>(code)); }
    std::string ErrorCodeString() const { return GetErrorCodeString(error_code); }

    // Cuts the texts so that the packet fits one frame.
    void CutToFit();
};

struct SSPacketDisconnect : PacketDisconnect {
    ZQD_RECORD;
    int32_t userIndex = 0;
};

struct VersionedPacketVerify : PacketVerify {
    ZQD_RECORD;
    std::string version;
    int32_t revision = 0;
    int16_t application_identifier = 0;
    int16_t runtime_platform = 0;
    std::string device_language;
};

struct SSConnectorPacketVerify : PacketVerify {
    ZQD_RECORD;
    IPAddress BoundHost;
    int16_t BoundPort = 0;
};

// Repeats the fields of VersionedPacketVerify instead of deriving from it, so a field added to one
// does not reach the other.
struct VersionKeyPacketVerify : PacketVerify {
    ZQD_RECORD;
    std::string version;
    int32_t revision = 0;
    int16_t application_identifier = 0;
    int16_t runtime_platform = 0;
    std::string device_language;
    int64_t connection_key = 0;
};

struct ContentsVersionKeyPacketVerify : VersionKeyPacketVerify {
    ZQD_RECORD;
    int64_t account_idx = 0;
    int32_t contents_flag = 0;
    std::string localize;
};

struct PacketHeartbeat : Packet {
    ZQD_RECORD;
    int64_t heartbeat_key = 0;
};

struct PacketHeartbeatAck : Packet {
    ZQD_RECORD;
    int64_t heartbeat_key = 0;
};

}  // namespace zqd::VRL
