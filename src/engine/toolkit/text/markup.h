#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/color.h"

namespace zqd {

// How the markup wants a stretch of text to look.
struct TextStyle {
    Color32 top{};
    Color32 bottom{};
    bool colored = false;
    bool bold = false;
    bool underline = false;
    bool strike = false;
    bool subscript = false;
    bool literal = false;
    int link_begin = 0;  // the address of the link, as a range of bytes in the source
    int link_end = 0;
};

// Cuts a label's text into stretches of one style. It knows [RRGGBB], [RRGGBBAA], [top,bottom], [-],
// [-,-], [b], [u], [s], [sub], [pre] and [url=address], the last five with their closing forms.
// Any other bracket is text.
class MarkupReader {
public:
    explicit MarkupReader(std::string_view source) : source_(source) {}

    // The next stretch, as a view into the source; empty at the end.
    std::string_view Next();

    // The style of the stretch that `Next` gave last.
    const TextStyle& Style() const { return style_; }

private:
    bool ReadTag();
    bool ApplyTag(std::string_view tag);
    bool ApplyColor(std::string_view tag);
    void PopColor();

    std::string_view source_;
    size_t position_ = 0;
    TextStyle style_;
    std::vector<TextStyle> outer_colors_;
};

// The text that a label would show for `text`.
std::string StripMarkup(std::string_view text);

// Reads RRGGBB or RRGGBBAA.
std::optional<Color32> ParseColorCode(std::string_view code);

}  // namespace zqd
