/*
 * Keeps the list of enabled click areas and works out the rectangle each one covers.
 */
#include "engine/toolkit/controls/click_area.h"

#include "engine/scene/describe.h"
#include "engine/toolkit/ui_rect.h"

namespace zqd {
namespace {

List<ClickArea*>& Listed() {
    // Never freed, so an area that is disabled while the program shuts down can still take itself
    // out.
    static auto* const areas = new List<ClickArea*>();
    return *areas;
}

}  // namespace

ZQD_DESCRIBE(ClickArea) {
    ZQD_FIELDS(size, padding, keeps_drags);
}

const List<ClickArea*>& ClickArea::All() {
    return Listed();
}
void ClickArea::OnEnabled() {
    Listed().Add(this);
}
void ClickArea::OnDisabled() {
    Listed().Remove(this);
}

Rect ClickArea::LocalRect() const {
    const UIRect* own = Object().RawComponent<UIRect>();
    const Rect rect = own ? own->LocalRect() : Rect();
    // Padding counts on both sides: 40 by 20 with padding 5 becomes 50 by 30 about the same
    // centre.
    return Rect::FromCenter(rect.Center(), size.value_or(rect.Size()) + Vector2(padding, padding) * 2);
}

bool ClickArea::IsVisible() const {
    const Ref<UIRect> rect = GetComponentInParent<UIRect>();
    return IsActiveAndEnabled() && (!rect || rect->FinalAlpha() >= UIRect::kHiddenAlpha);
}

}  // namespace zqd
