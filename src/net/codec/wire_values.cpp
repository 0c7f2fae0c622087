#include "net/codec/wire_values.h"

#include "base/text.h"

namespace zqd::VRL {

std::string IPAddress::ToString() const {
    if (bytes.size() != 4) return ToHex(bytes);
    List<std::string> parts;
    for (const uint8_t part : bytes) parts.Add(std::to_string(part));
    return Join(".", parts);
}

std::string Decimal::ToString() const {
    const size_t scale = (flags >> 16) & 0xFF;
    std::string digits;
    for (__uint128_t rest = (__uint128_t{high} << 64) | (uint64_t{middle} << 32) | low;
         rest != 0 || digits.size() <= scale; rest /= 10) {
        digits.insert(digits.begin(), static_cast<char>('0' + rest % 10));
    }
    if (scale > 0) digits.insert(digits.size() - scale, ".");
    return flags >> 31 ? "-" + digits : digits;
}

}  // namespace zqd::VRL
