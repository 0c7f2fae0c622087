#pragma once

#include <atomic>
#include <cstdint>
#include <cstring>
#include <vector>

#include "base/shared.h"
#include "net/codec/record_type.h"

namespace zqd::VRL {

struct WirePlan;

// What the writer or the reader does with one value: its field's description worked out once. Numbers that lie
// next to one another in memory and on the wire are one run of bytes.
struct WireStep {
    enum class Op : uint8_t {
        Bytes,
        Boolean,
        Char,
        String,
        Datetime,
        Version,
        Ip,
        Stream,
        Record,
        Holder,
        List,
        Dictionary
    };

    Op op = Op::Bytes;
    // A holder that a field holds, as opposed to an element: it may have a presence marker, and an absent record is
    // written as a default one.
    bool is_field = false;
    bool nullable = false;
    // From the start of the record; 0 for an element.
    uint32_t offset = 0;
    // For `Bytes`.
    uint32_t size = 0;
    const ValueType* type = nullptr;
    // A record's plan, also the one of the record that a holder holds.
    const WirePlan* record = nullptr;
    // What a holder holds, a list's elements or a dictionary's values; a dictionary's keys.
    const WireStep* element = nullptr;
    const WireStep* key = nullptr;
};

// The steps of a record's fields that travel in one protocol version, in wire order.
struct WirePlan {
    std::vector<WireStep> steps;
    // Written in place of an absent record that a field may not leave absent.
    Shared<Record> default_record;
    // The size of the last frame written of this packet, with which the next one starts.
    mutable std::atomic<size_t> frame_size_hint = 0;
    // The memory that the last reading of this packet took for each byte of its body, in sixteenths, with which the
    // next one starts.
    mutable std::atomic<size_t> memory_per_byte_hint = 0;
};

// Most runs are a few numbers long, which a call to memcpy would cost more than the copy.
inline void CopyBytes(void* to, const void* data, size_t size) {
    auto* target = static_cast<uint8_t*>(to);
    const auto* source = static_cast<const uint8_t*>(data);
    if (size >= 8 && size <= 16) {
        std::memcpy(target, source, 8);
        std::memcpy(target + size - 8, source + size - 8, 8);
    } else if (size > 16 && size <= 32) {
        std::memcpy(target, source, 16);
        std::memcpy(target + size - 16, source + size - 16, 16);
    } else if (size >= 4 && size < 8) {
        std::memcpy(target, source, 4);
        std::memcpy(target + size - 4, source + size - 4, 4);
    } else if (size > 32) {
        std::memcpy(target, source, size);
    } else {
        for (size_t i = 0; i < size; ++i) target[i] = source[i];
    }
}

// The plans live as long as the program, and any thread may use them. A writer's runs of bytes take booleans in too,
// which a reader reads one by one.
const WirePlan& WritePlanOf(const RecordType& type, int16_t protocol_version);
const WirePlan& ReadPlanOf(const RecordType& type, int16_t protocol_version);

}  // namespace zqd::VRL
