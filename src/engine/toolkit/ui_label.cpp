/*
 * Holds a label's text, format and look, and lays the text out when the result is needed. A change
 * of text or format sets the layout's version to 0, and the next reader of the layout has it made
 * anew; a watched size or an adjuster has that happen at once. Laying out shapes the text, breaks
 * it into lines at one or several font sizes, and stores the widget's new size in the modes where
 * that follows the text. Look settings alter what is drawn and leave the layout as it is.
 */
#include "engine/toolkit/ui_label.h"

#include <algorithm>

#include "base/checked.h"
#include "engine/scene/describe.h"
#include "engine/templates/layout_box.h"
#include "engine/toolkit/ui_font.h"
#include "engine/toolkit/ui_root.h"

namespace zqd {
namespace {

constexpr int kLargestFontSize = 1024;
// Down to this scale a shrinking label would rather be smaller than cut a word in two.
constexpr float kWholeWordScale = 0.5f;
// A text shrinks to no less than half its size, and never under the smallest size that a text may have on screen,
// whatever its height or its group asks: what does not fit then is cut, so that its start stays readable however long
// it is. A label set smaller than that does not shrink at all.
constexpr float kLeastShrunkScale = 0.5f;
constexpr int kLeastShrunkSize = 20;

}  // namespace

ZQD_DESCRIBE(UILabel) {
    info.Setter("font_size", &UILabel::SetFontSize)
        .Setter("markup", &UILabel::SetSupportsMarkup)
        .Setter("spacing", &UILabel::SetSpacing)
        .Setter("overflow", &UILabel::SetOverflow)
        .Setter("max_lines", &UILabel::SetMaxLineCount)
        .Setter("max_width", &UILabel::SetMaxWidth)
        .Setter("ellipsis", &UILabel::SetUsesEllipsis)
        .Setter("text_align", &UILabel::SetAlignment)
        .Setter("text_valign", &UILabel::SetVerticalAlignment)
        .Setter("effect", &UILabel::SetEffectStyle)
        .Setter("effect_color", &UILabel::SetEffectColor)
        .Setter("effect_distance", &UILabel::SetEffectDistance)
        .Setter("color_preset", &UILabel::SetColorPresetName)
        .Setter("color_preset_on_enable", &UILabel::SetColorPresetOnEnable);
    info.Setter<std::string>("text", &UILabel::SetText);
    info.Setter<std::string>("font", [](UILabel& label, std::string name) {
        const Shared<UIFont> font = name.empty() ? nullptr : UIFont::Find(name);
        // An empty name goes back to the main font, while an unknown one is an error.
        if (!font && !name.empty()) throw Error("There is no font \"" + name + "\"");
        label.SetFont(font);
    });
}

void UILabel::SetText(std::string_view text) {
    if (text == text_) return;
    text_ = text;
    Invalidate();
    // Comes after the layout was marked stale, so a callback that asks for the size gets that of
    // the new text.
    text_changed_();
}

void UILabel::SetAlphabetWordWrap(bool between_words) {
    // The flag is shared by all labels, so each of them has to be told.
    if (std::exchange(TextLayout::keeps_words, between_words) != between_words) NotifyAssetsChanged();
}

const Shared<UIFont>& UILabel::Font() const {
    return format_.font ? format_.font : UIFont::Main();
}

Shared<UIFont> UILabel::BitmapFont() const {
    return Font()->IsBitmap() ? Font() : nullptr;
}

void UILabel::SetFontSize(int size) {
    // The lower limit of 1 also keeps Scale and FrameAt from dividing by zero.
    Reformat(format_.font_size, Clamp(size, 1, kLargestFontSize));
}

UILabel::Overflow UILabel::GetOverflow() const {
    if (format_.overflow) return format_.overflow.value();
    // A height without a width changes nothing yet. Resize remembers it, and it takes effect once
    // a width is given.
    if (!format_.has_width) return Overflow::ResizeFreely;
    return format_.given_height ? Overflow::ShrinkContent : Overflow::ResizeHeight;
}

void UILabel::SetOverflow(Overflow overflow) {
    // A fixed size begins as the one that the label has now.
    if (overflow != Overflow::ResizeFreely) SettledSize();
    Reformat(format_.overflow, std::optional(overflow));
}

void UILabel::SetEffectGradient(Color top, Color bottom) {
    Change(look_.effect_top, top);
    Change(look_.effect_bottom, bottom);
}

void UILabel::ApplyColorPreset(std::string_view name) {
    const Ref<UIRoot> root = name.empty() ? nullptr : UIRoot::First();
    if (!root) return;
    // Set only once a root was there to apply it; otherwise OnCreated still tries the preset by
    // name.
    preset_.applied = true;
    root->ApplyLabelColorPreset(name, *this);
}

void UILabel::SetScaleAdjuster(Ref<Component> adjuster) {
    adjuster_ = std::move(adjuster);
    Invalidate();
}

LabelScaleAdjuster* UILabel::Adjuster() const {
    return dynamic_cast<LabelScaleAdjuster*>(adjuster_.Get());
}

float UILabel::Scale() const {
    return Layout().FontSize() / static_cast<float>(format_.font_size);
}

void UILabel::Resize(std::optional<int> width, std::optional<int> height) {
    const Overflow old_overflow = GetOverflow();
    format_.has_width |= width.has_value();
    if (height) format_.given_height = height;

    const Overflow overflow = GetOverflow();
    if (overflow == Overflow::ResizeFreely) return;
    // A width can bring a remembered height into force. After a height of 40 and then a width of
    // 200, the mode turns from ResizeFreely to ShrinkContent, and both numbers must reach the
    // widget in this call.
    if (overflow != old_overflow) height = format_.given_height;
    if (overflow == Overflow::ResizeHeight) height.reset();

    const Dimensions old_size = StoredSize();
    if (overflow == old_overflow && width.value_or(old_size.width) == old_size.width &&
        height.value_or(old_size.height) == old_size.height) {
        return;
    }
    // Marked before the size is stored and laid out after it, so that a watched label breaks its
    // lines at the new size.
    MarkLayoutStale();
    UIWidget::Resize(width, height);
    LayOutIfWatched();
}

void UILabel::MakePixelPerfect() {
    // In these modes the size follows the text already.
    if (GetOverflow() == Overflow::ResizeFreely || GetOverflow() == Overflow::ResizeHeight) return;
    const Vector2 size = MeasureText();
    SetDimensions(CeilToInt(size.x), CeilToInt(size.y));
}

void UILabel::MarkLayoutStale() {
    layout_version_ = 0;
    MarkAsChanged();
    MarkSizeStale();
}

// The layout waits until it is needed, unless somebody may have to hear of its result.
void UILabel::LayOutIfWatched() {
    if (IsActiveAndEnabled() && (IsSizeWatched() || adjuster_)) Layout();
}

void UILabel::Invalidate() {
    MarkLayoutStale();
    LayOutIfWatched();
    if (LayoutBox* box = FollowingBox()) box->OnTextChanged();
}

void UILabel::TellBoxOfAlignment() {
    if (LayoutBox* box = FollowingBox()) box->OnSizeChanged();
}

const TextLayout& UILabel::Layout() const {
    // Readers are const, yet the layout is made on demand, hence the cast. Comparing with the
    // asset version catches changed fonts and atlases as well as the 0 of a stale layout.
    if (layout_version_ != AssetsVersion()) const_cast<UILabel*>(this)->ProcessText();
    return layout_;
}

TextFrame UILabel::FrameAt(int font_size) const {
    const float scale = static_cast<float>(font_size) / static_cast<float>(format_.font_size);
    TextFrame frame{static_cast<float>(font_size), format_.spacing.x * scale, format_.spacing.y * scale};
    frame.max_lines = format_.max_lines;

    const Overflow overflow = GetOverflow();
    // A `max_width` of 0 means no limit, so a widget without width is given 1 here and is not
    // taken for an unlimited one.
    frame.width =
        static_cast<float>(overflow == Overflow::ResizeFreely ? format_.max_width : std::max(StoredSize().width, 1));
    if (overflow == Overflow::ShrinkContent || overflow == Overflow::ClampContent) {
        frame.height = static_cast<float>(std::max(StoredSize().height, 1));
    }
    return frame;
}

int UILabel::LeastShrunkFontSize() const {
    const int half = CeilToInt(static_cast<float>(format_.font_size) * kLeastShrunkScale);
    // Size 60 may shrink to 30. Size 28 stops at 20 rather than 14, and size 16 stays at 16.
    return std::min(format_.font_size, std::max(half, kLeastShrunkSize));
}

bool UILabel::ShrinkToFit() {
    const auto full_size = static_cast<float>(format_.font_size);
    const int least = LeastShrunkFontSize();
    // Sizes above the widget's height are not tried. With size 40 in a height of 30, the loop goes
    // from 30 down to 21, and 20 is left for the last line.
    int size = Clamp(StoredSize().height, least, format_.font_size);
    if (const LabelScaleAdjuster* adjuster = Adjuster()) {
        // The small addition makes up for rounding: a scale computed as 23 / 28 must give 23
        // again, even if the product falls just short of it.
        size = Clamp(FloorToInt(adjuster->FixedScale() * full_size + 0.001f), least, size);
    }
    for (; size > least; --size) {
        if (!layout_.Break(FrameAt(size))) continue;
        const bool is_too_wide = layout_.Width() > static_cast<float>(StoredSize().width) + 0.5f;
        const bool keeps_words = !layout_.CutsWord() || static_cast<float>(size) <= full_size * kWholeWordScale;
        if (keeps_words && !is_too_wide) return true;
    }
    // At the least size a cut word is accepted, and false tells the caller that the text does not
    // fit even so.
    return layout_.Break(FrameAt(least));
}

void UILabel::ProcessText() {
    // Set before the work, so that a call to Layout() from within it, as by an adjuster that reads
    // the scale, gets the layout at hand and does not start another.
    layout_version_ = AssetsVersion();
    MarkAsChanged();

    const Typeface typeface = Font()->GetTypeface();
    const Overflow overflow = GetOverflow();
    // Shaping does not depend on the font size, so it is done once, however many sizes ShrinkToFit
    // then breaks.
    layout_.Shape(text_, typeface, format_.markup);
    cut_ = overflow == Overflow::ShrinkContent ? !ShrinkToFit() : !layout_.Break(FrameAt(format_.font_size));
    if (cut_ && format_.ellipsis) layout_.AddEllipsis(typeface);

    // The width is rounded up, as a text 100.2 wide would not fit into 100.
    if (overflow == Overflow::ResizeFreely) StoreSize(CeilToInt(layout_.Width()), RoundToInt(layout_.Height()));
    if (overflow == Overflow::ResizeHeight) StoreSize(StoredSize().width, RoundToInt(layout_.Height()));
    // Last, so that the adjuster sees the final font size and the stored dimensions.
    if (LabelScaleAdjuster* adjuster = Adjuster()) adjuster->CheckLabel(*this);
}

void UILabel::OnCreated() {
    UIWidget::OnCreated();
    if (!preset_.applied) ApplyColorPreset(preset_.name);
}

void UILabel::OnEnabled() {
    // The assets may have changed since the last layout, for instance while the label was
    // disabled.
    if (layout_version_ != AssetsVersion()) Invalidate();
    UIWidget::OnEnabled();
    if (!preset_.on_enable) return;
    // Runs at each enabling and so replaces colors set in between. It asks the root above this
    // label, where ApplyColorPreset takes the first root.
    if (const Ref<UIRoot> root = UIRoot::Of(Object())) root->ApplyLabelColorPreset(preset_.name, *this);
}

void UILabel::OnCopied(const Component& source, const CloneMap& map) {
    UIWidget::OnCopied(source, map);
    const auto& original = static_cast<const UILabel&>(source);
    // Assigned directly and not through the setters, so no callback runs and no layout starts. The
    // callback and the adjuster are not taken over here.
    text_ = original.text_;
    format_ = original.format_;
    look_ = original.look_;
    preset_ = original.preset_;
    // A fresh copy has the same text in the same format and size, so it is laid out as the original is now, unless an
    // adjuster shrank that; one made into a label of its own keeps its own layout as before.
    if (layout_version_ == 0 && !Adjuster() && original.layout_version_ == AssetsVersion() && !original.Adjuster()) {
        layout_ = original.layout_;
        cut_ = original.cut_;
        layout_version_ = original.layout_version_;
    }
}

}  // namespace zqd
