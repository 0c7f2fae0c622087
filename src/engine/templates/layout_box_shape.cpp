// How a box reads and sets the rectangle of its object's widget or panel.
#include <algorithm>

#include "engine/scene/clone_map.h"
#include "engine/scene/hierarchy_version.h"
#include "engine/templates/layout_box.h"
#include "engine/templates/layout_changes.h"
#include "engine/toolkit/ui_geometry.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_panel.h"
#include "engine/toolkit/ui_root.h"

namespace zqd {
namespace {

// Without the clip offset, so that scrolling changes no layout.
Rect RegionOf(const UIPanel& panel) {
    const Vector4 region = panel.BaseClipRegion();
    return Rect::FromCenter({region.x, region.y}, {region.z, region.w});
}

}  // namespace

// What was found holds while the object has the same components.
void LayoutBox::FindShape() {
    if (shape_stamp_ == Object().ComponentsStamp()) return;
    widget_ = Object().RawComponent<UIWidget>();
    label_ = Object().RawComponent<UILabel>();
    panel_ = Object().RawComponent<UIPanel>();
    shape_stamp_ = Object().ComponentsStamp();
}

// What the original found holds for its copy in a whole copy of a tree, mapped over: on its object, while the original
// has the same components since, and on the way up, while that is as it was and ends at a widget inside the copy. A way
// up that leaves the copy is searched again.
void LayoutBox::TakeWhatWasFound(const LayoutBox& original, const CloneMap& map) {
    const SceneObject& object = original.Object();
    if (!map.CopiedWhole(object)) return;
    if (original.shape_stamp_ == object.ComponentsStamp()) {
        widget_ = map.CopyInSubtree(original.widget_);
        label_ = map.CopyInSubtree(original.label_);
        panel_ = map.CopyInSubtree(original.panel_);
        shape_stamp_ = Object().ComponentsStamp();
    }
    const AnchorSteps& above = original.steps_above_;
    if (above.empty() || !above.back().widget || !original.StepsStillHold()) return;
    steps_above_.reserve(above.size());
    for (const AnchorStep& step : above) {
        if (!map.CopiedWhole(*step.object)) return steps_above_.clear();
        const SceneObject& copy = *map.CopyInSubtree(step.object);
        steps_above_.push_back({&copy, copy.ComponentsStamp(), map.CopyInSubtree(step.widget),
                                map.CopyInSubtree(step.panel), map.CopyInSubtree(step.box)});
    }
    steps_version_ = HierarchyVersion();
    steps_target_ = original.steps_target_;
}

UILabel* LayoutBox::SelfSizingLabel(Axis axis) const {
    if (!label_) return nullptr;
    const UILabel::Overflow overflow = label_->GetOverflow();
    const bool sizes_itself =
        overflow == UILabel::Overflow::ResizeFreely || (axis == kDown && overflow == UILabel::Overflow::ResizeHeight);
    return sizes_itself ? label_ : nullptr;
}

bool LayoutBox::IsAutomatic(Axis axis) const {
    return automatic_[axis] && !(widget_ && widget_->IsAnchored());
}

Rect LayoutBox::ShapeRect() const {
    if (widget_) return widget_->LocalRect();
    return panel_ ? RegionOf(*panel_) : Rect{};
}

Rect LayoutBox::OwnRect() const {
    if (widget_) return widget_->LocalRect();
    if (panel_) return RegionOf(*panel_);
    if (IsAnchored()) return {};
    const Bounds bounds = RelativeWidgetBounds(Object());
    return Rect::FromCenter(bounds.center.XY(), bounds.size.XY());
}

// Nothing above has changed while no object anywhere has gained or lost a component, nor been copied, and the box has
// not been told of a move; after such a change the objects found are checked one by one, which is cheaper than
// searching them again.
const LayoutBox::AnchorSteps& LayoutBox::StepsAbove() const {
    if (steps_version_ == HierarchyVersion() && steps_target_ == anchor_to_) return steps_above_;
    if (!StepsStillHold()) FindStepsAbove();
    steps_version_ = HierarchyVersion();
    steps_target_ = anchor_to_;
    LookedAbove();
    return steps_above_;
}

void LayoutBox::FindStepsAbove() const {
    steps_above_.clear();
    const bool follows_parent = anchor_to_ == AnchorTarget::Parent;
    for (const SceneObject* above = Object().RawParent(); above; above = above->RawParent()) {
        AnchorStep step{above};
        if (follows_parent) step.widget = above->RawComponent<UIWidget>();
        // Nothing above a widget counts for what follows its parent; of the parent, its box is wanted all the same.
        if (!step.widget || steps_above_.empty()) step.box = above->RawComponent<LayoutBox>();
        if (!step.widget && follows_parent) step.panel = above->RawComponent<UIPanel>();
        // Read after the searches, which may build what the object waits to hold.
        step.stamp = above->ComponentsStamp();
        steps_above_.push_back(step);
        if (step.widget) break;
    }
}

// The same objects lie on the way up, with the same components, and the way still ends where it did: at a widget, or
// at the top.
bool LayoutBox::StepsStillHold() const {
    if (steps_version_ == 0 || steps_target_ != anchor_to_) return false;
    const SceneObject* above = Object().RawParent();
    for (const AnchorStep& step : steps_above_) {
        if (above != step.object || above->ComponentsStamp() != step.stamp) return false;
        above = above->RawParent();
    }
    return !above || (!steps_above_.empty() && steps_above_.back().widget);
}

// In the parent's units. Only the places that layouts gave count on the way up, so that what is anchored to the screen
// still slides in with its page.
Rect LayoutBox::AnchorArea() const {
    Vector2 origin;
    const auto seen_from_parent = [&](Rect rect) {
        return Rect{rect.x - origin.x, rect.y - origin.y, rect.width, rect.height};
    };
    for (const AnchorStep& step : StepsAbove()) {
        if (anchor_to_ == AnchorTarget::Parent) {
            if (step.widget) return seen_from_parent(step.widget->LocalRect());
            if (step.panel && step.panel->GetClipping() != UIPanel::Clipping::None) {
                return seen_from_parent(RegionOf(*step.panel));
            }
        }
        if (step.box) origin += {step.box->placed_at_[kAcross].value_or(0), step.box->placed_at_[kDown].value_or(0)};
    }
    return seen_from_parent(Rect::FromCenter({}, UIRoot::ViewSize()));
}

void LayoutBox::Resize(Axis axis, float length) {
    const int rounded = RoundToInt(length);
    if (widget_ && !SelfSizingLabel(axis) && rounded != (axis == kAcross ? widget_->Width() : widget_->Height())) {
        resizing_ = true;
        axis == kAcross ? widget_->SetWidth(rounded) : widget_->SetHeight(rounded);
        resizing_ = false;
    }
    if (!panel_) return;
    Vector4 region = panel_->BaseClipRegion();
    (axis == kAcross ? region.z : region.w) = static_cast<float>(rounded);
    if (widget_) {
        const Vector2 center = widget_->LocalRect().Center();
        region = {center.x, center.y, region.z, region.w};
    }
    resizing_ = true;
    panel_->SetBaseClipRegion(region);
    resizing_ = false;
}

void LayoutBox::WrapText(UILabel& label, float width) {
    if (!own_text_limit_) own_text_limit_ = label.MaxWidth();
    const int limit = std::max(CeilToInt(width), 1);
    resizing_ = true;
    label.SetMaxWidth(*own_text_limit_ > 0 ? std::min(limit, *own_text_limit_) : limit);
    // Reading the size settles it while the notice is still ignored.
    label.Width();
    resizing_ = false;
}

void LayoutBox::MoveTo(Axis axis, float coordinate) {
    if (known_parent_ != Object().Parent()) {
        known_parent_ = Object().Parent();
        placed_at_ = {};
        LayoutChanged();
    }
    Vector3 position = Object().LocalPosition();
    float& present = axis == kAcross ? position.x : position.y;
    const std::optional<float> before = std::exchange(placed_at_[axis], coordinate);
    if (before == coordinate) return;
    LayoutChanged();
    present = coordinate + (before ? present - *before : 0);
    Object().SetLocalPosition(position);
}

}  // namespace zqd
