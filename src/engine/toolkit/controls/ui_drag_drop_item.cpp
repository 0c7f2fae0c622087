/*
 * Starts a drag by the direction of a move or after a rest, and keeps the dragged object under the
 * finger until the release. The pressed item holds the waiting time and `moving_`; what moves, the
 * item itself or its copy, holds the carrier and follows the finger in OnUpdate. StartDragging
 * joins the two through Lift, and Drop ends the drag.
 */
#include "engine/toolkit/controls/ui_drag_drop_item.h"
#include "base/log.h"

#include "engine/scene/describe.h"
#include "engine/scene/time.h"
#include "engine/toolkit/controls/click_area.h"
#include "engine/toolkit/controls/ui_camera.h"
#include "engine/toolkit/ui_panel.h"
#include "engine/toolkit/ui_root.h"

namespace zqd {

ZQD_DESCRIBE(UIDragDropItem) {
    ZQD_FIELDS(restriction, press_and_hold_delay, clone_on_drag, interactable);
    ZQD_HANDLERS(OnPress, OnDragStart);
}

void UIDragDropItem::DragCopyAfterHold(float seconds, bool draggable) {
    restriction = Restriction::PressAndHold;
    press_and_hold_delay = seconds;
    clone_on_drag = true;
    interactable = draggable;
}

void UIDragDropItem::OnCreated() {
    Object().GetOrAddComponent<ClickArea>();
}

void UIDragDropItem::OnDisabled() {
    hold_ends_.reset();
    if (moving_ && moving_ != this) moving_->Drop(nullptr);
}

void UIDragDropItem::OnDestroyed() {
    if (carrier_) carrier_->Destroy();
}

void UIDragDropItem::OnPress(bool pressed) {
    hold_ends_.reset();
    if (pressed && restriction == Restriction::PressAndHold) hold_ends_ = Time::UnscaledNow() + press_and_hold_delay;
    // The release has already updated `under`, which is null for a cancelled touch.
    if (!pressed && moving_) std::exchange(moving_, nullptr)->Drop(UICamera::CurrentPointer().under);
}

void UIDragDropItem::OnDragStart() {
    // Moving before the rest is over cancels the hold, and PressAndHold equals no axis, so that
    // move starts nothing.
    hold_ends_.reset();
    const Vector2 way = UICamera::CurrentPointer().total_delta;
    // A way of (30, -10) is horizontal; a tie counts as vertical.
    const Restriction axis = std::abs(way.x) > std::abs(way.y) ? Restriction::Horizontal : Restriction::Vertical;
    if (interactable && !moving_ && (restriction == Restriction::None || restriction == axis)) StartDragging();
}

void UIDragDropItem::OnUpdate() {
    if (hold_ends_ && Time::UnscaledNow() >= *hold_ends_) {
        hold_ends_.reset();
        if (interactable && UICamera::IsPressed(Object()) && UICamera::Accepts(&Object(), true)) StartDragging();
    }
    if (!carrier_) return;
    // A lock may have swallowed the release.
    if (!source_ || !UICamera::IsPressed(*source_)) return Drop(nullptr);
    if (const auto finger = UICamera::PointerIn(*carrier_)) Object().SetLocalPosition(Vector3(*finger + grip_));
}

void UIDragDropItem::StartDragging() {
    // Must precede Lift, which measures the grip with the current pointer: after a hold, no
    // message has set it.
    UICamera::CaptureDrag(Object());
    moving_ = clone_on_drag ? CloneObjectOf(Ref(this), Object().Parent()) : Ref(this);
    moving_->Lift(&Object());
}

void UIDragDropItem::Lift(const Ref<SceneObject>& source) {
    source_ = source;
    home_ = Object().Parent();
    home_position_ = Object().LocalPosition();
    for (const Ref<ClickArea>& area : GetComponentsInChildren<ClickArea>()) {
        // With its areas off, the object does not hide the surface beneath it from the finger.
        // Only areas that were on are noted, so the release switches on no others.
        if (area->Enabled()) lifted_areas_.Add(area)->SetEnabled(false);
    }

    const int top_depth = UIPanel::All().Last()->Depth();
    carrier_ = SceneObject::Create("Dragged", &UIRoot::Of(Object())->Object());
    carrier_->AddComponent<UIPanel>()->SetDepth(top_depth + 1);
    Object().SetParent(carrier_, Keep::World);
    // With the object at (40, 10) and the finger at (50, 15) the grip is (-10, -5); adding it in
    // OnUpdate avoids a jump.
    grip_ = Object().LocalPosition().XY() - UICamera::PointerIn(*carrier_).value_or(Vector2());
    OnDragDropStart();
}

void UIDragDropItem::Drop(const Ref<SceneObject>& surface) {
    // The drag is over first: a release that fails, or that hides the pressed item, must not drop again.
    const Ref<SceneObject> carrier = std::exchange(carrier_, nullptr);
    if (!carrier) return;
    LogFailures([&] { OnDragDropRelease(surface); });
    carrier->Destroy();
}

void UIDragDropItem::OnDragDropRelease(Ref<SceneObject>) {
    // A copy has another object as its source and goes with the carrier. An item that moves itself
    // must leave the carrier here, before Drop destroys it.
    if (source_ != &Object() || !home_) return;
    moving_ = nullptr;
    Object().SetParent(home_, Keep::World);
    Object().SetLocalPosition(home_position_);
    for (const Ref<Component>& area : std::exchange(lifted_areas_, {})) {
        if (area) area->SetEnabled(true);
    }
}

}  // namespace zqd
