#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "base/bytes.h"
#include "base/list.h"

// Operations on UTF-8 text. None depends on the locale, and a malformed byte counts as one U+FFFD.
namespace zqd {

enum class EmptyPieces { Keep, Drop };

// With `Keep`, an empty text gives one empty piece.
List<std::string> Split(std::string_view text, char separator, EmptyPieces = EmptyPieces::Keep);
List<std::string> Split(std::string_view text, std::string_view separator, EmptyPieces = EmptyPieces::Keep);
// Cuts at every one of the given ASCII characters.
List<std::string> SplitAny(std::string_view text, std::string_view separators, EmptyPieces = EmptyPieces::Keep);
// Cuts at "\n", "\r\n" and "\r". A line break at the very end opens no further line.
List<std::string> SplitLines(std::string_view text);
std::string Join(std::string_view separator, const List<std::string>& pieces);

// Without `characters` (ASCII), these remove Unicode white space.
std::string Trim(std::string_view text);
std::string TrimStart(std::string_view text);
std::string TrimEnd(std::string_view text);
std::string Trim(std::string_view text, std::string_view characters);
std::string TrimStart(std::string_view text, std::string_view characters);
std::string TrimEnd(std::string_view text, std::string_view characters);
// As `Trim`, without a copy: the result points into `text`.
std::string_view TrimmedView(std::string_view text);
std::string_view WithoutByteOrderMark(std::string_view text);
bool IsWhiteSpace(char32_t character);
// Empty, or nothing but white space.
bool IsBlank(std::string_view text);

// Replaces every occurrence; an empty `from` changes nothing.
std::string Replace(std::string_view text, std::string_view from, std::string_view to);
std::string Repeat(std::string_view text, int count);
// The width counts 16-bit characters.
std::string PadLeft(std::string_view text, int width, char fill = ' ');
std::string PadRight(std::string_view text, int width, char fill = ' ');

inline bool StartsWith(std::string_view text, std::string_view start) {
    return text.starts_with(start);
}
inline bool EndsWith(std::string_view text, std::string_view end) {
    return text.ends_with(end);
}
inline bool Contains(std::string_view text, std::string_view piece) {
    return text.find(piece) != std::string_view::npos;
}

// Letter by letter, so the number of characters never changes.
char32_t ToLower(char32_t character);
char32_t ToUpper(char32_t character);
std::string ToLower(std::string_view text);
std::string ToUpper(std::string_view text);

int CompareIgnoreCase(std::string_view a, std::string_view b);
bool EqualsIgnoreCase(std::string_view a, std::string_view b);
bool StartsWithIgnoreCase(std::string_view text, std::string_view start);
bool EndsWithIgnoreCase(std::string_view text, std::string_view end);
bool ContainsIgnoreCase(std::string_view text, std::string_view piece);

// For maps whose keys ignore letter case.
struct IgnoreCaseHash {
    size_t operator()(std::string_view text) const;
};
struct IgnoreCaseEqual {
    bool operator()(std::string_view a, std::string_view b) const { return EqualsIgnoreCase(a, b); }
};

// The game's limits and positions count 16-bit characters, as the servers do.
int Utf16Length(std::string_view text);
// The longest start of at most `length` characters; a surrogate pair is never split.
std::string Utf16Cut(std::string_view text, int length);
// Throws when the range leaves the text. Half a pair at either end becomes U+FFFD.
std::string Utf16Substring(std::string_view text, int start, int length);
std::string Utf16Substring(std::string_view text, int start);
// The position of the first occurrence, or -1.
int Utf16IndexOf(std::string_view text, std::string_view piece);

std::u16string ToUtf16(std::string_view text);
std::u32string ToUtf32(std::string_view text);
std::string ToUtf8(std::u16string_view text);
std::string ToUtf8(std::u32string_view text);
void AppendUtf8(std::string& text, char32_t character);
// Reads the character at byte `position`, which must be inside the text, and steps past it.
char32_t NextCharacter(std::string_view text, size_t& position);
bool IsValidUtf8(std::string_view text);
std::string ToValidUtf8(std::string_view text);

// Escapes all but letters, digits and "-._~".
std::string PercentEncode(std::string_view text);
// A "%" without two hexadecimal digits stays as it is.
std::string PercentDecode(std::string_view text);

std::string ToBase64(ByteSpan bytes);
// Ignores white space; none for a bad character or bad padding.
std::optional<Bytes> FromBase64(std::string_view text);

enum class HexDigits { Lower, Upper };
std::string ToHex(ByteSpan bytes, HexDigits letters = HexDigits::Lower);

}  // namespace zqd
