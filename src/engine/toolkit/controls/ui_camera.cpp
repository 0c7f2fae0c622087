/*
 * Turns each frame's input events into messages for the objects under the fingers. A touch down
 * creates a record; moves and the release find it by touch id, and the release takes it off the
 * list before it sends anything. Messages about touches go through Notify, which applies the
 * locks, while the selection is sent past them. Long press, hover, selection and the click number
 * are single values shared by all cameras, and handlers may call back into this state, so it is
 * mostly updated before a message goes out.
 */
#include "engine/toolkit/controls/ui_camera.h"

#include "base/log.h"
#include "base/shared.h"
#include "engine/render/camera.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/time.h"
#include "engine/toolkit/controls/click_area.h"
#include "engine/toolkit/controls/ui_scroll_view.h"
#include "engine/toolkit/ui_root.h"

namespace zqd {
namespace {

// In units.
constexpr float kDragThreshold = 12;

struct Press : UICamera::Pointer {
    // One press at most holds a given view: a second finger on the same list does not take it.
    Ref<UIScrollView> scroll_view;
    // Decided when the finger lands and only cleared after that, by a scroll view that follows the
    // finger, CaptureDrag or ForgoClick.
    bool may_click = false;
    // Down as its gesture was held back: it neither clicks nor drops.
    bool held_back = false;
    // Made in a gesture held back: it reaches nothing.
    bool swallowed = false;
};

// The long press that may open a tooltip.
struct LongPress {
    // Stays set after `due` is cleared, so that the end of the press can still tell a shown
    // tooltip to hide.
    Ref<SceneObject> object;
    std::optional<double> due;
    Vector2 position;
};

List<Shared<Press>> presses;
// Never null, as CurrentPointer dereferences it. It may be a press that has already left the list.
Shared<Press> current = MakeShared<Press>();
LongPress long_press;
Ref<SceneObject> hovered;
Ref<SceneObject> selected;
Vector3 last_world_position;
uint64_t click_in_progress = 0;
Ref<SceneObject> clicked;
// When the last finger came up, in unscaled seconds; and since when the present gesture is held back.
std::optional<double> last_release;
std::optional<double> holding_back;

// Numbers a click for as long as it is being delivered, also when a handler throws.
class ClickScope {
public:
    // Messages other than a click keep the outer number: an OnPress sent while click 3 is
    // delivered still sees 3. A click sent from there gets a number of its own, and 3 returns
    // after it.
    ClickScope(bool is_click, const Ref<SceneObject>& object) : outer_(click_in_progress), outer_object_(clicked) {
        static uint64_t clicks = 0;
        if (!is_click) return;
        click_in_progress = ++clicks;
        clicked = object;
    }
    ~ClickScope() {
        click_in_progress = outer_;
        clicked = outer_object_;
    }
    ClickScope(const ClickScope&) = delete;
    ClickScope& operator=(const ClickScope&) = delete;

private:
    uint64_t outer_;
    Ref<SceneObject> outer_object_;
};

// Empties the state before it notifies, so a handler finds no long press running. The hiding
// messages go out even if the tooltip was never shown; without an object Notify drops them.
void EndLongPress(eTooltipMessageType reason) {
    long_press.due.reset();
    const Ref<SceneObject> object = std::exchange(long_press.object, nullptr);
    UICamera::Notify(object, "Tooltip_Draw", false);
    UICamera::Notify(object, "Tooltip_DrawAdvance", reason);
}

void BeginLongPress(const Ref<SceneObject>& object, Vector2 position) {
    if (!object || object == long_press.object) return;
    long_press.position = position;
    // A second finger on another object only ends the running long press; it takes a further press
    // to start a new one.
    if (long_press.object) return EndLongPress(eTooltipMessageType::ReleaseHide);
    long_press.object = object;
    UICamera::g_PressingTooltipDelayTime = UICamera::PressingTooltipDelayTimeDefault();
    object->SendMessage("Tooltip_PreDraw");
    // Computed after Tooltip_PreDraw, in which the object may have changed the delay. With a delay
    // of 0 the tooltip still waits until the clock has moved past this time.
    long_press.due = Time::UnscaledNow() + UICamera::g_PressingTooltipDelayTime;
}

void ShowLongPressIfDue() {
    if (!long_press.due || *long_press.due >= Time::UnscaledNow()) return;
    long_press.due.reset();
    UICamera::Notify(long_press.object, "Tooltip_Draw", true);
    UICamera::Notify(long_press.object, "Tooltip_DrawAdvance", eTooltipMessageType::Show);
}

UICamera::Hit Locate(Vector2 position) {
    const UICamera::Hit hit = UICamera::Raycast(position);
    // A miss keeps the position of the last hit.
    if (hit.object) last_world_position = hit.world;
    return hit;
}

void Hover(const Ref<SceneObject>& object) {
    if (object == hovered) return;
    UICamera::Notify(std::exchange(hovered, object), "OnHover", false);
    UICamera::Notify(object, "OnHover", true);
}

void LetGoOfScrollView(Press& press) {
    // Emptying the field first makes a second call do nothing, so CaptureDrag and the later
    // release can both let go.
    if (const Ref<UIScrollView> view = std::exchange(press.scroll_view, nullptr)) view->Press(false);
}

// With a pause of 0.35 s and a last release at 10.0, a touch at 10.2 continues the gesture and one
// at 10.4 starts a new one.
bool GestureGoesOn() {
    return !presses.IsEmpty() || (last_release && Time::UnscaledNow() - *last_release < UICamera::kGesturePause);
}

void OnTouchDown(const InputEvent& event) {
    // Asked before the press joins the list: afterwards this very finger would make the gesture go
    // on, and a pause could never end the hold-back.
    const bool swallowed = UICamera::HoldsBackGesture();
    const Shared<Press> press = current = presses.Add(MakeShared<Press>());
    press->id = event.touch_id;
    press->position = event.position;
    // A swallowed press stays in the list without an object, so that its release is recognised and
    // restarts the pause.
    if ((press->swallowed = swallowed)) return;
    press->pressed = Locate(event.position);
    const Ref<SceneObject> object = press->under = press->pressed.object;
    press->may_click = UICamera::Accepts(object);
    if (UICamera::LockInputExceptObject && !UICamera::LockInputNotify && !press->may_click &&
        !UICamera::LockInputIgnoreObjects.Contains(object)) {
        UICamera::RefusedByLock()();
    }

    BeginLongPress(object, event.position);
    // Selection does not pass through Notify, so the full lock is checked here. A touch on empty
    // space clears the selection.
    if (!UICamera::LockInputNotify) UICamera::SetSelectedObject(object);
    if (UICamera::Accepts(object, true) && !object->GetComponent<ClickArea>()->keeps_drags) {
        const Ref<UIScrollView> view = UIScrollView::MovedBy(*object);
        const bool held = presses.Exists([&](const Shared<Press>& other) { return other->scroll_view == view; });
        if (view && !held) (press->scroll_view = view)->Press(true);
    }
    UICamera::Notify(object, "OnPress", true);
}

void OnTouchMove(Press& press, Vector2 position) {
    press.delta = position - std::exchange(press.position, position);
    press.total_delta += press.delta;
    const Ref<SceneObject> dragged = press.pressed.object;
    if (!press.dragging) {
        // Measures the distance from the start, not the path: 20 pixels out and 20 back count as
        // 0. At 2 pixels per unit the drag begins beyond 24 pixels.
        if (press.total_delta.Magnitude() <= kDragThreshold * UIRoot::PixelsPerUnit()) return;
        press.dragging = true;
        EndLongPress(eTooltipMessageType::DragHide);
        UICamera::Notify(dragged, "OnDragStart");
        UICamera::Notify(press.under, "OnDragOver", dragged);
    }

    if (const Ref<SceneObject> under = Locate(position).object; under != press.under) {
        // `under` changes before the messages go out, so handlers that read the current pointer
        // already see the new object.
        UICamera::Notify(std::exchange(press.under, under), "OnDragOut", dragged);
        UICamera::Notify(under, "OnDragOver", dragged);
    }
    UICamera::Notify(dragged, "OnDrag", press.delta);
    // The pressed item may have been recycled or destroyed; the list still follows the finger.
    if (press.scroll_view && UICamera::Accepts(&press.scroll_view->Object(), true)) {
        // Once a list has followed the finger, the release clicks nothing, even back on the same
        // item.
        press.may_click = false;
        press.scroll_view->Drag();
    }
}

void OnTouchEnd(const Shared<Press>& press, bool cancelled) {
    // Off the list and timed before any message, so that handlers see the finger as up. If OnClick
    // then closes a popup, EndGesture counts this release, and presses in the next 0.35 s are
    // swallowed.
    presses.Remove(press);
    last_release = Time::UnscaledNow();
    if (press->swallowed) return;
    // A cancelled touch lies over nothing, so nothing can receive its drop.
    press->under = cancelled ? nullptr : Locate(press->position).object;
    const Ref<SceneObject> object = press->pressed.object;

    EndLongPress(eTooltipMessageType::ReleaseHide);
    LetGoOfScrollView(*press);
    if (press->dragging) {
        UICamera::Notify(press->under, "OnDragOut", object);
        UICamera::Notify(object, "OnDragEnd");
    }
    UICamera::Notify(object, "OnPress", false);

    // A button shrinks while pressed, so a finger that has not moved clicks even if it now lies beside it.
    const Ref<ClickArea> area = object ? object->GetComponent<ClickArea>() : nullptr;
    const bool still_on_it = !cancelled && area && area->IsVisible() && (press->under == object || !press->dragging);
    // Comes after the messages above because the object has heard the press begin and must hear it
    // end; only the click and the drop are withheld.
    if (press->held_back) return;
    if (press->may_click && still_on_it) {
        UICamera::Notify(object, "OnClick");
    } else if (press->dragging && press->under != object) {
        UICamera::Notify(press->under, "OnDrop", object);
    }
}

void OnWheel(const InputEvent& event) {
    if (UICamera::HoldsBackGesture()) return;
    const Ref<SceneObject> object = Locate(event.position).object;
    UICamera::Notify(object, "OnScroll", event.wheel);
    // Scrolling a list counts as a drag: while input is locked to one object, that object still
    // gets OnScroll but no list moves.
    if (!UICamera::Accepts(object, true)) return;
    if (const Ref<UIScrollView> view = UIScrollView::MovedBy(*object)) view->Scroll(event.wheel);
}

void Handle(const InputEvent& event) {
    using Type = InputEvent::Type;
    switch (event.type) {
        case Type::TouchDown: return OnTouchDown(event);
        // Uses Raycast rather than Locate, so that hovering leaves the last world position alone.
        case Type::Hover: return Hover(UICamera::Raycast(event.position).object);
        case Type::Wheel: return OnWheel(event);
        case Type::Text: return;
        case Type::KeyDown:
            if (UICamera::on_key_first(event.key)) return;
            if (!UICamera::LockOnKey && !UICamera::LockInputNotify) UICamera::on_key(selected, event.key);
            return;
        case Type::TouchMove:
        case Type::TouchUp:
        case Type::TouchCancel: break;
    }
    const Shared<Press> press = presses.Find([&](const Shared<Press>& other) { return other->id == event.touch_id; });
    // A finger that was down when ForgetPointers ran has no record, and is ignored up to its
    // release.
    if (!press) return;
    current = press;
    if (press->swallowed) {
        press->position = event.position;
    } else if (event.type != Type::TouchCancel && event.position != press->position) {
        OnTouchMove(*press, event.position);
    }
    // A release at a new position has been played as a move first, so a quick swipe still becomes
    // a drag before it ends.
    if (event.type != Type::TouchMove) OnTouchEnd(press, event.type == Type::TouchCancel);
}

void ProcessInput() {
    for (const InputEvent& event : Input::Events()) LogFailures([&] { Handle(event); });
    // Checked after the events, so a finger that came up in this frame no longer opens a tooltip.
    ShowLongPressIfDue();
}

const FrameHook kHook(FramePhase::Services, &ProcessInput);

}  // namespace

Vector2 UICamera::PressingTooltipTouchPos() {
    return long_press.position;
}

Event<>& UICamera::RefusedByLock() {
    // Made on first use and never destroyed, so static objects can use it whatever their order of
    // construction and destruction.
    static auto* event = new Event<>;
    return *event;
}

bool UICamera::Accepts(const Ref<SceneObject>& object, bool is_drag) {
    if (!object || !object->ActiveInHierarchy() || LockInputNotify) return false;
    if (!LockInputExceptObject) return true;
    return !is_drag && (object == LockInputExceptObject || LockInputIgnoreObjects.Contains(object));
}

void UICamera::Notify(const Ref<SceneObject>& object, std::string_view message, MessageArgument argument) {
    // The callback may change the handle that the caller passed.
    const Ref<SceneObject> receiver = object;
    // The name decides what counts as a drag: OnDragEnd does, OnDrop does not. Null and inactive
    // receivers are dropped here, so callers need not check.
    if (!Accepts(receiver, message.find("Drag") != message.npos)) return;
    const ClickScope click(message == "OnClick", receiver);
    if (LockInputExceptCallback && !LockInputIgnoreObjects.Contains(receiver)) {
        LockInputExceptCallback->SendMessage(message, argument);
    }
    receiver->SendMessage(message, argument);
}

uint64_t UICamera::ClickInProgress() {
    return click_in_progress;
}

const Ref<SceneObject>& UICamera::ClickedObject() {
    return clicked;
}

const UICamera::Pointer& UICamera::CurrentPointer() {
    return *current;
}

std::optional<Vector2> UICamera::PointerIn(const SceneObject& object) {
    // Keeps to the camera that the press hit, so a drag stays with one view; a press that hit
    // nothing uses one for the object's layer.
    const Ref<Camera> camera = current->pressed.camera ? current->pressed.camera : Camera::ForLayer(object.Layer());
    return camera ? camera->ScreenToPlane(current->position, object.WorldToLocal()) : std::nullopt;
}

Vector3 UICamera::LastWorldPosition() {
    return last_world_position;
}

bool UICamera::IsPressed(const SceneObject& object) {
    return presses.Exists([&](const Shared<Press>& press) { return press->pressed.object == &object; });
}

void UICamera::CaptureDrag(const SceneObject& object) {
    // Walks a copy, since letting go calls into the scroll view, which may change the list.
    for (const Shared<Press>& press : List(presses)) {
        if (press->pressed.object != &object) continue;
        press->may_click = false;
        // Makes CurrentPointer and PointerIn speak of the finger on this object, also when the
        // caller runs in an update and not in a message.
        current = press;
        LetGoOfScrollView(*press);
    }
}

void UICamera::ForgoClick(const SceneObject& object) {
    for (const Shared<Press>& press : presses) {
        if (press->pressed.object == &object) press->may_click = false;
    }
}

Ref<SceneObject> UICamera::SelectedObject() {
    return selected;
}

// Selection is no input of the player's, so it passes the locks.
void UICamera::SetSelectedObject(const Ref<SceneObject>& object) {
    if (object == selected) return;
    if (const Ref<SceneObject> old = std::exchange(selected, object)) old->SendMessage("OnSelect", false);
    // The handler of the deselection may have selected something else, which then has its message
    // already.
    if (object && object == selected) object->SendMessage("OnSelect", true);
}

void UICamera::EndGesture() {
    if (!GestureGoesOn()) return;
    // Further calls keep the first time: held back at 5.0 and again at 6.0, the gesture is
    // released at 6.5.
    if (!holding_back) holding_back = Time::UnscaledNow();
    for (const Shared<Press>& press : presses) press->held_back = true;
}

bool UICamera::HoldsBackGesture() {
    // No timer ends the hold-back; it is cleared when someone asks after its end.
    if (holding_back && (!GestureGoesOn() || Time::UnscaledNow() - *holding_back >= kLongestHoldBack)) {
        holding_back.reset();
    }
    return holding_back.has_value();
}

// Sends no messages, so objects hear neither a release nor the end of a hover. The click number is
// left to the ClickScope that set it.
void UICamera::ForgetPointers() {
    presses.Clear();
    last_release.reset();
    holding_back.reset();
    current = MakeShared<Press>();
    long_press = {};
    hovered = nullptr;
    selected = nullptr;
    last_world_position = {};
}

}  // namespace zqd
