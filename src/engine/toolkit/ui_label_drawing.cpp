// The quads of a label.
#include <algorithm>

#include "engine/toolkit/quad_writer.h"
#include "engine/toolkit/text/glyph_cache.h"
#include "engine/toolkit/ui_atlas.h"
#include "engine/toolkit/ui_font.h"
#include "engine/toolkit/ui_label.h"

namespace zqd {
namespace {

// In ems, from the baseline.
constexpr float kCapitalHeight = 0.72f;
// Where the middle of an underline lies: at font size 20, 3 units below the baseline. kStrike
// likewise puts a strike 5.2 units above it.
constexpr float kUnderline = -0.15f;
constexpr float kStrike = 0.26f;
constexpr float kRuleThickness = 0.06f;
// Of the glyphs' size, for a face without a bold form.
constexpr float kBoldStroke = 0.018f;
// A label that grows from nothing does not need glyphs for each of its first sizes.
constexpr float kFewestPixelsPerUnit = 0.3f;

}  // namespace

// Draws the text of a label once: as its effect, or as itself.
class TextDrawer {
public:
    TextDrawer(const UILabel& label, QuadWriter& writer)
        : label_(label),
          layout_(label.Layout()),
          font_(*label.Font()),
          typeface_(font_.GetTypeface()),
          writer_(writer),
          cache_(GlyphCache::Instance()),
          pixels_per_unit_(std::max(writer.PixelsPerUnit(), kFewestPixelsPerUnit)) {}

    // Heights count upwards, so at scale 1 a shadow distance of (2, 3) shifts the glyphs by (2,
    // -3). An outline has one stroke for all directions and takes the larger of the two lengths.
    void DrawEffect() {
        const UILabel::Look& look = label_.look_;
        const Vector2 distance = look.effect_distance * label_.Scale();
        if (look.effect == UILabel::Effect::Shadow) {
            Draw({true, {distance.x, -distance.y}, 0});
        } else if (look.effect == UILabel::Effect::Outline) {
            Draw({true, {}, std::max(std::abs(distance.x), std::abs(distance.y))});
        }
    }

    void DrawText() { Draw({}); }

private:
    struct Pass {
        bool is_effect = false;
        Vector2 shift;
        float stroke = 0;
    };

    // What the glyphs of one style share.
    struct Ink {
        int style = -1;
        Color top;
        Color bottom;
        Color32 flat;
        bool is_flat = true;
        float size = 0;
        int raster_size = 0;
    };

    // The effect and the text both come through here. The ink is cleared first because the text
    // may begin with the style the effect ended with, and would then keep the effect's colours.
    void Draw(const Pass& pass) {
        pass_ = pass;
        ink_ = {};
        writer_.Use(cache_.GetTexture());
        for (int index = 0; index < std::ssize(layout_.Lines()); ++index) {
            const TextLine& line = layout_.Lines()[index];
            const Rect rect = label_.LineRect(index);
            const Vector2 origin =
                Vector2(rect.x, rect.YMax() - TextLayout::kBaseline * layout_.FontSize()) + pass.shift;
            // The limit counts through the whole label, not through each line. Lines keep their
            // full width meanwhile, so text that is revealed bit by bit does not shift.
            const int end = std::min(line.end, label_.look_.visible_characters);
            for (int i = line.begin; i < end; ++i) {
                const TextGlyph& glyph = layout_.Glyphs()[i];
                const TextStyle& style = layout_.StyleOf(glyph);
                if (glyph.style != ink_.style) TakeInk(glyph.style, style);

                const Vector2 pen(origin.x + glyph.x, origin.y);
                if (glyph.face) DrawLetter(glyph, style, pen);
                if (glyph.is_symbol) DrawSymbol(glyph, pen);
                if (!style.underline && !style.strike) continue;
                // A rule runs to the next glyph's pen, or to the line's width after the last.
                // Asking for line.end and not `end` keeps the last visible glyph's rule to its own
                // width.
                const float next = i + 1 < line.end ? layout_.Glyphs()[i + 1].x : line.width;
                if (style.underline) DrawRule(pen, origin.x + next, kUnderline);
                if (style.strike) DrawRule(pen, origin.x + next, kStrike);
            }
        }
    }

    void TakeInk(int index, const TextStyle& style) {
        ink_.style = index;
        ink_.top = style.colored ? Color(style.top) : label_.TopColor();
        ink_.bottom = style.colored ? Color(style.bottom) : label_.BottomColor();
        if (pass_.is_effect) {
            const UILabel::Look& look = label_.look_;
            // The effect fades with its text: an effect alpha of 0.5 over a text alpha of 0.5
            // gives 0.25.
            ink_.top = look.effect_top.WithAlpha(look.effect_top.a * ink_.top.a);
            ink_.bottom = look.effect_bottom.WithAlpha(look.effect_bottom.a * ink_.bottom.a);
        }
        ink_.is_flat = ink_.top == ink_.bottom;
        ink_.flat = writer_.Fade(ink_.top);
        ink_.size = layout_.FontSize() * (style.subscript ? TextLayout::kSubscriptScale : 1);
        ink_.raster_size = GlyphCache::RasterSize(ink_.size * pixels_per_unit_);
    }

    // A gradient runs from the top of the capitals to the baseline, alike in every letter.
    Color32 InkAt(float ems) const {
        // At the baseline this is the bottom colour, at 0.36 em an even mix, and at 0.72 em the
        // top colour.
        return ink_.is_flat ? ink_.flat : writer_.Fade(Lerp(ink_.bottom, ink_.top, ems / kCapitalHeight));
    }

    void DrawLetter(const TextGlyph& glyph, const TextStyle& style, Vector2 pen) {
        // A bold style thickens the glyph only when its face is not the bold one. Strokes go to
        // the cache in ems: an outline of 2 at size 20 is 0.1, and 0.118 with the bold stroke.
        const float bold = style.bold && glyph.face != typeface_.bold ? kBoldStroke : 0;
        const CachedGlyph& cached =
            cache_.Find(*glyph.face, glyph.index, ink_.raster_size, pass_.stroke / ink_.size + bold);
        if (cached.box.width == 0) return;
        writer_.AddQuad(pen + cached.box.Min() * ink_.size, pen + cached.box.Max() * ink_.size, cached.uv.Min(),
                        cached.uv.Max(), InkAt(cached.box.YMax()), InkAt(cached.box.y));
    }

    // Among letters a symbol keeps its own colours and has no effect. In a bitmap font it is the letter.
    void DrawSymbol(const TextGlyph& glyph, Vector2 pen) {
        const bool is_letter = typeface_.regular == nullptr;
        // The glyphs of a bitmap font do get a shadow, but no outline, since their sprites cannot
        // be stroked here.
        if (pass_.is_effect && (!is_letter || pass_.stroke > 0)) return;
        const auto& [atlas, sprite] = font_.SpriteOfSymbol(glyph.index);
        const Shared<Texture>& texture = atlas->GetTexture(*sprite);
        if (!texture || !writer_.Use(texture)) return;

        const TextSymbol& symbol = typeface_.symbols[glyph.index];
        const Vector2 center = pen + Vector2(symbol.advance, kCapitalHeight) * (ink_.size / 2);
        const Color32 own_colors = writer_.Fade(Color::White().WithAlpha(ink_.top.a));
        writer_.AddQuad(Rect::FromCenter(center, Vector2(symbol.width, symbol.height) * ink_.size),
                        sprite->UV(*texture), is_letter ? InkAt(kCapitalHeight) : own_colors,
                        is_letter ? InkAt(0) : own_colors);
        // DrawLetter does not choose a texture itself, so whoever switches away has to switch back
        // to the glyphs.
        writer_.Use(cache_.GetTexture());
    }

    void DrawRule(Vector2 pen, float right, float ems) {
        if (!writer_.Use(nullptr)) return;
        // A whole number of pixels covers as many rows wherever it lies.
        const float pixels = std::max(1.0f, std::round(kRuleThickness * layout_.FontSize() * pixels_per_unit_));
        // At font size 30 and 2 pixels per unit the thickness is 3.6 pixels, rounded to 4, which
        // makes 2 units and a half of 1. An outline's stroke widens the rule up and down but
        // leaves its ends in place.
        const float half = pixels / pixels_per_unit_ / 2 + pass_.stroke;
        const float y = pen.y + ems * layout_.FontSize();
        writer_.AddQuad({pen.x, y - half}, {right, y + half}, {}, {}, InkAt(ems), InkAt(ems));
        writer_.Use(cache_.GetTexture());
    }

    const UILabel& label_;
    const TextLayout& layout_;
    UIFont& font_;
    // Has to stay declared after font_: members are initialised in the order of declaration, and
    // this one reads font_.
    const Typeface typeface_;
    QuadWriter& writer_;
    GlyphCache& cache_;
    const float pixels_per_unit_;
    Pass pass_;
    Ink ink_;
};

// The effect goes first so that the text is written over it. Empty text returns before the drawer
// asks for a layout or a font.
void UILabel::OnFill(QuadWriter& writer) {
    if (text_.empty()) return;
    TextDrawer drawer(*this, writer);
    drawer.DrawEffect();
    drawer.DrawText();
}

}  // namespace zqd
