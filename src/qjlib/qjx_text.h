#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/bytes.h"
#include "base/enum.h"
#include "base/time_span.h"
#include "qjlib/typed_text.h"

namespace zqd {

struct Bounds;

// Text operations: encodings, the number and time forms that screens show, digests, the text cipher, checks on typed
// input, and typed reading with defaults.
class QJX_Text {
public:
    // The system's copy buffer. It needs the engine layer, as `Bound2String` does.
    class ClipboardHelper {
    public:
        static std::string ClipBoard();
        static void SetClipBoard(const std::string& text);
    };

    // The default for an empty text; the default and a warning for an unreadable one.
    template <class T>
    static T SafeParse(std::string_view text, T default_value) {
        return typed_text::ReadOr(text, std::move(default_value), {});
    }
    // Names joined by "|", in any letter case. A piece that cannot be read is skipped with a warning.
    template <NamedEnum T>
    static T ParseEnumFlag(std::string_view value) {
        return typed_text::ReadFlags<T>(value);
    }

    // The ciphertext is Base64. On failure these and the digests put the reason into `output`.
    static bool DESEncrypt(std::string_view input, std::string_view key, std::string& output);
    static bool DESDecrypt(std::string_view input, std::string_view key, std::string& output);
    // 32 lower-case digits.
    static bool Md5Sum(std::string_view input, std::string& output);
    static bool Md5Sum(ByteSpan bytes, std::string& output);
    static bool MD5HashCryptToBase64(ByteSpan bytes, std::string& output);
    // Of the bytes that a Base64 text encodes.
    static bool MD5HashCryptToBase64(std::string_view input, std::string& output);

    static Bytes ConvertStringToUTF8Bytes(std::string_view input);
    static std::string ConvertUTF8BytesToString(ByteSpan input);
    // UTF-16, little-endian.
    static Bytes ConvertStringToUnicodeBytes(std::string_view input);
    static std::string ConvertUnicodeBytesToString(ByteSpan input);
    // What is not ASCII becomes "?".
    static Bytes ConvertStringToAsciiBytes(std::string_view input);
    static std::string ConvertAsciiBytesToString(ByteSpan input);
    // Decodes, and throws for a text that is not Base64.
    static Bytes ConvertStringToBase64Bytes(std::string_view input);
    static std::string ConvertBase64BytesToString(ByteSpan input);

    // "1,234"; the 64-bit and float forms add two decimals.
    static std::string ConvertNumberTo3DigitComma(int32_t num);
    static std::string ConvertNumberTo3DigitComma(int64_t num);
    static std::string ConvertNumberTo3DigitComma(float num);
    static std::string ConvertCurrency(float num);
    // Whole percents, but `point` decimals within one percent of 0 and of 100.
    static std::string PercentDetailString(float amount, int point);
    // "1023 byte", "1.50 KB", and so on up to "GB".
    static std::string GetByteSize(int64_t byte_size);
    // From 1 to 3999; any other number as digits.
    static std::string IntToRoman(int num);

    // Minutes, seconds and hundredths: "1:01.23".
    static std::string ConvertMillisecondsToRecord(int millisecond);
    static std::string ConvertMillisecondsToRecord(std::chrono::steady_clock::duration elapsed);
    static std::string ConvertMillisecondsToRecord(TimeSpan span);
    // On the 12-hour clock, without a marker.
    static std::string DateTimeNow();

    // "https://host". Throws for a text that is no address.
    static std::string GetHTTPUriHost(std::string_view url);
    static bool IsKoreanUnicodeHasFinalConsonant(std::string_view text);
    static std::string Bound2String(const Bounds& b);
    // Drops quotes, backslashes, line breaks, tabs and the like.
    static std::string RemoveEscapeSequence(std::string_view text);
    // What a player types, as it is sent: without what RemoveEscapeSequence drops, but for the apostrophe, which is
    // plain text ("It's").
    static std::string CleanTypedText(std::string_view text);
    static bool OnlyHexInString(std::string_view test);
    // `len` counts 16-bit characters; a negative one throws.
    static std::string EllipsisText(std::string_view text, int len);
    // An empty pattern matches nothing, and a malformed one throws.
    static std::string RegExReplace(std::string_view input, std::string_view pattern, std::string_view replacement);
    static bool RegExMatched(std::string_view input, std::string_view pattern);
    // Each run of characters that no file name may hold becomes one "_".
    static std::string NormalizeFileName(std::string_view input);
};

}  // namespace zqd
