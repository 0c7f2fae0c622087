/*
 * Turns text and bytes into printable forms and back: percent escapes, Base64 and hexadecimal. The
 * percent and hex writers share one helper that splits a byte into two digits, while Base64 is
 * handed to Nettle. Malformed percent escapes pass through as they stand, whereas malformed Base64
 * gives no result at all.
 */
#include <nettle/base64.h>

#include "base/parse.h"
#include "base/text.h"

namespace zqd {
namespace {

bool IsUnreserved(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '_' || c == '~';
}

void AppendHex(std::string& text, uint8_t byte, HexDigits letters) {
    const char* digits = letters == HexDigits::Upper ? "0123456789ABCDEF" : "0123456789abcdef";
    text += digits[byte >> 4];
    text += digits[byte & 0x0F];
}

}  // namespace

std::string PercentEncode(std::string_view text) {
    std::string result;
    for (char c : text) {
        if (IsUnreserved(c)) {
            result += c;
        } else {
            // Escapes go byte by byte, so U+00E9, stored as C3 A9, becomes %C3%A9.
            AppendHex(result += '%', static_cast<uint8_t>(c), HexDigits::Upper);
        }
    }
    return result;
}

std::string PercentDecode(std::string_view text) {
    std::string result;
    while (!text.empty()) {
        // A % without two hex digits after it is copied as a literal character, so "%4" stays as
        // it is.
        auto byte = text[0] == '%' && text.size() >= 3 ? TryParseHex(text.substr(1, 2)) : std::nullopt;
        result += byte ? static_cast<char>(*byte) : text[0];
        text.remove_prefix(byte ? 3 : 1);
    }
    return result;
}

std::string ToBase64(ByteSpan bytes) {
    std::string text(BASE64_ENCODE_RAW_LENGTH(bytes.size()), '\0');
    if (!bytes.empty()) base64_encode_raw(text.data(), bytes.size(), bytes.data());
    return text;
}

std::optional<Bytes> FromBase64(std::string_view text) {
    Bytes bytes(BASE64_DECODE_LENGTH(text.size()));
    size_t size = 0;
    base64_decode_ctx decoder;
    base64_decode_init(&decoder);
    // The final step fails when the input stops inside a group, so missing padding is refused.
    if (!base64_decode_update(&decoder, &size, bytes.data(), text.size(), text.data()) ||
        !base64_decode_final(&decoder)) {
        return std::nullopt;
    }
    // The buffer was sized for the longest possible result.
    bytes.resize(size);
    return bytes;
}

std::string ToHex(ByteSpan bytes, HexDigits letters) {
    std::string text;
    for (uint8_t byte : bytes) AppendHex(text, byte, letters);
    return text;
}

}  // namespace zqd
