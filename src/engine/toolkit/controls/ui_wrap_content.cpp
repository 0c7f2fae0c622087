/*
 * Lines up an object's children at steps of `item_size` and, in each late update, moves those that
 * the view has left behind to the other end of the line. `OnStart` runs the sort, which finds the
 * scroll view and the panel and takes the list of children that every later wrap works on.
 * Children added afterwards join only when the sort runs again.
 */
#include "engine/toolkit/controls/ui_wrap_content.h"

#include <cmath>

#include "engine/scene/describe.h"
#include "engine/scene/scene_object.h"
#include "engine/toolkit/controls/ui_scroll_view.h"
#include "engine/toolkit/ui_panel.h"

namespace zqd {

ZQD_DESCRIBE(UIWrapContent) {
    ZQD_FIELDS(item_size, min_index, max_index);
}

void UIWrapContent::OnStart() {
    SortBasedOnScrollMovement();
}

bool UIWrapContent::Horizontal() const {
    return scroll_ && scroll_->movement == UIScrollView::Movement::Horizontal;
}

int UIWrapContent::RealIndexAt(float along) const {
    const float step = static_cast<float>(item_size);
    // A vertical line runs downwards, hence the sign: with an `item_size` of 100, a child at y =
    // -300 shows item 3, and one at y = 100 item -1.
    return static_cast<int>(std::lround(Horizontal() ? along / step : -along / step));
}

bool UIWrapContent::Shows(int real_index) const {
    return min_index == max_index || (real_index >= min_index && real_index <= max_index);
}

void UIWrapContent::Initialize(const Ref<SceneObject>& child, int wrap_index) {
    const Vector3 place = child->LocalPosition();
    if (on_initialize_item) on_initialize_item(child, wrap_index, RealIndexAt(Horizontal() ? place.x : place.y));
}

void UIWrapContent::SortBasedOnScrollMovement() {
    const SceneObject* parent = Object().RawParent();
    // Found before the loop, since `Horizontal` reads it; without a scroll view the line is
    // vertical.
    scroll_ = parent ? parent->GetComponent<UIScrollView>() : nullptr;
    panel_ = parent ? Ref<UIPanel>(UIPanel::Find(parent)) : nullptr;
    children_ = Object().Children();
    const float step = static_cast<float>(item_size);
    for (int index = 0; index < children_.Count(); ++index) {
        const float along = step * static_cast<float>(index);
        children_[index]->SetLocalPosition(Horizontal() ? Vector3(along, 0, 0) : Vector3(0, -along, 0));
        Initialize(children_[index], index);
    }
    if (!scroll_) return;
    // A line without end has no bounds to spring back into.
    if (min_index == max_index) scroll_->restrict_within_panel = false;
    scroll_->InvalidateBounds();
}

// A child that has gone further than half the line from the middle of the view jumps by the whole line.
void UIWrapContent::WrapContent() {
    if (!panel_ || children_.IsEmpty()) return;
    // Half the line: five children of 100 give 250, so a child at distance -260 jumps by 500 to
    // 240.
    const float extent = static_cast<float>(item_size) * static_cast<float>(children_.Count()) * 0.5f;
    const Vector4 region = panel_->FinalClipRegion();
    const Vector3 origin = Object().LocalPosition();
    const float middle = Horizontal() ? region.x - origin.x : region.y - origin.y;
    for (int index = 0; index < children_.Count(); ++index) {
        const Ref<SceneObject>& child = children_[index];
        if (!child) continue;
        Vector3 place = child->LocalPosition();
        float& along = Horizontal() ? place.x : place.y;
        const float distance = along - middle;
        float jump = 0;
        if (distance < -extent) jump = extent * 2;
        if (distance > extent) jump = -extent * 2;
        // A child whose new item is out of range stays put. With items 0 to 9, the fifth child at
        // y = -400 would jump to 100, item -1, and is left there.
        if (jump == 0 || !Shows(RealIndexAt(along + jump))) continue;
        along += jump;
        child->SetLocalPosition(place);
        Initialize(child, index);
    }
}

void UIWrapContent::OnLateUpdate() {
    WrapContent();
}

}  // namespace zqd
