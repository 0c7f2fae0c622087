/*
 * Decides from a packet's own log type and the session level whether it is logged, then how it is
 * rendered and written. A caller picks the factory by direction and must test the result as a bool
 * before Text, which would serialize the packet even for Nothing.
 */
#include "net/packet_log.h"

#include "core/log.h"
#include "net/codec/packet_log_formatter.h"

namespace zqd::VRL {
namespace {

bool IsWanted(PacketLogType type, SessionLogType level) {
    // These two types win over the level, so an Important packet is kept even at level None.
    if (type == PacketLogType::Always || type == PacketLogType::Important) return true;
    return type != PacketLogType::None && level != SessionLogType::None;
}

}  // namespace

PacketLog PacketLog::ForSending(const Packet& packet, SessionLogType level) {
    const PacketLogType type = packet.Attr().LogType();
    return IsWanted(type, level) ? Logged(type, level) : PacketLog(Form::Nothing);
}

PacketLog PacketLog::ForReceiving(const Packet& packet, SessionLogType level) {
    const PacketLogType type = packet.Attr().LogType();
    // A received packet of type None still gets Form::Full at level Always; sending has no such
    // override.
    return IsWanted(type, level) || level == SessionLogType::Always ? Logged(type, level) : PacketLog(Form::Nothing);
}

PacketLog PacketLog::Logged(PacketLogType type, SessionLogType level) {
    if (type == PacketLogType::Always) return PacketLog(Form::Full);
    // Tested before Important, so an Important packet at level NameOnly becomes Name and takes the
    // ordinary log call.
    if (type == PacketLogType::NameOnly || level == SessionLogType::NameOnly) return PacketLog(Form::Name);
    return PacketLog(type == PacketLogType::Important ? Form::FullImportant : Form::Full);
}

std::string PacketLog::Text(const Packet& packet) const {
    return form_ == Form::Name ? std::string(packet.GetPacketName()) : PacketLogFormatter::SerializeDirect(&packet);
}

void PacketLog::Write(const std::string& line) const {
    if (form_ == Form::FullImportant) {
        Log::WriteImportant(line);
    } else {
        Log::Write(line);
    }
}

}  // namespace zqd::VRL
