#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/toolkit/text/markup.h"

namespace zqd {

class FontFace;

// A sequence of characters that is shown as a picture. Sizes are in ems.
struct TextSymbol {
    std::string sequence;
    float width = 0;
    float height = 0;
    float advance = 0;
};

// What a text is set in. A bitmap font has symbols only.
struct Typeface {
    FontFace* regular = nullptr;
    FontFace* bold = nullptr;
    FontFace* (*fallback)(char32_t) = nullptr;  // finds a face for a missing character
    std::span<const TextSymbol> symbols;        // longest sequence first
};

// The room that a text is broken into. A limit of 0 is no limit.
struct TextFrame {
    float font_size = 0;
    float letter_spacing = 0;
    float line_spacing = 0;  // the gap between lines; 0 gives the usual one
    float width = 0;
    float height = 0;
    int max_lines = 0;
};

struct TextGlyph {
    FontFace* face = nullptr;  // null for a symbol and for what draws nothing
    uint32_t index = 0;        // in the face, or among the symbols
    char32_t code = 0;
    int source = 0;  // where it begins in the text, in bytes
    int style = 0;
    float kerning = 0;  // in ems
    float advance = 0;  // in ems
    float x = 0;        // from the beginning of its line, in units
    bool is_symbol = false;
};

struct TextLine {
    int begin = 0;  // its glyphs
    int end = 0;
    float width = 0;
};

// A text as glyphs in lines. `Shape` reads the text once; `Break` may then try any number of frames.
class TextLayout {
public:
    static constexpr float kLineHeight = 1.2f;  // in ems, as are the next two
    static constexpr float kBaseline = 0.96f;   // from the top of a line; centres the capitals
    static constexpr float kSubscriptScale = 0.75f;

    // Off, a line may end between any two characters.
    static inline bool keeps_words = true;

    void Shape(std::string_view text, const Typeface& typeface, bool markup);

    // Keeps the lines that the frame has room for, and at least one. False when text was left out.
    bool Break(const TextFrame& frame);

    // After `Break`: whether a word had to be cut in two.
    bool CutsWord() const { return cuts_word_; }

    // After a `Break` that left text out: ends the last line with three dots.
    void AddEllipsis(const Typeface& typeface);

    const std::vector<TextGlyph>& Glyphs() const { return glyphs_; }
    const std::vector<TextLine>& Lines() const { return lines_; }
    const TextStyle& StyleOf(const TextGlyph& glyph) const;

    float FontSize() const { return frame_.font_size; }
    float LinePitch() const;
    float Width() const { return width_; }
    float Height() const;

private:
    void ShapeStretch(std::string_view stretch, int source, const Typeface& typeface);
    size_t ShapeSymbol(std::string_view text, TextGlyph& glyph, const Typeface& typeface);
    void ShapeCharacter(TextGlyph& glyph, const Typeface& typeface);
    int LineLimit() const;
    int BreakLine(int begin);
    int EndWrappedLine(int begin, int end);
    float RightEdge(int begin, int end) const;

    std::vector<TextGlyph> glyphs_;
    std::vector<TextLine> lines_;
    std::vector<TextStyle> styles_;  // after the plain style, which is number 0
    TextFrame frame_;
    float width_ = 0;
    bool cuts_word_ = false;
};

}  // namespace zqd
