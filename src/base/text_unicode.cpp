/*
 * Reads, repairs, converts and compares UTF-8 text one character at a time. NextCharacter is the
 * common reader, which advances a byte position and yields U+FFFD for a malformed byte, and
 * AppendUtf8 is the matching writer; many functions here are loops over one or both. Lengths and
 * positions in the Utf16 functions count UTF-16 units, not bytes. Case mapping has a byte-wise
 * path for ASCII and otherwise asks the C library, and the case-insensitive functions work on
 * upper-cased characters.
 */
#include <locale.h>
#include <utf8.h>
#include <wctype.h>

#include <algorithm>
#include <bit>

#include "base/error.h"
#include "base/format.h"
#include "base/text.h"

namespace zqd {
namespace {

constexpr char32_t kReplacement = 0xFFFD;
constexpr char32_t kFirstPaired = 0x10000;

// The C library's own Unicode tables, whatever the user's locale is.
locale_t UnicodeTables() {
    // Created once and kept. It is null where the system lacks this locale, and the case functions
    // then change ASCII letters only.
    static const locale_t tables = newlocale(LC_CTYPE_MASK, "C.UTF-8", nullptr);
    return tables;
}

bool IsHighSurrogate(char32_t c) {
    return c >= 0xD800 && c < 0xDC00;
}

bool IsLowSurrogate(char32_t c) {
    return c >= 0xDC00 && c < 0xE000;
}

int Utf16Width(char32_t character) {
    return character >= kFirstPaired ? 2 : 1;
}

bool IsContinuation(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

// Keys and names are nearly always plain ASCII, whose letters change case a byte at a time.
bool IsAscii(std::string_view text) {
    return std::ranges::all_of(text, [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

std::string MapCharacters(std::string_view text, char32_t (*map)(char32_t)) {
    std::string result;
    result.reserve(text.size());
    for (size_t at = 0; at < text.size();) AppendUtf8(result, map(NextCharacter(text, at)));
    return result;
}

}  // namespace

// Each call advances by at least one byte, so loops over it end. A position at or past the end
// throws from at().
char32_t NextCharacter(std::string_view text, size_t& position) {
    auto lead = static_cast<unsigned char>(text.at(position));
    if (lead < 0x80) {
        ++position;
        return lead;
    }
    // The leading one bits of the first byte give the length of the sequence: 0xE2 is 11100010, so
    // three bytes. A stray continuation byte gives a slice of one, and a sequence broken off by
    // the end of the text gives a short slice; both fail the check below.
    std::string_view sequence = text.substr(position, std::max(std::countl_one(lead), 1));
    if (!utf8::is_valid(sequence.begin(), sequence.end())) {
        // Only one byte is given up, so a good character right after a broken one is still read.
        ++position;
        return kReplacement;
    }
    position += sequence.size();
    return utf8::unchecked::peek_next(sequence.begin());
}

void AppendUtf8(std::string& text, char32_t character) {
    // Surrogates and values above 0x10FFFF have no valid UTF-8 form, and the unchecked writer
    // would not refuse them.
    bool valid = character <= 0x10FFFF && !IsHighSurrogate(character) && !IsLowSurrogate(character);
    utf8::unchecked::append(valid ? character : kReplacement, std::back_inserter(text));
}

bool IsValidUtf8(std::string_view text) {
    return utf8::is_valid(text.begin(), text.end());
}

std::string ToValidUtf8(std::string_view text) {
    if (IsValidUtf8(text)) return std::string(text);
    return MapCharacters(text, [](char32_t character) { return character; });
}

std::u16string ToUtf16(std::string_view text) {
    // The unchecked conversion relies on well-formed input and could otherwise read past the end,
    // so the text is repaired first.
    std::string valid = ToValidUtf8(text);
    std::u16string result;
    utf8::unchecked::utf8to16(valid.begin(), valid.end(), std::back_inserter(result));
    return result;
}

std::u32string ToUtf32(std::string_view text) {
    std::u32string result;
    for (size_t at = 0; at < text.size();) result += NextCharacter(text, at);
    return result;
}

std::string ToUtf8(std::u16string_view text) {
    std::string result;
    for (size_t i = 0; i < text.size(); ++i) {
        char32_t character = text[i];
        if (IsHighSurrogate(character) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
            // Each half carries ten bits: D83D and DE00 give 0x10000 + 0xF400 + 0x200 = 0x1F600.
            // The increment also consumes the low half. A surrogate without its partner skips this
            // and becomes U+FFFD in AppendUtf8.
            character = kFirstPaired + ((character & 0x3FF) << 10) + (text[++i] & 0x3FF);
        }
        AppendUtf8(result, character);
    }
    return result;
}

std::string ToUtf8(std::u32string_view text) {
    std::string result;
    for (char32_t character : text) AppendUtf8(result, character);
    return result;
}

int Utf16Length(std::string_view text) {
    int length = 0;
    for (size_t at = 0; at < text.size();) length += Utf16Width(NextCharacter(text, at));
    return length;
}

// Keeps as many whole characters as fit in `length` units. `end` moves only after a character has
// fitted: for "a" followed by U+1F600 and a length of 2, the pair takes the count from 1 to -1,
// the loop breaks and just "a" is returned.
std::string Utf16Cut(std::string_view text, int length) {
    size_t end = 0;
    for (size_t next = 0; next < text.size() && length > 0; end = next) {
        length -= Utf16Width(NextCharacter(text, next));
        if (length < 0) break;
    }
    return std::string(text.substr(0, end));
}

std::string Utf16Substring(std::string_view text, int start, int length) {
    std::u16string units = ToUtf16(text);
    // Adding in 64 bits keeps a large start and length from overflowing before the comparison.
    if (start < 0 || length < 0 || int64_t{start} + length > std::ssize(units)) {
        throw Error(
            Format("A text of {0} characters has no {1} characters from position {2}", units.size(), length, start));
    }
    // A range that cuts through a surrogate pair leaves half of it, which ToUtf8 turns into
    // U+FFFD.
    return ToUtf8(std::u16string_view(units).substr(start, length));
}

std::string Utf16Substring(std::string_view text, int start) {
    // A negative start is raised to zero for the length only, so the call still sees it and
    // throws. A start past the end throws too, through a negative length.
    return Utf16Substring(text, start, Utf16Length(text) - std::max(start, 0));
}

int Utf16IndexOf(std::string_view text, std::string_view piece) {
    size_t at = text.find(piece);
    // The search works in bytes, so the offset is converted: a piece right after a leading U+1F600
    // is found at byte 4 and reported as 2.
    return at == std::string_view::npos ? -1 : Utf16Length(text.substr(0, at));
}

char32_t ToLower(char32_t c) {
    if (c < 0x80 || !UnicodeTables()) return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c;
    return towlower_l(c, UnicodeTables());
}

char32_t ToUpper(char32_t c) {
    if (c < 0x80 || !UnicodeTables()) return c >= 'a' && c <= 'z' ? c - ('a' - 'A') : c;
    return towupper_l(c, UnicodeTables());
}

std::string ToLower(std::string_view text) {
    if (!IsAscii(text)) return MapCharacters(text, ToLower);
    std::string result(text);
    for (char& c : result) c = c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c;
    return result;
}

std::string ToUpper(std::string_view text) {
    if (!IsAscii(text)) return MapCharacters(text, ToUpper);
    std::string result(text);
    for (char& c : result) c = c >= 'a' && c <= 'z' ? static_cast<char>(c - ('a' - 'A')) : c;
    return result;
}

// Orders by upper-cased code point at the first difference, not by the rules of a language.
int CompareIgnoreCase(std::string_view a, std::string_view b) {
    size_t in_a = 0;
    size_t in_b = 0;
    while (in_a < a.size() && in_b < b.size()) {
        char32_t left = ToUpper(NextCharacter(a, in_a));
        char32_t right = ToUpper(NextCharacter(b, in_b));
        if (left != right) return left < right ? -1 : 1;
    }
    // At least one text is used up here, so a text that merely continues the other sorts after it.
    return int{in_a < a.size()} - int{in_b < b.size()};
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    return CompareIgnoreCase(a, b) == 0;
}

bool StartsWithIgnoreCase(std::string_view text, std::string_view start) {
    return ToUpper(text).starts_with(ToUpper(start));
}

// As the upper-cased texts would end alike, but only the text's last characters are read, as many as the ending
// holds. Every byte that does not continue a sequence begins a character, so reading from such a byte finds the same
// characters as reading the whole text.
bool EndsWithIgnoreCase(std::string_view text, std::string_view end) {
    if (end.empty()) return true;
    size_t count = 0;
    // Characters are counted, not bytes, because the two cases of a letter can differ in byte
    // length.
    for (size_t at = 0; at < end.size(); ++count) NextCharacter(end, at);
    size_t from = text.size();
    size_t available = 0;
    while (available < count && from > 0) {
        // Steps back one byte for each character still missing, then on to the start of a
        // character, and counts again. For "x" and two two-byte letters with a count of 2, the
        // first round goes from 5 to 3 and finds one character, the second goes to 1 and finds
        // both.
        from -= std::min(from, count - available);
        while (from > 0 && IsContinuation(text[from])) --from;
        available = 0;
        for (size_t at = from; at < text.size(); ++available) NextCharacter(text, at);
    }
    if (available < count) return false;
    size_t in_text = from;
    // Stray continuation bytes count as a character each, so walking back over them can gather
    // more than needed; the surplus in front is passed over.
    for (size_t skipped = count; skipped < available; ++skipped) NextCharacter(text, in_text);
    for (size_t in_end = 0; in_end < end.size();) {
        if (ToUpper(NextCharacter(text, in_text)) != ToUpper(NextCharacter(end, in_end))) return false;
    }
    return true;
}

bool ContainsIgnoreCase(std::string_view text, std::string_view piece) {
    return Contains(ToUpper(text), ToUpper(piece));
}

// Hashing the upper-cased text gives one hash to all texts that EqualsIgnoreCase treats as equal,
// as a hash table needs.
size_t IgnoreCaseHash::operator()(std::string_view text) const {
    return std::hash<std::string>()(ToUpper(text));
}

}  // namespace zqd
