/*
 * Reads the source once from front to back, turning tags into changes of one running style and
 * giving the text between them as views. `Next` has `ReadTag` consume tags until one is refused,
 * then cuts a stretch up to the next possible tag. `position_` moves past a tag only after
 * `ApplyTag` took it, so a refused bracket stays in the text.
 */
#include "engine/toolkit/text/markup.h"

#include <algorithm>
#include <charconv>

namespace zqd {
namespace {

constexpr std::string_view kLiteralEnd = "[/pre]";
constexpr std::string_view kLink = "url=";
// Bounds the search for a tag's end, so that a text full of open brackets is read in linear time.
constexpr size_t kLongestTag = 2048;

struct Switch {
    std::string_view name;
    bool TextStyle::*flag;
};

constexpr Switch kSwitches[] = {{"b", &TextStyle::bold},
                                {"u", &TextStyle::underline},
                                {"s", &TextStyle::strike},
                                {"sub", &TextStyle::subscript},
                                {"pre", &TextStyle::literal}};

}  // namespace

std::string_view MarkupReader::Next() {
    while (ReadTag()) {
    }
    if (position_ >= source_.size()) return {};

    const size_t begin = position_;
    // Searching from `begin + 1` steps over a refused bracket: "a[x]b" gives "a", then "[x]b".
    // Inside [pre] only its closing tag counts.
    const size_t end = style_.literal ? source_.find(kLiteralEnd, begin) : source_.find('[', begin + 1);
    position_ = std::min(end, source_.size());
    return source_.substr(begin, position_ - begin);
}

bool MarkupReader::ReadTag() {
    const std::string_view rest = source_.substr(position_, kLongestTag);
    if (!rest.starts_with(style_.literal ? kLiteralEnd : "[")) return false;

    const size_t end = rest.find(']');
    if (end == std::string_view::npos || !ApplyTag(rest.substr(1, end - 1))) return false;
    position_ += end + 1;
    return true;
}

bool MarkupReader::ApplyTag(std::string_view tag) {
    if (tag == "-" || tag == "-,-") {
        PopColor();
        return true;
    }
    if (tag.starts_with(kLink)) {
        // `position_` is still at the bracket: for [url=ab] at 10 the range is 15 to 17.
        style_.link_begin = static_cast<int>(position_ + 1 + kLink.size());
        style_.link_end = static_cast<int>(position_ + 1 + tag.size());
        return true;
    }
    if (tag == "/url") {
        style_.link_begin = style_.link_end = 0;
        return true;
    }
    const bool closes = tag.starts_with('/');
    for (const Switch& candidate : kSwitches) {
        if (candidate.name != tag.substr(closes ? 1 : 0)) continue;
        // Flags do not nest: one closing tag ends however many opened.
        style_.*candidate.flag = !closes;
        return true;
    }
    return ApplyColor(tag);
}

bool MarkupReader::ApplyColor(std::string_view tag) {
    const size_t comma = tag.find(',');
    const auto top = ParseColorCode(tag.substr(0, comma));
    const auto bottom = comma == std::string_view::npos ? top : ParseColorCode(tag.substr(comma + 1));
    // Both codes must parse before the style changes, or the bracket is text.
    if (!top || !bottom) return false;

    // The whole style is saved, but `PopColor` takes back only the colour, so a [b] opened inside
    // stays on after [-].
    outer_colors_.push_back(style_);
    style_.colored = true;
    style_.top = top.value();
    style_.bottom = bottom.value();
    return true;
}

void MarkupReader::PopColor() {
    if (outer_colors_.empty()) return;
    const TextStyle& outer = outer_colors_.back();
    style_.colored = outer.colored;
    style_.top = outer.top;
    style_.bottom = outer.bottom;
    outer_colors_.pop_back();
}

std::string StripMarkup(std::string_view text) {
    std::string plain;
    MarkupReader reader(text);
    for (auto stretch = reader.Next(); !stretch.empty(); stretch = reader.Next()) plain += stretch;
    return plain;
}

std::optional<Color32> ParseColorCode(std::string_view code) {
    if (code.size() != 6 && code.size() != 8) return std::nullopt;
    uint32_t value = 0;
    const char* end = code.data() + code.size();
    // Rejects a stop before the end, as at a letter beyond F. Eight digits just fill 32 bits.
    if (std::from_chars(code.data(), end, value, 16).ptr != end) return std::nullopt;
    // FF8000 becomes FF8000FF, opaque.
    if (code.size() == 6) value = value << 8 | 0xFF;
    return Color32{static_cast<uint8_t>(value >> 24), static_cast<uint8_t>(value >> 16),
                   static_cast<uint8_t>(value >> 8), static_cast<uint8_t>(value)};
}

}  // namespace zqd
