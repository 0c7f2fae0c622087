/*
 * Converts, encodes and formats text for display and storage. The cipher and digest functions
 * return a success flag and put either the result or the error message in `output`, through
 * `ResultOrReason`. Most conversions between text and bytes replace what they cannot represent,
 * while Base64 decoding throws. The remaining helpers format numbers, sizes and times, or inspect
 * and clean strings.
 */
#include "qjlib/qjx_text.h"

#include "base/byte_stream.h"
#include "base/checked.h"
#include "base/date_time.h"
#include "base/digest.h"
#include "base/format.h"
#include "base/pattern.h"
#include "base/text.h"
#include "core/des_cipher.h"

namespace zqd {
namespace {

constexpr uint8_t kLastAscii = 0x7F;

// `output` may be the very text that `work` reads, so it is written last.
template <class Work>
bool ResultOrReason(std::string& output, Work work) {
    try {
        output = work();
        // On false, `output` holds the reason and not a result, so check the flag before using it.
        // Exceptions other than `Error` pass through to the caller.
        return true;
    } catch (const Error& failure) {
        output = failure.what();
        return false;
    }
}

void RequireKeyLength(std::string_view key) {
    if (!des::HasKeyLength(key)) throw Error("Key length must be 8 character!");
}

}  // namespace

bool QJX_Text::DESEncrypt(std::string_view input, std::string_view key, std::string& output) {
    return ResultOrReason(output, [&] {
        RequireKeyLength(key);
        // The cipher bytes are returned as Base64, the form that `DESDecrypt` expects.
        return ToBase64(des::Encrypt(AsBytes(input), key));
    });
}

bool QJX_Text::DESDecrypt(std::string_view input, std::string_view key, std::string& output) {
    return ResultOrReason(output, [&] {
        RequireKeyLength(key);
        const Bytes cipher = ConvertStringToBase64Bytes(input);
        // Input that decodes to no bytes succeeds with an empty text and never reaches the cipher.
        return cipher.empty() ? std::string() : ConvertUTF8BytesToString(des::Decrypt(cipher, key));
    });
}

bool QJX_Text::Md5Sum(std::string_view input, std::string& output) {
    return Md5Sum(AsBytes(input), output);
}

bool QJX_Text::Md5Sum(ByteSpan bytes, std::string& output) {
    return ResultOrReason(output, [&] { return ToHex(Md5(bytes)); });
}

bool QJX_Text::MD5HashCryptToBase64(ByteSpan bytes, std::string& output) {
    return ResultOrReason(output, [&] { return ToBase64(Md5(bytes)); });
}

bool QJX_Text::MD5HashCryptToBase64(std::string_view input, std::string& output) {
    // The text is decoded from Base64 and the decoded bytes are hashed, unlike `Md5Sum`, which
    // hashes the characters as they stand. Text that is not Base64 makes the call return false.
    return ResultOrReason(output, [&] { return ToBase64(Md5(ConvertStringToBase64Bytes(input))); });
}

Bytes QJX_Text::ConvertStringToUTF8Bytes(std::string_view input) {
    return ToBytes(input);
}

std::string QJX_Text::ConvertUTF8BytesToString(ByteSpan input) {
    return ToValidUtf8(AsText(input));
}

Bytes QJX_Text::ConvertStringToUnicodeBytes(std::string_view input) {
    ByteWriter writer;
    // A character beyond U+FFFF becomes two units and so four bytes. No byte order mark is added.
    for (const char16_t unit : ToUtf16(input)) writer.Write(unit);
    return writer.Take();
}

std::string QJX_Text::ConvertUnicodeBytesToString(ByteSpan input) {
    std::u16string units;
    ByteReader reader(input);
    while (reader.Rest().size() >= sizeof(char16_t)) units += reader.Read<char16_t>();
    // An odd last byte is half a unit; it shows as one replacement character, so five bytes give
    // two units and that mark.
    if (!reader.AtEnd()) units += u'\uFFFD';
    return ToUtf8(units);
}

Bytes QJX_Text::ConvertStringToAsciiBytes(std::string_view input) {
    Bytes bytes;
    // Replacement is per UTF-16 unit: an accented letter gives one "?", an emoji two.
    for (const char16_t unit : ToUtf16(input)) bytes.push_back(unit > kLastAscii ? '?' : static_cast<uint8_t>(unit));
    return bytes;
}

std::string QJX_Text::ConvertAsciiBytesToString(ByteSpan input) {
    std::string text;
    for (const uint8_t byte : input) text += byte > kLastAscii ? '?' : static_cast<char>(byte);
    return text;
}

Bytes QJX_Text::ConvertStringToBase64Bytes(std::string_view input) {
    std::optional<Bytes> bytes = FromBase64(input);
    if (!bytes) throw Error("The text is not Base64");
    return *std::move(bytes);
}

std::string QJX_Text::ConvertBase64BytesToString(ByteSpan input) {
    return ToBase64(input);
}

std::string QJX_Text::ConvertNumberTo3DigitComma(int32_t num) {
    // The argument's type decides the decimals: 1234567 gives "1,234,567" here, but "1,234,567.00"
    // as an `int64_t`.
    return ToText(num, "N0");
}

std::string QJX_Text::ConvertNumberTo3DigitComma(int64_t num) {
    return ToText(num, "N2");
}

std::string QJX_Text::ConvertNumberTo3DigitComma(float num) {
    return ToText(num, "N2");
}

std::string QJX_Text::ConvertCurrency(float num) {
    // The sign is written by hand ahead of the dollar, so the number is made positive first:
    // -1234.5 gives "-$1,234.50".
    return Format(num < 0 ? "-${0:N2}" : "${0:N2}", std::abs(num));
}

std::string QJX_Text::PercentDetailString(float amount, int point) {
    const bool almost_none = amount > 0 && amount < 0.01f;
    const bool almost_all = amount > 0.99f && amount < 1;
    if (almost_all && point == 2) return "99.99%";
    // Decimals appear close to the two ends, where rounding would show 0% or 100% for something
    // not quite there. With `point` 1, 0.004 gives "0.4%", while 0.5 gives "50%". A negative
    // `point` counts as 0.
    const int decimals = almost_none || almost_all ? std::max(point, 0) : 0;
    return ToText(amount, "#,##0" + std::string(decimals > 0 ? "." : "") + Repeat("0", decimals) + "%");
}

std::string QJX_Text::GetByteSize(int64_t byte_size) {
    constexpr int64_t kKilobyte = 1 << 10;
    constexpr int64_t kMegabyte = 1 << 20;
    constexpr int64_t kGigabyte = 1 << 30;
    const auto size = static_cast<float>(byte_size);
    // Whole bytes are printed from the integer; negative sizes end up here as well. From 1024 on
    // the size is divided, so 1536 gives "1.50 KB".
    if (byte_size < kKilobyte) return Format("{0} byte", byte_size);
    if (byte_size < kMegabyte) return Format("{0:F2} KB", size / kKilobyte);
    if (byte_size < kGigabyte) return Format("{0:F2} MB", size / kMegabyte);
    return Format("{0:F2} GB", size / kGigabyte);
}

std::string QJX_Text::IntToRoman(int num) {
    // Must stay in falling order with the subtractive pairs included, as the loop takes the
    // largest value that fits. 1994 becomes M, CM, XC and IV: "MCMXCIV".
    static constexpr std::pair<int, std::string_view> kNumerals[] = {
        {1000, "M"}, {900, "CM"}, {500, "D"}, {400, "CD"}, {100, "C"}, {90, "XC"}, {50, "L"},
        {40, "XL"},  {10, "X"},   {9, "IX"},  {5, "V"},    {4, "IV"},  {1, "I"}};
    // Numbers outside 1 to 3999 come back in ordinary digits.
    if (num < 1 || num > 3999) return std::to_string(num);
    std::string numeral;
    for (const auto& [value, letters] : kNumerals) {
        numeral += Repeat(letters, num / value);
        num %= value;
    }
    return numeral;
}

std::string QJX_Text::ConvertMillisecondsToRecord(int millisecond) {
    // Zero and negative times mean no record and show a placeholder.
    if (millisecond < 1) return "-:--.--";
    const TimeSpan span = TimeSpan::FromMilliseconds(millisecond);
    // Hundredths are cut, not rounded: 83456 ms gives "1:23.45".
    return Format("{0}:{1:D2}.{2:D2}", span.Minutes(), span.Seconds(), span.Milliseconds() / 10);
}

std::string QJX_Text::ConvertMillisecondsToRecord(std::chrono::steady_clock::duration elapsed) {
    return ConvertMillisecondsToRecord(static_cast<int>(elapsed / std::chrono::milliseconds(1)));
}

std::string QJX_Text::ConvertMillisecondsToRecord(TimeSpan span) {
    return ConvertMillisecondsToRecord(ToInt(span.TotalMilliseconds()));
}

std::string QJX_Text::DateTimeNow() {
    return DateTime::Now().ToString("yyyy-MM-dd hh:mm:ss");
}

std::string QJX_Text::GetHTTPUriHost(std::string_view url) {
    // Group 1 is the scheme with its "://", group 2 the host, with brackets kept around an IPv6
    // address. User information and port are matched but not captured, so they are missing from
    // the result. The pattern is built once, on the first call.
    static const Pattern kAddress(
        R"(^\s*([A-Za-z][A-Za-z0-9+.-]*://)(?:[^/?#]*@)?(\[[0-9A-Fa-f:.]+\]|[^\s/?#:@]+)(?::\d*)?(?:[/?#]|\s*$))");
    const std::optional<PatternMatch> match = kAddress.Match(url);
    if (!match) throw Error(Format("\"{0}\" is not an address", url));
    // The result includes the scheme, which need not be HTTP, and is in lower case.
    return ToLower(match->groups[1] + match->groups[2]);
}

bool QJX_Text::IsKoreanUnicodeHasFinalConsonant(std::string_view text) {
    constexpr int kFirstSyllable = 0xAC00;
    constexpr int kFinalsPerVowel = 28;
    const std::u16string units = ToUtf16(text);
    // Syllables are laid out in blocks of 28, the first of each having no final consonant. U+AC00
    // leaves 0 and gives false; U+AC01 leaves 1 and gives true. Units below U+AC00 leave no
    // positive remainder, so Latin letters give false.
    return !units.empty() && (units.back() - kFirstSyllable) % kFinalsPerVowel > 0;
}

std::string QJX_Text::RemoveEscapeSequence(std::string_view text) {
    std::string kept(text);
    // Removes the control characters themselves. From a typed backslash followed by "n", just the
    // backslash goes and the "n" stays.
    std::erase_if(kept, [](char c) { return Contains("\a\b\f\n\r\t\v'\"\\", {&c, 1}); });
    return kept;
}

std::string QJX_Text::CleanTypedText(std::string_view text) {
    std::string kept(text);
    // Unlike `RemoveEscapeSequence`, this keeps the apostrophe, which ordinary typing needs.
    std::erase_if(kept, [](char c) { return Contains("\a\b\f\n\r\t\v\"\\", {&c, 1}); });
    return kept;
}

bool QJX_Text::OnlyHexInString(std::string_view test) {
    // One final line break is forgiven: "1F\n" passes, but "\n" alone and "0x1F" do not.
    if (test.ends_with('\n')) test.remove_suffix(1);
    return !test.empty() && test.find_first_not_of("0123456789abcdefABCDEF") == std::string_view::npos;
}

std::string QJX_Text::EllipsisText(std::string_view text, int len) {
    if (len < 0) throw Error("A text cannot be cut to a negative length");
    // `len` counts UTF-16 units and leaves out the dots, so "abcdef" cut to 4 gives "abcd...",
    // seven in all.
    return Utf16Length(text) <= len ? std::string(text) : Utf16Cut(text, len) + "...";
}

std::string QJX_Text::RegExReplace(std::string_view input, std::string_view pattern, std::string_view replacement) {
    // An empty pattern would match at every position and scatter the replacement through the text,
    // so it leaves the input unchanged. `RegExMatched` likewise treats it as no match.
    return pattern.empty() ? std::string(input) : Pattern(pattern).Replace(input, replacement);
}

bool QJX_Text::RegExMatched(std::string_view input, std::string_view pattern) {
    return !pattern.empty() && Pattern(pattern).IsMatch(input);
}

std::string QJX_Text::NormalizeFileName(std::string_view input) {
    // A run becomes one underscore: "a//b" gives "a_b", where `QJX_File::ValidFileNameConvert`
    // with '_' would give "a__b".
    return RegExReplace(input, R"([\x00/]+)", "_");
}

}  // namespace zqd
