/*
 * Turns hex text into colours and colours into hex text, with the byte form as the step between
 * the two.
 */
#include "engine/math/color.h"

#include <charconv>

namespace zqd {

std::optional<Color> Color::ParseHex(std::string_view text) {
    if (text.starts_with('#')) text.remove_prefix(1);
    if (text.size() != 6 && text.size() != 8) return std::nullopt;
    uint32_t bits = 0;
    const char* end = text.data() + text.size();
    // Reading that stops before the end has met a character that is no hex digit, as in "12G456".
    if (std::from_chars(text.data(), end, bits, 16).ptr != end) return std::nullopt;
    return text.size() == 6 ? Rgb(bits) : Rgb(bits >> 8).WithAlpha(static_cast<float>(bits & 0xFF) / 255);
}

std::string Color::ToHex(bool with_alpha) const {
    static constexpr std::string_view kDigits = "0123456789ABCDEF";
    const Color32 bytes = ToBytes();
    std::string text;
    for (uint8_t byte : {bytes.r, bytes.g, bytes.b, bytes.a}) text += {kDigits[byte >> 4], kDigits[byte & 15]};
    // Alpha's two digits come last, so cutting the text to six drops them.
    text.resize(with_alpha ? 8 : 6);
    return text;
}

}  // namespace zqd
