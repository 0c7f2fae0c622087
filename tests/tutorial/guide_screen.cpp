#include "tests/tutorial/guide_screen.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/scene.h"
#include "engine/toolkit/controls/click_area.h"
#include "engine/toolkit/ui_geometry.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_root.h"
#include "engine/toolkit/ui_sprite.h"
#include "ui/alarm.h"
#include "ui/framework/popup_base.h"
#include "ui/framework/popup_manager.h"
#include "ui/widgets/ui_card.h"

namespace zqd::guide_screen {

// The texts of the toast while it shows, with the plate that they stand on.
List<Bounds> ToastsShown(const SceneObject& root) {
    List<Bounds> toasts;
    const Ref<Alarm> alarm = Scene::FindComponent<Alarm>();
    if (!alarm || alarm->Text().empty()) return toasts;
    for (const Ref<UIWidget>& widget : alarm->Object().GetComponentsInChildren<UIWidget>()) {
        if (&widget->Object() == &alarm->Object() || dynamic_cast<const UILabel*>(&*widget)) continue;
        if (widget->Object().ActiveInHierarchy() && widget->FinalAlpha() >= UIRect::kHiddenAlpha) {
            toasts.Add(RelativeWidgetBounds(root, widget->Object()));
        }
    }
    return toasts;
}

// Every text shown on the guided screen: the popup's on top, else the page's and the bar's, and the toast's.
List<Bounds> TextsShown(const SceneObject& root, const SceneObject& overlay) {
    const Ref<PopupBase> popup = PopupManager::Instance().CurrentPopup();
    const SceneObject& screen = popup ? popup->Object() : root;
    List<Bounds> texts = ToastsShown(root);
    for (const Ref<UILabel>& label : screen.GetComponentsInChildren<UILabel>()) {
        const SceneObject& object = label->Object();
        if (label->Text().empty() || !label->IsVisible() || !object.ActiveInHierarchy()) continue;
        if (object.IsChildOf(overlay) || label->FinalAlpha() < UIRect::kHiddenAlpha) continue;
        texts.Add(RelativeWidgetBounds(root, object));
    }
    return texts;
}

// The lines of every text shown on the guided screen as they are drawn, the button's own among them.
List<Bounds> LettersShown(const SceneObject& root, const SceneObject& overlay) {
    const Ref<PopupBase> popup = PopupManager::Instance().CurrentPopup();
    const SceneObject& screen = popup ? popup->Object() : root;
    List<Bounds> lines;
    for (const Ref<UILabel>& label : screen.GetComponentsInChildren<UILabel>()) {
        const SceneObject& object = label->Object();
        if (label->Text().empty() || !label->IsVisible() || !object.ActiveInHierarchy()) continue;
        if (object.IsChildOf(overlay) || label->FinalAlpha() < UIRect::kHiddenAlpha) continue;
        for (const Rect& line : label->SelectionRects(0, static_cast<int>(label->Text().size()))) {
            if (line.width <= 0 || line.height <= 0) continue;
            const Rect placed = TransformRect(RelativeMatrix(object, &root), line);
            lines.Add(Bounds::FromCorners({placed.x, placed.y, 0}, {placed.XMax(), placed.YMax(), 0}));
        }
    }
    return lines;
}

Controls ControlsShown(const SceneObject& root, const SceneObject& overlay, const SceneObject& guided) {
    const Ref<PopupBase> popup = PopupManager::Instance().CurrentPopup();
    const SceneObject& screen = popup ? popup->Object() : root;
    const Vector2 whole = UIRoot::ViewSize();
    Controls controls;
    for (const ClickArea* area : ClickArea::All()) {
        const SceneObject& object = area->Object();
        if (!area->IsActiveAndEnabled() || !object.ActiveInHierarchy() || object.IsChildOf(overlay)) continue;
        if (object.IsChildOf(guided) || guided.IsChildOf(object) || !object.IsChildOf(screen)) continue;
        const Ref<UIRect> rect = object.GetComponentInParent<UIRect>();
        if (rect && rect->FinalAlpha() < UIRect::kHiddenAlpha) continue;
        const Rect region = area->LocalRect();
        if (region.width <= 0 || region.height <= 0) continue;
        const Rect placed = TransformRect(RelativeMatrix(object, &root), region);
        const float area_of = placed.width * placed.height;
        if (area_of > whole.x * whole.y / 6) continue;
        controls.regions.Add(Bounds::FromCorners({placed.x, placed.y, 0}, {placed.XMax(), placed.YMax(), 0}));
        for (const Ref<UISprite>& sprite : object.GetComponentsInChildren<UISprite>()) {
            if (&sprite->Object() == &object || sprite->Object().ChildCount() > 0) continue;
            if (!sprite->IsVisible() || !sprite->Object().ActiveInHierarchy()) continue;
            const Bounds icon = RelativeWidgetBounds(root, sprite->Object());
            if (icon.size.x * icon.size.y <= area_of / 4) controls.icons.Add(icon);
        }
    }
    return controls;
}

// Whether the line of a ring, drawn in the outer tenth of the oval that fills `ring`, lies over a part of `box`.
bool RingCrosses(const Bounds& ring, const Bounds& box, bool frame) {
    // The ring's line lies in the outer seventh of the oval that it fills; a frame's in a band along its edge that
    // turns round its corners.
    constexpr float kInsideLine = 0.85f;
    constexpr float kFrameBand = 5;
    constexpr float kFrameCorner = 16;
    const Vector3 half = ring.size / 2;
    if (half.x <= 0 || half.y <= 0) return false;
    if (frame) {
        if (box.Max().x <= ring.Min().x || box.Min().x >= ring.Max().x || box.Max().y <= ring.Min().y ||
            box.Min().y >= ring.Max().y) {
            return false;
        }
        const float corner = kFrameCorner - kFrameBand;
        for (const float x : {box.Min().x, box.Max().x}) {
            for (const float y : {box.Min().y, box.Max().y}) {
                const float qx = std::abs(x - ring.center.x) - (half.x - kFrameBand) + corner;
                const float qy = std::abs(y - ring.center.y) - (half.y - kFrameBand) + corner;
                if (std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) > corner)
                    return true;
            }
        }
        return false;
    }
    const auto along = [&](float x, float y) {
        return std::hypot((x - ring.center.x) / half.x, (y - ring.center.y) / half.y);
    };
    const float nearest =
        along(std::clamp(ring.center.x, box.Min().x, box.Max().x), std::clamp(ring.center.y, box.Min().y, box.Max().y));
    const float farthest = std::max({along(box.Min().x, box.Min().y), along(box.Min().x, box.Max().y),
                                     along(box.Max().x, box.Min().y), along(box.Max().x, box.Max().y)});
    return nearest <= 1 && farthest >= kInsideLine;
}

// What the guide keeps off on a crowded screen: every text, control and card that the popup on top, else the page,
// shows, but the guided object and what fills much of the screen, such as a popup's shade.
List<Bounds> ShownOnScreen(const SceneObject& root, const SceneObject& overlay, const SceneObject& guided) {
    const Ref<PopupBase> popup = PopupManager::Instance().CurrentPopup();
    const SceneObject& screen = popup ? popup->Object() : root;
    const Vector2 whole = UIRoot::ViewSize();
    List<Bounds> shown = TextsShown(root, overlay);
    const auto add = [&](const SceneObject& object, const Bounds& bounds) {
        if (!object.ActiveInHierarchy() || object.IsChildOf(overlay) || object.IsChildOf(guided)) return;
        if (guided.IsChildOf(object) || !object.IsChildOf(screen)) return;
        const UIWidget* widget = object.RawComponent<UIWidget>();
        if (widget && !widget->IsVisible()) return;
        const Ref<UIRect> rect = object.GetComponentInParent<UIRect>();
        if (rect && rect->FinalAlpha() < UIRect::kHiddenAlpha) return;
        if (bounds.size.x * bounds.size.y > whole.x * whole.y / 6) return;
        shown.Add(bounds);
    };
    for (const ClickArea* area : ClickArea::All()) {
        const Rect region = area->LocalRect();
        if (region.width <= 0 || region.height <= 0) continue;
        const Rect placed = TransformRect(RelativeMatrix(area->Object(), &root), region);
        add(area->Object(), Bounds::FromCorners({placed.x, placed.y, 0}, {placed.XMax(), placed.YMax(), 0}));
    }
    for (const Ref<UI_Card>& card : screen.GetComponentsInChildren<UI_Card>()) {
        add(card->Object(), RelativeWidgetBounds(root, card->Object()));
    }
    return shown;
}

// The pictures that the popup on top, else the page, shows beside the guided object: every shown sprite, a frame around
// what it holds as well as a gauge, but what fills much of the screen, such as a panel or a popup's shade.
List<Bounds> PicturesShown(const SceneObject& root, const SceneObject& overlay, const SceneObject& guided) {
    const Ref<PopupBase> popup = PopupManager::Instance().CurrentPopup();
    const SceneObject& screen = popup ? popup->Object() : root;
    const Vector2 whole = UIRoot::ViewSize();
    List<Bounds> pictures;
    for (const Ref<UISprite>& sprite : screen.GetComponentsInChildren<UISprite>()) {
        const SceneObject& object = sprite->Object();
        if (!sprite->IsVisible() || !object.ActiveInHierarchy() || sprite->FinalAlpha() < UIRect::kHiddenAlpha)
            continue;
        if (object.IsChildOf(overlay) || object.IsChildOf(guided) || guided.IsChildOf(object)) continue;
        const Bounds bounds = RelativeWidgetBounds(root, object);
        if (bounds.size.x * bounds.size.y > whole.x * whole.y / 6) continue;
        pictures.Add(bounds);
    }
    return pictures;
}

// The room between two boxes, 0 where they touch or overlap.
float Gap(const Bounds& a, const Bounds& b) {
    const float dx = std::max({0.0f, a.Min().x - b.Max().x, b.Min().x - a.Max().x});
    const float dy = std::max({0.0f, a.Min().y - b.Max().y, b.Min().y - a.Max().y});
    return std::hypot(dx, dy);
}

}  // namespace zqd::guide_screen
