/*
 * Splits, joins, trims, replaces and pads UTF-8 text, mostly by narrowing a view and copying out
 * the result. Both Split overloads and SplitAny run the one loop in SplitWith and differ in the
 * finder they hand it. White space is trimmed character by character through NextCharacter,
 * whereas given characters are matched byte by byte.
 */
#include "base/text.h"

#include <algorithm>

namespace zqd {
namespace {

constexpr size_t kNotFound = std::string_view::npos;

// `find(from)` gives the position of the next separator.
template <typename Finder>
List<std::string> SplitWith(std::string_view text, size_t separator_size, EmptyPieces empty, Finder find) {
    List<std::string> pieces;
    for (size_t from = 0;;) {
        size_t end = find(from);
        // For the last piece `end` is npos, and substr cuts the oversized count down to what is
        // left. "a,,b" gives "a" (0 to 1), "" (2 to 2) and "b" (from 3). After a separator at the
        // very end, `from` equals the size, which substr still accepts as an empty piece.
        std::string_view piece = text.substr(from, end - from);
        if (!piece.empty() || empty == EmptyPieces::Keep) pieces.Add(std::string(piece));
        if (end == kNotFound) return pieces;
        from = end + separator_size;
    }
}

std::string_view WithoutLeadingSpace(std::string_view text) {
    // NextCharacter moves `next` past the character it read; it goes back to 0 because the
    // shortened text starts anew.
    for (size_t next = 0; !text.empty() && IsWhiteSpace(NextCharacter(text, next)); next = 0) {
        text.remove_prefix(next);
    }
    return text;
}

std::string_view WithoutTrailingSpace(std::string_view text) {
    while (!text.empty()) {
        // Steps back over continuation bytes (10xxxxxx) to the byte that starts the last
        // character: for a no-break space, C2 A0, from A0 to C2.
        size_t start = text.size() - 1;
        while (start > 0 && (text[start] & 0xC0) == 0x80) --start;
        size_t next = start;
        // If the decoded character stops short of the end, stray bytes follow it; those are not
        // white space, so trimming ends there.
        if (!IsWhiteSpace(NextCharacter(text, next)) || next != text.size()) break;
        text = text.substr(0, start);
    }
    return text;
}

// Empty when the text already fills the width, so padding never shortens a text. A character
// outside the 16-bit range counts as two.
std::string Padding(std::string_view text, int width, char fill) {
    int length = Utf16Length(text);
    return std::string(width > length ? static_cast<size_t>(width - length) : 0, fill);
}

}  // namespace

List<std::string> Split(std::string_view text, char separator, EmptyPieces empty) {
    return Split(text, std::string_view(&separator, 1), empty);
}

List<std::string> Split(std::string_view text, std::string_view separator, EmptyPieces empty) {
    // An empty separator would be found at `from` again and again without moving on, so it counts
    // as not found and the whole text is one piece.
    return SplitWith(text, separator.size(), empty,
                     [&](size_t from) { return separator.empty() ? kNotFound : text.find(separator, from); });
}

List<std::string> SplitAny(std::string_view text, std::string_view separators, EmptyPieces empty) {
    return SplitWith(text, 1, empty, [&](size_t from) { return text.find_first_of(separators, from); });
}

List<std::string> SplitLines(std::string_view text) {
    List<std::string> lines;
    while (!text.empty()) {
        std::string_view line = text.substr(0, text.find_first_of("\r\n"));
        lines.Add(std::string(line));
        text.remove_prefix(line.size());
        // Taking "\r" and then "\n" makes "\r\n" a single break, while "\n\n" still gives an empty
        // line between.
        if (text.starts_with('\r')) text.remove_prefix(1);
        if (text.starts_with('\n')) text.remove_prefix(1);
    }
    return lines;
}

std::string Join(std::string_view separator, const List<std::string>& pieces) {
    std::string text;
    for (int i = 0; i < pieces.Count(); ++i) {
        if (i > 0) text += separator;
        text += pieces[i];
    }
    return text;
}

std::string Trim(std::string_view text) {
    return std::string(TrimmedView(text));
}

std::string TrimStart(std::string_view text) {
    return std::string(WithoutLeadingSpace(text));
}

std::string TrimEnd(std::string_view text) {
    return std::string(WithoutTrailingSpace(text));
}

std::string Trim(std::string_view text, std::string_view characters) {
    return TrimEnd(TrimStart(text, characters), characters);
}

std::string TrimStart(std::string_view text, std::string_view characters) {
    // When every byte is to be removed the search gives npos, which is held to the size because
    // substr throws beyond it.
    return std::string(text.substr(std::min(text.find_first_not_of(characters), text.size())));
}

std::string TrimEnd(std::string_view text, std::string_view characters) {
    size_t last = text.find_last_not_of(characters);
    return std::string(text.substr(0, last == kNotFound ? 0 : last + 1));
}

std::string_view TrimmedView(std::string_view text) {
    // A shortcut for the common case: with visible ASCII at both ends there is nothing to trim and
    // nothing to decode. Bytes of longer characters fail the test whether `char` is signed or not.
    const auto is_printable = [](char c) { return c > ' ' && c <= '~'; };
    if (!text.empty() && is_printable(text.front()) && is_printable(text.back())) return text;
    return WithoutTrailingSpace(WithoutLeadingSpace(text));
}

std::string_view WithoutByteOrderMark(std::string_view text) {
    return text.starts_with("\xEF\xBB\xBF") ? text.substr(3) : text;
}

bool IsWhiteSpace(char32_t c) {
    // The range from tab to carriage return also takes in line feed, vertical tab and form feed.
    if (c < 0x80) return c == ' ' || (c >= '\t' && c <= '\r');
    return c == 0x85 || c == 0xA0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 ||
           c == 0x202F || c == 0x205F || c == 0x3000;
}

bool IsBlank(std::string_view text) {
    return WithoutLeadingSpace(text).empty();
}

std::string Replace(std::string_view text, std::string_view from, std::string_view to) {
    // An empty `from` would be found at 0 for ever, and the loop would not end.
    if (from.empty()) return std::string(text);
    std::string result;
    for (size_t at = text.find(from); at != kNotFound; at = text.find(from)) {
        // The search goes on behind the match in the source, so inserted text is never searched:
        // replacing "aa" by "a" in "aaa" gives "aa".
        result.append(text.substr(0, at)).append(to);
        text.remove_prefix(at + from.size());
    }
    return result.append(text);
}

// A count of zero or less gives an empty text.
std::string Repeat(std::string_view text, int count) {
    std::string result;
    for (int i = 0; i < count; ++i) result += text;
    return result;
}

std::string PadLeft(std::string_view text, int width, char fill) {
    return Padding(text, width, fill).append(text);
}

std::string PadRight(std::string_view text, int width, char fill) {
    return std::string(text) + Padding(text, width, fill);
}

}  // namespace zqd
