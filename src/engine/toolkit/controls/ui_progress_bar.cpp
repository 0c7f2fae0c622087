/*
 * Turns a value into the drawn part of a sprite, and a touch back into a value. SetValue clamps,
 * snaps and stores, then Show draws; a slider's touch goes through ValueAt into SetValue.
 * UIScrollBar overrides ShownRange and ValueAt as a pair, and they must stay each other's inverse.
 */
#include "engine/toolkit/controls/ui_progress_bar.h"

#include "base/checked.h"
#include "base/scalar.h"
#include "engine/scene/describe.h"
#include "engine/toolkit/controls/click_area.h"
#include "engine/toolkit/controls/ui_camera.h"
#include "engine/toolkit/ui_basic_sprite.h"
#include "engine/toolkit/ui_geometry.h"

namespace zqd {

ZQD_DESCRIBE(UIProgressBar) {
    ZQD_FIELDS(value_, foreground, direction, steps, change);
    ZQD_OPTIONAL_FIELDS(thumb);
}

ZQD_DESCRIBE(UISlider) {
    ZQD_FIELDS(release);
    ZQD_HANDLERS(OnPress, OnDrag);
}

ZQD_DESCRIBE(UIScrollBar) {
    ZQD_FIELDS(bar_size_);
}

void UIProgressBar::OnCreated() {
    if (foreground) foreground->SizeChanged() += Bind(this, &UIProgressBar::Show);
    Show();
}

void UIProgressBar::SetValue(float value, bool notify) {
    value = Clamp01(value);
    // With 5 steps there are 4 gaps: 0.6 becomes 2.4, rounds to 2 and gives 0.5. Snapping before
    // the comparison keeps a drag within one step from calling `change`.
    if (const float gaps = static_cast<float>(steps - 1); steps > 1) value = RoundHalfEven(value * gaps) / gaps;
    if (value == value_) return;
    value_ = value;
    Show();
    if (notify) change(value);
}

void UIProgressBar::Show() {
    if (!foreground) return;
    // Inverted directions mirror the range: 0 to 0.3 becomes 0.7 to 1, and its moving end is then
    // the lower one.
    const Vector2 range = IsInverted() ? Vector2(1 - ShownRange().y, 1 - ShownRange().x) : ShownRange();
    foreground->SetEnabled(range.y > range.x);
    if (foreground->GetType() == UIBasicSprite::Type::Filled) {
        foreground->SetFillAmount(value_);
    } else {
        foreground->SetDrawRegion(IsHorizontal() ? Vector4(range.x, 0, range.y, 1) : Vector4(0, range.x, 1, range.y));
    }

    if (!thumb) return;
    const Rect rect = foreground->LocalRect();
    const float end = IsInverted() ? range.x : range.y;
    const Vector2 at = rect.Min() + Scale(rect.Size(), IsHorizontal() ? Vector2(end, 0.5f) : Vector2(0.5f, end));
    thumb->SetLocalPosition(RelativeMatrix(foreground->Object(), thumb->RawParent()).TransformPoint(Vector3(at)));
}

void UISlider::OnCreated() {
    UIProgressBar::OnCreated();
    Object().GetOrAddComponent<ClickArea>()->keeps_drags = true;
}

void UISlider::OnPress(bool pressed) {
    pressed ? OnDrag() : release();
}

void UISlider::OnDrag() {
    const std::optional<Vector2> point = foreground ? UICamera::PointerIn(foreground->Object()) : std::nullopt;
    if (!point || !Enabled()) return;
    const Rect rect = foreground->LocalRect();
    const float share =
        IsHorizontal() ? InverseLerp(rect.x, rect.XMax(), point->x) : InverseLerp(rect.y, rect.YMax(), point->y);
    SetValue(ValueAt(IsInverted() ? 1 - share : share));
}

void UIScrollBar::SetBarSize(float share) {
    bar_size_ = Clamp01(share);
    Show();
}

Vector2 UIScrollBar::ShownRange() const {
    const float start = GetValue() * (1 - bar_size_);
    return {start, start + bar_size_};
}

// Puts the bar's middle under the finger: at size 0.25, shares from 0.125 to 0.875 span the values
// 0 to 1.
float UIScrollBar::ValueAt(float share) const {
    return InverseLerp(bar_size_ / 2, 1 - bar_size_ / 2, share);
}

}  // namespace zqd
