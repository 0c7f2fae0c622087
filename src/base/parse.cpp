/*
 * Reads numbers and truth values from text, with failure an empty optional until Parse throws.
 * TryParse gives numbers a quick pass over bare digits first, then trims the text and hands it to
 * the reader for its type. The number readers take the sign off themselves and leave the digits to
 * ReadWhole.
 */
#include "base/parse.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <type_traits>

#include "base/error.h"
#include "base/format.h"
#include "base/text.h"

namespace zqd {
namespace {

// from_chars skips no white space and takes no plus sign, so both must be gone already; empty text
// fails.
template <typename T, typename... Options>
std::optional<T> ReadWhole(std::string_view text, Options... options) {
    T value{};
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, value, options...);
    if (error != std::errc() || stop != end) return std::nullopt;
    return value;
}

// Removes a leading sign and answers whether it was a minus.
bool TakeSign(std::string_view& text) {
    bool negative = text.starts_with('-');
    if (negative || text.starts_with('+')) text.remove_prefix(1);
    return negative;
}

std::optional<bool> ReadBool(std::string_view text) {
    if (EqualsIgnoreCase(text, "true")) return true;
    if (EqualsIgnoreCase(text, "false")) return false;
    return std::nullopt;
}

template <typename T>
std::optional<T> ReadInteger(std::string_view text) {
    bool negative = TakeSign(text);
    auto magnitude = ReadWhole<uint64_t>(text);
    // Unsigned arithmetic keeps the lowest value from overflowing: for int8_t the bound is 128, so
    // "-128" passes and "-129" fails. For unsigned types it is 0, so "-0" passes and "-1" fails.
    uint64_t most = negative ? 0 - static_cast<uint64_t>(std::numeric_limits<T>::min())
                             : static_cast<uint64_t>(std::numeric_limits<T>::max());
    if (!magnitude || *magnitude > most) return std::nullopt;
    return static_cast<T>(negative ? 0 - *magnitude : *magnitude);
}

template <typename T>
std::optional<T> ReadFloat(std::string_view text) {
    bool negative = TakeSign(text);
    // from_chars would also take "inf", "nan" or a second minus, so a digit or point must come
    // first.
    if (text.empty() || !(text[0] == '.' || (text[0] >= '0' && text[0] <= '9'))) return std::nullopt;

    std::string ungrouped;
    if (Contains(text, ",")) {
        // Commas go only from before the point or exponent: "1,234.5" becomes "1234.5", while
        // "1.2,3" keeps its comma and fails.
        std::string_view whole = text.substr(0, text.find_first_of(".eE"));
        ungrouped = Replace(whole, ",", "").append(text.substr(whole.size()));
        text = ungrouped;
    }
    auto value = ReadWhole<T>(text);
    if (!value) {
        // Too small for the type is zero; only too large is a failure.
        auto wide = ReadWhole<long double>(text);
        if (!wide || *wide >= 1) return std::nullopt;
        value = static_cast<T>(*wide);
    }
    return negative ? -*value : *value;
}

}  // namespace

template <typename T>
std::optional<T> TryParse(std::string_view text) {
    if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool>) {
        // A miss is no failure yet: signs, white space and longer numbers go on to ReadInteger.
        if (const auto plain = TryParsePlainDigits<T>(text)) return plain;
    } else if constexpr (std::is_floating_point_v<T>) {
        // Whole numbers below 2^24 are exact in every floating type, so their digits alone give the same value.
        if (const auto plain = TryParsePlainDigits<int32_t>(text); plain && *plain < (1 << 24)) {
            return static_cast<T>(*plain);
        }
    }
    text = TrimmedView(text);
    if constexpr (std::is_same_v<T, bool>) {
        return ReadBool(text);
    } else if constexpr (std::is_integral_v<T>) {
        return ReadInteger<T>(text);
    } else {
        return ReadFloat<T>(text);
    }
}

template <typename T>
T Parse(std::string_view text) {
    // Tests that there is a value, not the value itself, so "false" is returned and does not
    // throw.
    if (auto value = TryParse<T>(text)) return *value;
    const char* kind = std::is_same_v<T, bool> ? "true or false"
                       : std::is_integral_v<T> ? "a whole number within the range"
                                               : "a number within the range";
    throw Error(Format("\"{0}\" is not {1}", text, kind));
}

// Sixteen digits fill 64 bits exactly. A sign or "0x" prefix fails in from_chars.
std::optional<uint64_t> TryParseHex(std::string_view text) {
    return text.size() <= 16 ? ReadWhole<uint64_t>(text, 16) : std::nullopt;
}

// The template bodies are in this source file, so other files can link only to the types
// instantiated below.
#define ZQD_PARSABLE(T)                                      \
    template std::optional<T> TryParse<T>(std::string_view); \
    template T Parse<T>(std::string_view)

ZQD_PARSABLE(bool);
ZQD_PARSABLE(int8_t);
ZQD_PARSABLE(uint8_t);
ZQD_PARSABLE(int16_t);
ZQD_PARSABLE(uint16_t);
ZQD_PARSABLE(int32_t);
ZQD_PARSABLE(uint32_t);
ZQD_PARSABLE(int64_t);
ZQD_PARSABLE(uint64_t);
ZQD_PARSABLE(float);
ZQD_PARSABLE(double);

}  // namespace zqd
