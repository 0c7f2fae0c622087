#pragma once

#include <string>

#include "net/codec/record.h"

namespace zqd::VRL {

// Renders a packet or record as one line for people who read logs. Every field that travels appears, whatever its
// protocol version; secrets are masked.
class PacketLogFormatter {
public:
    static std::string Serialize(const Record& record);
    // Never throws: a failure is logged, and like an absent record gives the empty text.
    static std::string SerializeDirect(const Record* record);
};

}  // namespace zqd::VRL
