// Where a label's text lies: sizes, links, and what an editor needs.
#include <algorithm>

#include "base/checked.h"
#include "engine/toolkit/ui_font.h"
#include "engine/toolkit/ui_label.h"

namespace zqd {
namespace {

// `choice` counts as the alignments do: automatic, then the beginning, the middle and the end.
float ShareOfRoom(int choice, float automatic) {
    // Choices 1, 2 and 3 give 0, 0.5 and 1 of the free room.
    return choice == 0 ? automatic : static_cast<float>(choice - 1) / 2;
}

// From the line's beginning to the place before a glyph of it, or after its last.
float PenAt(const TextLayout& layout, const TextLine& line, int glyph) {
    // A glyph before the line counts as its first and one beyond it as its end, so callers may
    // pass indexes from other lines.
    return glyph < line.end ? layout.Glyphs()[std::max(glyph, line.begin)].x : line.width;
}

// Relies on the glyphs being sorted by source. An offset between two glyphs goes to the later one:
// with sources 0, 1 and 5, offset 3 gives glyph 2. Beyond the last it gives the number of glyphs.
int GlyphAtOffset(const TextLayout& layout, int offset) {
    const auto& glyphs = layout.Glyphs();
    return static_cast<int>(std::ranges::lower_bound(glyphs, offset, {}, &TextGlyph::source) - glyphs.begin());
}

}  // namespace

Vector2 UILabel::PrintedSize() const {
    return {Layout().Width(), Layout().Height()};
}

// Works on a layout of its own, so trying out a width leaves the label's layout as it was.
Vector2 UILabel::MeasureText(int width) const {
    TextLayout layout;
    layout.Shape(text_, Font()->GetTypeface(), format_.markup);
    layout.Break(
        {static_cast<float>(format_.font_size), format_.spacing.x, format_.spacing.y, static_cast<float>(width)});
    return {layout.Width(), layout.Height()};
}

int UILabel::LineCount() const {
    return static_cast<int>(Layout().Lines().size());
}

int UILabel::CharacterCount() const {
    return static_cast<int>(Layout().Glyphs().size());
}

bool UILabel::IsTextCut() const {
    // Called for its effect on cut_, which is read only afterwards.
    Layout();
    return cut_;
}

Rect UILabel::LineRect(int line) const {
    const Rect box = LocalRect();
    const float width = Layout().Lines().at(line).width;
    const float height = layout_.FontSize() * TextLayout::kLineHeight;
    const float across = ShareOfRoom(ToNumber(look_.alignment), PivotOffset().x);
    const float down = ShareOfRoom(ToNumber(look_.vertical), 1 - PivotOffset().y);
    // With a box 100 high, text 40 high and the middle chosen, the first line's top is 30 below
    // the box's top; at a pitch of 20 the second's is 50 below. Text larger than its box makes the
    // room negative and hangs over.
    const float top =
        box.YMax() - (box.height - layout_.Height()) * down - layout_.LinePitch() * static_cast<float>(line);
    return {box.x + (box.width - width) * across, top - height, width, height};
}

int UILabel::LineAt(float y) const {
    const float below_first = LineRect(0).Center().y - y;
    return Clamp(RoundToInt(below_first / layout_.LinePitch()), 0, LineCount() - 1);
}

int UILabel::SourceOffset(int glyph) const {
    return glyph < CharacterCount() ? layout_.Glyphs()[glyph].source : static_cast<int>(text_.size());
}

bool UILabel::HasURLSymbol() const {
    return text_.find("[/url]") != std::string::npos;
}

std::string UILabel::GetUrlAtPosition(Vector3 world) const {
    const Vector2 point = Object().InverseTransformPoint(world).XY();
    const int line_index = LineAt(point.y);
    const Rect rect = LineRect(line_index);
    // LineAt also answers for points far outside the text, so the distance is tested here. Half
    // the pitch leaves no dead strip between lines.
    if (std::abs(point.y - rect.Center().y) > std::max(rect.height, layout_.LinePitch()) / 2) return {};
    if (point.x < rect.x || point.x > rect.XMax()) return {};

    const TextLine& line = layout_.Lines()[line_index];
    for (int i = line.begin; i < line.end; ++i) {
        if (point.x - rect.x > PenAt(layout_, line, i + 1)) continue;
        const TextStyle& style = layout_.StyleOf(layout_.Glyphs()[i]);
        return text_.substr(style.link_begin, style.link_end - style.link_begin);
    }
    return {};
}

Rect UILabel::CaretRect(int offset) const {
    const int glyph = GlyphAtOffset(Layout(), offset);
    // The search runs from the last line up, so a caret at a break stands at the beginning of the
    // later line.
    int line = LineCount() - 1;
    while (line > 0 && layout_.Lines()[line].begin > glyph) --line;
    const Rect rect = LineRect(line);
    return {rect.x + PenAt(layout_, layout_.Lines()[line], glyph), rect.y, 0, rect.height};
}

// A click goes to the nearer side of a glyph: between pens at 10 and 18, x = 13 stays before it
// and x = 15 goes after it.
int UILabel::OffsetAt(Vector2 local) const {
    const int line_index = LineAt(local.y);
    const float x = local.x - LineRect(line_index).x;
    const TextLine& line = layout_.Lines()[line_index];
    int glyph = line.begin;
    while (glyph < line.end && x > (PenAt(layout_, line, glyph) + PenAt(layout_, line, glyph + 1)) / 2) ++glyph;
    return SourceOffset(glyph);
}

List<Rect> UILabel::SelectionRects(int begin, int end) const {
    const int first = GlyphAtOffset(Layout(), std::min(begin, end));
    const int last = GlyphAtOffset(layout_, std::max(begin, end));
    List<Rect> rects;
    for (int i = 0; i < LineCount(); ++i) {
        const TextLine line = layout_.Lines()[i];
        // With a line of glyphs 5 to 10 and a selection from 3 to 7, the part from 5 to 7 is
        // marked. An empty selection leaves no part in any line.
        if (std::max(first, line.begin) >= std::min(last, line.end)) continue;
        const Rect rect = LineRect(i);
        rects.Add(Rect::FromEdges(rect.x + PenAt(layout_, line, first), rect.y, rect.x + PenAt(layout_, line, last),
                                  rect.YMax()));
    }
    return rects;
}

}  // namespace zqd
