#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>

// Strict reading of numbers and truth values, the same in every locale. White space around the text
// is ignored; anything else that is left over fails.
//   integers:      an optional sign and decimal digits, within the range of the type
//   float, double: also a "." point, "," group separators and an exponent; must be finite
//   bool:          "true" or "false" in any letter case
namespace zqd {

// Defined for bool, float, double and the integers of 8 to 64 bits.
template <typename T>
std::optional<T> TryParse(std::string_view text);

// As `TryParse`, but throws for a text that cannot be read.
template <typename T>
T Parse(std::string_view text);

// Decimal digits alone, as most numbers of tables and replies stand, read without the general rules:
// none for anything else, which `TryParse` may still read.
template <typename T>
std::optional<T> TryParsePlainDigits(std::string_view text) {
    if (text.empty() || text.size() > 18) return std::nullopt;
    uint64_t value = 0;
    for (const char c : text) {
        const unsigned digit = static_cast<unsigned char>(c) - unsigned{'0'};
        if (digit > 9) return std::nullopt;
        value = value * 10 + digit;
    }
    if (value > static_cast<uint64_t>(std::numeric_limits<T>::max())) return std::nullopt;
    return static_cast<T>(value);
}

// One to sixteen hexadecimal digits of either case and nothing else.
std::optional<uint64_t> TryParseHex(std::string_view text);

}  // namespace zqd
