#pragma once

#include "base/bytes.h"
#include "net/codec/packet.h"

namespace zqd::VRL {

// Turns a packet into its frame: total length, packet id, then the fields in order.
class PacketWriteFormatter {
public:
    // Throws for a value without a wire form. Whether the frame is small enough is for the connection to judge.
    static Bytes Serialize(const Packet& packet, const PacketFormatterConfig& config);
};

}  // namespace zqd::VRL
