#pragma once

#include <limits>
#include <string>
#include <string_view>

#include "engine/toolkit/text/text_layout.h"
#include "engine/toolkit/ui_widget.h"

namespace zqd {

class UIFont;
class UILabel;

// Makes the labels of a group shrink alike. It is a second base for a component.
class LabelScaleAdjuster {
public:
    // The greatest scale that a shrinking label of the group may take.
    virtual float FixedScale() const = 0;
    // Called each time a label of the group has laid out its text.
    virtual void CheckLabel(UILabel& label) = 0;

protected:
    ~LabelScaleAdjuster() = default;
};

// Draws a text with the markup of text/markup.h. Its size and everything it tells about the text are right at once
// after any change.
class UILabel : public UIWidget {
    ZQD_COMPONENT(UILabel, UIWidget);

public:
    // What gives way when text and widget differ in size: the font size, the end of the text, the widget's width and
    // height, or its height alone.
    ZQD_NESTED_ENUM(Overflow, uint8_t, ShrinkContent, ClampContent, ResizeFreely, ResizeHeight);
    // `Automatic` follows the pivot.
    ZQD_NESTED_ENUM(Alignment, uint8_t, Automatic, Left, Center, Right);
    ZQD_NESTED_ENUM(VerticalAlignment, uint8_t, Automatic, Top, Center, Bottom);
    ZQD_NESTED_ENUM(Effect, uint8_t, None, Shadow, Outline);

    static constexpr int kAllCharacters = std::numeric_limits<int>::max();

    // Whether groups of labels are to shrink alike. The adjusters read it.
    static inline bool g_shrink_scale_adjust = false;

    // For all labels: whether a line may end only between words, and not between any two letters.
    static void SetAlphabetWordWrap(bool between_words);

    UILabel() { MarkSizeStale(); }

    const std::string& Text() const { return text_; }
    void SetText(std::string_view text);
    // Called after each change of the text. There is one; none clears it.
    void SetTextChangedCallback(Action callback) { text_changed_ = std::move(callback); }
    // Without it brackets and symbols are plain text, as an input field needs.
    bool SupportsMarkup() const { return format_.markup; }
    void SetSupportsMarkup(bool markup) { Reformat(format_.markup, markup); }

    // The main font when none is set.
    const Shared<UIFont>& Font() const;
    void SetFont(Shared<UIFont> font) { Reformat(format_.font, font); }
    // The font if it is a bitmap font, and otherwise empty.
    Shared<UIFont> BitmapFont() const;
    // In units to the em. In a bitmap font, the height of the tallest symbol.
    int FontSize() const { return format_.font_size; }
    void SetFontSize(int size);
    // Between letters, and between lines (0 gives the usual gap).
    Vector2 Spacing() const { return format_.spacing; }
    void SetSpacing(Vector2 spacing) { Reformat(format_.spacing, spacing); }

    // Until one is set, a label resizes freely; given a width it wraps and grows; given a height too it shrinks its
    // text.
    Overflow GetOverflow() const;
    void SetOverflow(Overflow overflow);
    // For both, 0 is no limit. The width is the one at which a freely resizing label wraps.
    void SetMaxLineCount(int count) { Reformat(format_.max_lines, count); }
    int MaxWidth() const { return format_.max_width; }
    void SetMaxWidth(int width) { Reformat(format_.max_width, width); }
    // Whether a text that is cut short ends in three dots.
    void SetUsesEllipsis(bool ellipsis) { Reformat(format_.ellipsis, ellipsis); }

    Alignment GetAlignment() const { return look_.alignment; }
    // Where a text stands in a larger label, or in the room that a layout offers it.
    void SetAlignment(Alignment alignment) { Realign(look_.alignment, alignment); }
    VerticalAlignment GetVerticalAlignment() const { return look_.vertical; }
    void SetVerticalAlignment(VerticalAlignment alignment) { Realign(look_.vertical, alignment); }

    Effect EffectStyle() const { return look_.effect; }
    void SetEffectStyle(Effect effect) { Change(look_.effect, effect); }
    Color EffectColor() const { return look_.effect_top; }
    void SetEffectColor(Color color) { SetEffectGradient(color, color); }
    void SetEffectGradient(Color top, Color bottom);
    // How far the shadow falls to the right and down. An outline is as wide as the greater of the two.
    void SetEffectDistance(Vector2 distance) { Change(look_.effect_distance, distance); }

    // Draws only the first characters, each in its final place.
    int VisibleCharacters() const { return look_.visible_characters; }
    void SetVisibleCharacters(int count) { Change(look_.visible_characters, count); }

    // A label takes its named preset when it is created, unless `ApplyColorPreset` came first.
    void SetColorPresetName(std::string name) { preset_.name = std::move(name); }
    void SetColorPresetOnEnable(bool apply) { preset_.on_enable = apply; }
    void ApplyColorPreset(std::string_view name);

    // A component that is a `LabelScaleAdjuster`, or none.
    void SetScaleAdjuster(Ref<Component> adjuster);
    // The factor by which the text is shrunk.
    float Scale() const;
    // Lays the text out anew.
    void ProcessText();

    void MakePixelPerfect() override;

    // The room that the text takes as it is shown.
    Vector2 PrintedSize() const;
    // The room that it would take unshrunk and uncut, wrapped at `width` unless that is 0.
    Vector2 MeasureText(int width = 0) const;
    int LineCount() const;
    // Markup left out; a symbol counts as one.
    int CharacterCount() const;
    bool IsTextCut() const;

    bool HasURLSymbol() const;
    // The address of the link under a point of the world; empty where there is none.
    std::string GetUrlAtPosition(Vector3 world) const;

    // For editing. Places in the text are byte offsets, and points and rectangles are in the label's own units.
    // The line's height at a place, without width.
    Rect CaretRect(int offset) const;
    // The place nearest to a point.
    int OffsetAt(Vector2 local) const;
    // One rectangle for each line that has characters between the two places.
    List<Rect> SelectionRects(int begin, int end) const;

protected:
    void Resize(std::optional<int> width, std::optional<int> height) override;
    void SettleSize() override { Layout(); }
    void OnFill(QuadWriter& writer) override;
    void OnAssetsChanged() override { Invalidate(); }
    void OnCreated() override;
    void OnEnabled() override;
    void OnCopied(const Component& source, const CloneMap& map) override;

private:
    friend class TextDrawer;

    // What decides the layout, and what only shows in the quads.
    struct Format {
        Shared<UIFont> font;
        int font_size = 28;
        Vector2 spacing;
        std::optional<Overflow> overflow;
        bool has_width = false;
        std::optional<int> given_height;
        int max_lines = 0;
        int max_width = 0;
        bool markup = true;
        bool ellipsis = true;
    };
    struct Look {
        Alignment alignment = Alignment::Automatic;
        VerticalAlignment vertical = VerticalAlignment::Automatic;
        Effect effect = Effect::None;
        Color effect_top = Color::Black();
        Color effect_bottom = Color::Black();
        Vector2 effect_distance{2, 2};
        int visible_characters = kAllCharacters;
    };
    struct Preset {
        std::string name;
        bool on_enable = false;
        bool applied = false;
    };

    template <class T>
    void Reformat(T& member, const T& value) {
        if (Change(member, value)) Invalidate();
    }
    template <class T>
    void Realign(T& member, const T& value) {
        if (Change(member, value)) TellBoxOfAlignment();
    }
    void TellBoxOfAlignment();
    void MarkLayoutStale();
    void LayOutIfWatched();
    void Invalidate();
    const TextLayout& Layout() const;
    TextFrame FrameAt(int font_size) const;
    // The least font size that shrinking may give the text: half its size, but no less than the smallest text on
    // screen, and its own size where that is smaller still.
    int LeastShrunkFontSize() const;
    bool ShrinkToFit();
    LabelScaleAdjuster* Adjuster() const;
    // The box of a line, in the label's units.
    Rect LineRect(int line) const;
    int LineAt(float y) const;
    int SourceOffset(int glyph) const;

    std::string text_;
    Action text_changed_;
    Format format_;
    Look look_;
    Preset preset_;
    Ref<Component> adjuster_;
    TextLayout layout_;
    uint32_t layout_version_ = 0;  // 0 while the layout is stale
    bool cut_ = false;
};

}  // namespace zqd
