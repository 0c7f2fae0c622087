/*
 * Connects the tween components to the properties they change. `Begin` reads the present value
 * through `GetValue` as the start, and each sample writes a blend through `SetValue`. The
 * component is looked up on every call, so the object must carry the matching one.
 */
#include "engine/tween/ui_tweens.h"

#include "base/checked.h"
#include "engine/scene/describe.h"
#include "engine/toolkit/ui_basic_sprite.h"

namespace zqd {

// The component macro names UITweener as the parent, so each class lists the template's two fields
// itself.
ZQD_DESCRIBE(TweenAlpha) {
    ZQD_FIELDS(from, to);
}
ZQD_DESCRIBE(TweenColor) {
    ZQD_FIELDS(from, to);
}
ZQD_DESCRIBE(TweenPosition) {
    ZQD_FIELDS(from, to);
}
ZQD_DESCRIBE(TweenScale) {
    ZQD_FIELDS(from, to);
}
ZQD_DESCRIBE(TweenRotation) {
    ZQD_FIELDS(from, to);
}
ZQD_DESCRIBE(TweenSize) {
    ZQD_FIELDS(from, to);
}
ZQD_DESCRIBE(TweenFill) {
    ZQD_FIELDS(from, to);
}

float TweenAlpha::GetValue() const {
    return GetComponent<UIRect>()->Alpha();
}
void TweenAlpha::SetValue(float alpha) {
    GetComponent<UIRect>()->SetAlpha(alpha);
}

Color TweenColor::GetValue() const {
    return GetComponent<UIWidget>()->GetColor();
}
void TweenColor::SetValue(Color color) {
    GetComponent<UIWidget>()->SetColor(color);
}

Vector2 TweenSize::GetValue() const {
    return GetComponent<UIWidget>()->Size();
}
void TweenSize::SetValue(Vector2 size) {
    // The blend is fractional, but the widget takes whole dimensions.
    GetComponent<UIWidget>()->SetDimensions(RoundToInt(size.x), RoundToInt(size.y));
}

float TweenFill::GetValue() const {
    return GetComponent<UIBasicSprite>()->FillAmount();
}
void TweenFill::SetValue(float amount) {
    GetComponent<UIBasicSprite>()->SetFillAmount(amount);
}

}  // namespace zqd
