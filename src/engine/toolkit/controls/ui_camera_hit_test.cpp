#include <algorithm>
#include <climits>
#include <optional>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/render/camera.h"
#include "engine/scene/describe.h"
#include "engine/toolkit/controls/click_area.h"
#include "engine/toolkit/controls/ui_camera.h"
#include "engine/toolkit/ui_panel.h"
#include "engine/toolkit/ui_widget.h"

namespace zqd {
namespace {

// The cameras that take touches for a layer, the frontmost last.
List<Ref<Camera>> CamerasFor(int layer) {
    List<Ref<Camera>> cameras = Camera::All().FindAll([&](const Ref<Camera>& camera) {
        const Ref<UICamera> events = camera->GetComponent<UICamera>();
        return events && events->Enabled() && camera->Sees(layer) && (events->event_mask >> (layer & 31) & 1) != 0;
    });
    cameras.Sort([](const Ref<Camera>& a, const Ref<Camera>& b) { return a->Depth() < b->Depth(); });
    return cameras;
}

// Greater is in front, in the order of drawing. A panel's own area lies behind its widgets.
auto Frontness(const UICamera::Hit& hit) {
    const Ref<UIWidget> widget = As<UIWidget>(hit.object->GetComponentInParent<UIRect>());
    std::vector<int> path;
    for (const SceneObject* object = hit.object.Get(); object; object = object->RawParent()) {
        path.insert(path.begin(), object->SiblingIndex());
    }
    return std::tuple(hit.camera->Depth(), UIPanel::All().IndexOf(UIPanel::Find(hit.object.Get())),
                      widget ? widget->Depth() : INT_MIN, path);
}

}  // namespace

ZQD_DESCRIBE(UICamera) {
    ZQD_FIELDS(event_mask);
}

Ref<UICamera> UICamera::FindCameraForLayer(int layer) {
    const List<Ref<Camera>> cameras = CamerasFor(layer);
    return cameras.IsEmpty() ? nullptr : cameras.First()->GetComponent<UICamera>();
}

// A touch lies within few of the areas, so whether an area is seen, a walk up its parents, is asked only of those
// that it falls in, and each layer's cameras are found once for the whole cast.
UICamera::Hit UICamera::Raycast(Vector2 screen) {
    Hit best;
    std::vector<std::pair<int, List<Ref<Camera>>>> cameras_of_layer;
    const auto cameras_for = [&](int layer) -> const List<Ref<Camera>>& {
        for (const auto& [known, cameras] : cameras_of_layer) {
            if (known == layer) return cameras;
        }
        return cameras_of_layer.emplace_back(layer, CamerasFor(layer)).second;
    };
    for (const ClickArea* area : ClickArea::All()) {
        SceneObject& object = area->Object();
        std::optional<bool> visible;
        for (const Ref<Camera>& camera : cameras_for(object.Layer())) {
            const std::optional<Vector2> local = camera->ScreenToPlane(screen, object.WorldToLocal());
            if (!local || !area->LocalRect().Contains(*local)) continue;
            if (!visible) visible = area->IsVisible();
            if (!*visible) break;
            const Hit hit{&object, camera, object.TransformPoint(Vector3(*local))};
            const UIPanel* panel = UIPanel::Find(&object);
            if (panel && !panel->IsVisible(hit.world)) continue;
            if (!best.object || Frontness(best) < Frontness(hit)) best = hit;
        }
    }
    return best;
}

}  // namespace zqd
