/*
 * Collects the rectangles of a popup's visible labels and sprites, so that a box to be placed over
 * it can be scored by how much it would hide. ShownOnTop reads the current popup and ShownInSight
 * all the shown ones, both through AddShown; Covered then sums the overlap of a box with one of
 * the resulting lists. The box has to be in the same units as the rectangles, those that WorldRect
 * gives.
 */
#include "ui/popup_cover.h"

#include "engine/scene/scene_object.h"
#include "engine/toolkit/ui_geometry.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_sprite.h"
#include "engine/toolkit/ui_widget.h"
#include "ui/framework/popup_base.h"
#include "ui/framework/popup_manager.h"

namespace zqd::PopupCover {

Bounds WorldRect(const UIWidget& widget) {
    const Rect placed = TransformRect(widget.Object().LocalToWorld(), widget.LocalRect());
    return Bounds::FromCorners({placed.x, placed.y, 0}, {placed.XMax(), placed.YMax(), 0});
}

namespace {

void AddShown(const PopupBase& popup, const Bounds& screen, Shown& shown) {
    constexpr float kLargest = 1.0f / 6;
    constexpr float kWholeScreen = 0.9f;
    for (const Ref<UILabel>& label : popup.Object().GetComponentsInChildren<UILabel>()) {
        if (label->Text().empty() || !label->IsVisible() || !label->Object().ActiveInHierarchy()) continue;
        if (label->FinalAlpha() < UIRect::kHiddenAlpha) continue;
        shown.words_and_pictures.Add(WorldRect(*label));
        shown.words.Add(WorldRect(*label));
    }
    const float screen_area = screen.size.x * screen.size.y;
    for (const Ref<UISprite>& sprite : popup.Object().GetComponentsInChildren<UISprite>()) {
        if (!sprite->IsVisible() || !sprite->Object().ActiveInHierarchy()) continue;
        if (sprite->FinalAlpha() < UIRect::kHiddenAlpha) continue;
        const Bounds bounds = WorldRect(*sprite);
        const float area = bounds.size.x * bounds.size.y;
        // On a screen with an area of 12, a sprite of up to 2 counts as a picture and one below
        // 10.8 as a panel; from 10.8 on it is left out.
        if (area <= kLargest * screen_area) {
            shown.words_and_pictures.Add(bounds);
        } else if (area < kWholeScreen * screen_area) {
            shown.panels.Add(bounds);
        }
    }
}

}  // namespace

Shown ShownOnTop(const Bounds& screen) {
    Shown shown;
    if (const Ref<PopupBase> popup = PopupManager::Instance().CurrentPopup()) AddShown(*popup, screen, shown);
    return shown;
}

// A covered popup that does not stay in sight has no alpha, and adds nothing.
Shown ShownInSight(const Bounds& screen) {
    Shown shown;
    for (const Ref<PopupBase>& popup : PopupManager::Instance().ShownPopups()) {
        if (popup) AddShown(*popup, screen, shown);
    }
    return shown;
}

// Rectangles that lie over each other are counted one by one, so the sum can exceed the area of
// the box itself.
float Covered(const Bounds& place, const List<Bounds>& shown) {
    float covered = 0;
    for (const Bounds& each : shown) {
        const Vector3 overlap = MinOf(place.Max(), each.Max()) - MaxOf(place.Min(), each.Min());
        // Both axes are checked, since a box that misses on both has two negative overlaps, whose
        // product would be positive.
        if (overlap.x > 0 && overlap.y > 0) covered += overlap.x * overlap.y;
    }
    return covered;
}

}  // namespace zqd::PopupCover
