#pragma once

#include <cstdint>
#include <string>

#include "base/bytes.h"

// Kinds of value that the wire knows and the rest of the program has no type for.
namespace zqd::VRL {

// An address in network order. Only the four bytes of IPv4 can travel.
struct IPAddress {
    Bytes bytes = {0, 0, 0, 0};

    std::string ToString() const;
    bool operator==(const IPAddress&) const = default;
};

// A 96-bit integer with a decimal scale (bits 16 to 23 of `flags`) and a sign (bit 31).
struct Decimal {
    uint32_t low = 0;
    uint32_t middle = 0;
    uint32_t high = 0;
    uint32_t flags = 0;

    std::string ToString() const;
    bool operator==(const Decimal&) const = default;
};

}  // namespace zqd::VRL
