/*
 * Lays out text in two passes. `Shape` turns characters and symbols into glyphs with advances and
 * kerning in ems; `Break` then places them for one frame, scaled by its font size, so it can run
 * again for another frame without shaping. `BreakLine` fills a line until a glyph does not fit and
 * `EndWrappedLine` chooses where to cut. `AddEllipsis` needs the lines of a `Break` and removes
 * glyphs for good, so the full text takes a new `Shape`.
 */
#include "engine/toolkit/text/text_layout.h"

#include <algorithm>
#include <limits>

#include "base/checked.h"
#include "base/text.h"
#include "engine/toolkit/text/font_face.h"

namespace zqd {
namespace {

constexpr char32_t kEllipsis = 0x2026;
// Keeps rounding errors from wrapping a text in a frame of just its own width.
constexpr float kTolerance = 0.01f;
constexpr float kTabSpaces = 4;
constexpr float kBitmapSpace = 0.3f;
const TextStyle kPlainStyle;

bool IsSpace(char32_t code) {
    return code == ' ' || code == '\t' || code == 0x3000;
}

// These get no face or index, and except for the tab no advance.
bool IsInvisible(char32_t code) {
    return code < ' ' || (code >= 0x7F && code < 0xA0) || (code >= 0x200B && code <= 0x200F) ||
           (code >= 0xFE00 && code <= 0xFE0F) || code == 0xFEFF;
}

// Chinese and Japanese, which may break between any two characters. Korean breaks at its spaces.
bool IsIdeographic(char32_t code) {
    return (code >= 0x2E80 && code < 0x3130) || (code >= 0x3190 && code < 0xA000) ||
           (code >= 0xF900 && code < 0xFB00) || (code >= 0xFF00 && code < 0xFFA0) ||
           (code >= 0x20000 && code < 0x40000);
}

bool CanBreakBetween(char32_t before, char32_t after) {
    constexpr std::u32string_view kNeverFirst =
        U",.!?:;)]}%、。，．・：；！？）］｝」』】〉》〕…ー々ぁぃぅぇぉっゃゅょァィゥェォッャュョ";
    constexpr std::u32string_view kNeverLast = U"([{（［｛「『【〈《〔";

    // The order matters: no break before a space comes first, so a run of spaces stays with the
    // line it ends.
    if (IsSpace(after)) return false;
    if (IsSpace(before) || before == 0x200B) return true;
    // "x-ray" may break after the hyphen, "x-5" may not, as digits sort before 'A'.
    if (before == '-') return after >= 'A';
    if (!IsIdeographic(before) && !IsIdeographic(after)) return false;
    return kNeverFirst.find(after) == std::u32string_view::npos && kNeverLast.find(before) == std::u32string_view::npos;
}

}  // namespace

const TextStyle& TextLayout::StyleOf(const TextGlyph& glyph) const {
    // Style numbers start at 1, as 0 means plain.
    return glyph.style == 0 ? kPlainStyle : styles_[glyph.style - 1];
}

void TextLayout::Shape(std::string_view text, const Typeface& typeface, bool markup) {
    glyphs_.clear();
    styles_.clear();
    lines_.clear();
    glyphs_.reserve(text.size());
    if (!markup || text.find('[') == std::string_view::npos) {
        Typeface plain = typeface;
        // Without markup, symbol sequences show as they are written, unless there is no regular
        // face to draw them with.
        if (!markup && typeface.regular) plain.symbols = {};
        ShapeStretch(text, 0, plain);
        return;
    }
    MarkupReader reader(text);
    for (auto stretch = reader.Next(); !stretch.empty(); stretch = reader.Next()) {
        // Must come first: `ShapeStretch` takes the last style, and the count as its number.
        styles_.push_back(reader.Style());
        ShapeStretch(stretch, static_cast<int>(stretch.data() - text.data()), typeface);
    }
}

void TextLayout::ShapeStretch(std::string_view stretch, int source, const Typeface& typeface) {
    const TextStyle& style = styles_.empty() ? kPlainStyle : styles_.back();
    const bool has_symbols = !typeface.symbols.empty() && !(style.literal && typeface.regular);
    for (size_t at = 0; at < stretch.size();) {
        TextGlyph& glyph = glyphs_.emplace_back();
        glyph.source = source + static_cast<int>(at);
        glyph.style = static_cast<int>(styles_.size());

        size_t length = has_symbols ? ShapeSymbol(stretch.substr(at), glyph, typeface) : 0;
        if (length == 0) {
            const auto lead = static_cast<uint8_t>(stretch[at]);
            glyph.code = lead < 0x80 ? lead : NextCharacter(stretch.substr(at), length);
            // Moves on by at least a byte, which also covers the ASCII path, where `length` is
            // still 0.
            length = std::max<size_t>(length, 1);
            ShapeCharacter(glyph, typeface);
        }
        if (style.subscript) {
            glyph.advance *= kSubscriptScale;
            glyph.kerning *= kSubscriptScale;
        }
        at += length;
    }
}

size_t TextLayout::ShapeSymbol(std::string_view text, TextGlyph& glyph, const Typeface& typeface) {
    // The first match wins, even when a later sequence is longer.
    for (const TextSymbol& symbol : typeface.symbols) {
        if (!text.starts_with(symbol.sequence)) continue;
        glyph.is_symbol = true;
        glyph.code = 0xFFFC;
        glyph.index = static_cast<uint32_t>(&symbol - typeface.symbols.data());
        glyph.advance = symbol.advance;
        return symbol.sequence.size();
    }
    return 0;
}

// `glyph` is the last one of the text so far.
void TextLayout::ShapeCharacter(TextGlyph& glyph, const Typeface& typeface) {
    FontFace* face = StyleOf(glyph).bold && typeface.bold ? typeface.bold : typeface.regular;
    if (!face) {
        glyph.advance = IsSpace(glyph.code) ? kBitmapSpace : 0;
        return;
    }
    // Comes before the next test, which returns for a tab as for other control characters.
    if (glyph.code == '\t') glyph.advance = face->Metrics(' ').advance * kTabSpaces;
    if (IsInvisible(glyph.code)) return;

    GlyphMetrics metrics = face->Metrics(glyph.code);
    // Index 0 stands if no fallback is found, so the first face's glyph for missing characters is
    // used.
    if (metrics.index == 0 && typeface.fallback) {
        if (FontFace* fallback = typeface.fallback(glyph.code)) {
            face = fallback;
            metrics = face->Metrics(glyph.code);
        }
    }
    glyph.face = face;
    glyph.index = metrics.index;
    glyph.advance = metrics.advance;
    if (glyphs_.size() < 2) return;
    const TextGlyph& before = glyphs_[glyphs_.size() - 2];
    // Kerning belongs to one face, so a change of face gives none.
    if (before.face == face) glyph.kerning = face->Kerning(before.code, glyph.code);
}

float TextLayout::LinePitch() const {
    if (frame_.line_spacing == 0) return frame_.font_size * kLineHeight;
    return std::max(1.0f, frame_.font_size + frame_.line_spacing);
}

float TextLayout::Height() const {
    const size_t further_lines = lines_.empty() ? 0 : lines_.size() - 1;
    return frame_.font_size * kLineHeight + LinePitch() * static_cast<float>(further_lines);
}

int TextLayout::LineLimit() const {
    int limit = frame_.max_lines > 0 ? frame_.max_lines : std::numeric_limits<int>::max();
    if (frame_.height > 0) {
        // The blank margins above the first line and below the last may hang over the frame.
        const float spare = frame_.height - frame_.font_size + kTolerance;
        // Font size 20, spacing 10 and height 80 leave 60 spare at a pitch of 30: 3 lines. One
        // line is allowed however low the frame.
        limit = std::min(limit, 1 + ToInt(std::max(spare, 0.0f) / LinePitch()));
    }
    return limit;
}

bool TextLayout::Break(const TextFrame& frame) {
    frame_ = frame;
    lines_.clear();
    width_ = 0;
    cuts_word_ = false;

    const int limit = LineLimit();
    for (int begin = 0; std::ssize(lines_) < limit;) {
        begin = BreakLine(begin);
        width_ = std::max(width_, lines_.back().width);
        // A final newline gives `begin` equal to the count, not beyond it, so one more empty line
        // follows: an "a" and a newline make two lines.
        if (begin > std::ssize(glyphs_)) return true;
    }
    return false;
}

// Adds a line and gives the first glyph of the next; one beyond the end when there is no next.
int TextLayout::BreakLine(int begin) {
    const int count = static_cast<int>(glyphs_.size());
    const float size = frame_.font_size;
    float pen = 0;
    int at = begin;
    for (; at < count && glyphs_[at].code != '\n'; ++at) {
        TextGlyph& glyph = glyphs_[at];
        // Kerning towards the previous line's last glyph is dropped.
        glyph.x = at == begin ? 0 : pen + glyph.kerning * size;
        const float right = glyph.x + glyph.advance * size;
        // Spaces may hang over the edge, and a line takes at least one glyph, so each call moves
        // forward.
        if (frame_.width > 0 && right > frame_.width + kTolerance && at > begin && !IsSpace(glyph.code)) {
            return EndWrappedLine(begin, at);
        }
        pen = glyph.advance > 0 ? right + frame_.letter_spacing : right;
    }
    float width = RightEdge(begin, at);
    if (frame_.width > 0 && at > begin && IsSpace(glyphs_[at - 1].code)) {
        width = std::min(width, frame_.width);
    }
    lines_.push_back({begin, at, width});
    return at + 1;
}

// Glyph `end` does not fit: goes back to the last place where a line may end.
int TextLayout::EndWrappedLine(int begin, int end) {
    int next = end;
    // The last line that the frame holds is cut where it is full, so that a word too long for it still shows its
    // start.
    const bool is_last = std::ssize(lines_) + 1 >= LineLimit();
    // "ab cd" with no room for d goes back to c; the line becomes "ab" and the space belongs to
    // neither line.
    while (keeps_words && !is_last && next > begin && !CanBreakBetween(glyphs_[next - 1].code, glyphs_[next].code)) {
        --next;
    }
    if (next == begin) {
        // No place to break: cuts at the edge instead, since giving back `begin` would repeat the
        // same line without progress.
        next = end;
        cuts_word_ = true;
    }
    int last = next;
    while (last > begin && IsSpace(glyphs_[last - 1].code)) --last;
    lines_.push_back({begin, last, RightEdge(begin, last)});
    return next;
}

float TextLayout::RightEdge(int begin, int end) const {
    if (end <= begin) return 0;
    const TextGlyph& last = glyphs_[end - 1];
    return last.x + last.advance * frame_.font_size;
}

void TextLayout::AddEllipsis(const Typeface& typeface) {
    if (lines_.empty() || !typeface.regular) return;
    TextLine& line = lines_.back();
    const float room = typeface.regular->Metrics(kEllipsis).advance * frame_.font_size;
    // Can drop the whole line when the dots alone are too wide.
    while (line.end > line.begin && (IsSpace(glyphs_[line.end - 1].code) ||
                                     (frame_.width > 0 && RightEdge(line.begin, line.end) + room > frame_.width))) {
        --line.end;
    }
    // The line still reaches the end of the text, so it needs no dots.
    if (line.end >= std::ssize(glyphs_)) return;

    TextGlyph dots;
    dots.code = kEllipsis;
    dots.source = glyphs_[line.end].source;
    dots.style = glyphs_[line.end].style;
    dots.x = RightEdge(line.begin, line.end);
    // Drops everything from the cut on, so that the dots are last, as `ShapeCharacter` needs;
    // `end` then takes them in.
    glyphs_.resize(line.end++);
    ShapeCharacter(glyphs_.emplace_back(dots), typeface);
    line.width = RightEdge(line.begin, line.end);
    // The line just cut may have been the widest.
    width_ = std::max_element(lines_.begin(), lines_.end(), [](const auto& a, const auto& b) {
                 return a.width < b.width;
             })->width;
}

}  // namespace zqd
