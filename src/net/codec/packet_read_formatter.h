#pragma once

#include "base/shared.h"
#include "net/codec/packet.h"
#include "net/codec/wire_reader.h"

namespace zqd::VRL {

// Builds a packet from the body of a frame. A body that is too short throws EndOfStreamError, any other fault an
// Error. Bytes after the last field stay in the reader.
class PacketReadFormatter {
public:
    static Shared<Packet> Serialize(const RecordType& type, WireReader& body, const PacketFormatterConfig& config);

    template <class T>
    static Shared<T> Serialize(WireReader& body, const PacketFormatterConfig& config) {
        return Cast<T>(Serialize(T::kType, body, config));
    }
};

}  // namespace zqd::VRL
