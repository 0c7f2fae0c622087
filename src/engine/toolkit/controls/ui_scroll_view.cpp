/*
 * Scrolls by moving the panel's object and shifting its clip region the opposite way, so the
 * window stays still while the content passes. A press lets Drag move the content, OnLateUpdate
 * turns the dragged way into momentum, and the release starts a glide that ends at rest or in a
 * spring. Constraint computes the correction at the edges for all of these from cached bounds,
 * which must be invalidated when the content changes.
 */
#include "engine/toolkit/controls/ui_scroll_view.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "base/checked.h"
#include "engine/scene/describe.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/time.h"
#include "engine/toolkit/controls/click_area.h"
#include "engine/toolkit/controls/springs.h"
#include "engine/toolkit/controls/ui_camera.h"
#include "engine/toolkit/controls/ui_progress_bar.h"
#include "engine/toolkit/ui_geometry.h"
#include "engine/toolkit/ui_panel.h"

namespace zqd {
namespace {

// Spring strengths: how fast a glide dies away inside and beyond the content, and how fast the
// measured speed follows the finger.
constexpr float kFriction = 4;
constexpr float kOverrunFriction = 30;
constexpr float kSpeedTracking = 30;
// In units a second.
constexpr float kRestingSpeed = 12;

// Along one axis: the shift that leaves no gap, or that puts smaller content at its share of the room.
float ConstraintOn(float content_min, float content_max, float view_min, float view_max, float share) {
    // Content from 0 to 50 in a view from 0 to 200 leaves a room of 150; a share of 0.5 shifts it
    // by 75.
    const float room = (view_max - view_min) - (content_max - content_min);
    if (room > 0) return view_min + room * share - content_min;
    // Content at least as large as the view can leave a gap on one side only, so at most one term
    // counts: from -300 to 100 in a view from 0 to 200, the shift is 100.
    return std::min(view_min - content_min, 0.f) + std::max(view_max - content_max, 0.f);
}

void ShowOn(const Ref<UIScrollBar>& bar, float amount, float view, float content) {
    if (!bar) return;
    // Without notice, as `change` would come back through OnScrollBar and scroll the view again.
    bar->SetValue(amount, false);
    bar->SetBarSize(std::max(Ratio(view, content), 0.08f));
    if (const Ref<UIRect> rect = bar->GetComponent<UIRect>()) rect->SetAlpha(content > view + 1 ? 1 : 0);
}

std::vector<Ref<UIScrollView>>& ViewsWaitingForBars() {
    static std::vector<Ref<UIScrollView>> views;
    return views;
}

// After the late updates, in which the grids and tables that a change left stale arrange their children, and before
// the widgets bring their meshes up to date.
const FrameHook kWaitingBarsHook(FramePhase::Layout, &UIScrollView::UpdateWaitingScrollbars);

}  // namespace

ZQD_DESCRIBE(UIScrollView) {
    ZQD_FIELDS(movement, drag_effect, content_pivot, restrict_within_panel, disable_drag_if_fits, touch_anywhere,
               wheel_step);
    ZQD_OPTIONAL_FIELDS(horizontal_bar, vertical_bar, on_drag_started, on_drag_finished, on_stopped_moving);
}

ZQD_DESCRIBE(UIDragScrollView) {
    ZQD_OPTIONAL_FIELDS(scroll_view);
}

Ref<UIScrollView> UIScrollView::MovedBy(const SceneObject& object) {
    const Ref<UIDragScrollView> forwarder = object.GetComponent<UIDragScrollView>();
    // A disabled forwarder blocks the drag altogether, even if there is a view above; an enabled
    // one without a target falls back to that view.
    if (forwarder && !forwarder->Enabled()) return nullptr;
    const Ref<UIScrollView> view =
        forwarder && forwarder->scroll_view ? forwarder->scroll_view : object.GetComponentInParent<UIScrollView>();
    return view && view->IsActiveAndEnabled() ? view : nullptr;
}

void UIScrollView::OnCreated() {
    if (touch_anywhere) Object().GetOrAddComponent<ClickArea>();
    for (const Ref<UIScrollBar>& bar : {horizontal_bar, vertical_bar}) {
        if (bar) bar->change.AddUnique(Bind(this, [this](float) { OnScrollBar(); }));
    }
}

// Drops a drag without on_drag_finished. bars_waiting_ stays, because the view may still be in the
// waiting list.
void UIScrollView::OnDisabled() {
    momentum_ = {};
    pressed_ = dragging_ = gliding_ = false;
}

Ref<UIPanel> UIScrollView::Panel() const {
    return GetComponent<UIPanel>();
}

Rect UIScrollView::View() const {
    const Rect region = Panel()->LocalRect();
    return Rect::FromCenter(region.Center(), region.Size() - Panel()->ClipSoftness() * 2);
}

Vector2 UIScrollView::PivotShare() const {
    // Reads the pivot's number as three rows of three: 5 is column 2, row 1 and gives (1, 0.5).
    // The y share counts from the top, which is why Constraint turns it round for the upward axis.
    return Vector2(ToNumber(content_pivot) % 3, ToNumber(content_pivot) / 3) / 2;
}

Bounds UIScrollView::CalculateBounds() {
    return RelativeWidgetBounds(Object());
}

const Bounds& UIScrollView::ContentBounds() {
    // Moving the content keeps the cache valid, as the bounds are relative to the object that
    // moves. The returned reference lasts only until the next InvalidateBounds.
    if (!bounds_) bounds_ = CalculateBounds();
    return *bounds_;
}

bool UIScrollView::ShouldMove() {
    const Vector2 excess = ContentBounds().size.XY() - View().Size();
    return (CanMoveHorizontally() && excess.x > 1) || (CanMoveVertically() && excess.y > 1);
}

Vector3 UIScrollView::OnMovingAxes(Vector3 shift) const {
    return {CanMoveHorizontally() ? shift.x : 0, CanMoveVertically() ? shift.y : 0, 0};
}

Vector3 UIScrollView::Constraint(Vector3 planned) {
    const Vector3 min = ContentBounds().Min() + planned;
    const Vector3 max = ContentBounds().Max() + planned;
    const Rect view = View();
    return OnMovingAxes({ConstraintOn(min.x, max.x, view.x, view.XMax(), PivotShare().x),
                         ConstraintOn(min.y, max.y, view.y, view.YMax(), 1 - PivotShare().y), 0});
}

void UIScrollView::Shift(Vector3 shift) {
    Object().SetLocalPosition(Object().LocalPosition() + shift);
    // The opposite offset keeps the window in place on the screen; without it the window would
    // travel with the content.
    Panel()->SetClipOffset(Panel()->ClipOffset() - shift.XY());
}

void UIScrollView::MoveRelative(Vector3 shift) {
    Shift(shift);
    UpdateScrollbars(false);
}

void UIScrollView::SetDragAmount(float x, float y, bool update_scrollbars) {
    DisableSpring();
    momentum_ = {};
    const Bounds content = ContentBounds();
    const Rect view = View();
    // Content from 0 to 1000 in a view from 0 to 200 has a way of 800 to the left: an x of 0.25
    // shifts it by -200. The y pair is swapped so that 0 means the top.
    Shift(OnMovingAxes({Lerp(view.x - content.Min().x, view.XMax() - content.Max().x, x),
                        Lerp(view.YMax() - content.Max().y, view.y - content.Min().y, y), 0}));
    // Smaller content has no way to share out; this puts it at its pivot. It must follow the first
    // shift, since it measures from the new position.
    Shift(Constraint());
    if (update_scrollbars) UpdateScrollbars(false);
}

Vector2 UIScrollView::DragAmount() {
    const Bounds content = ContentBounds();
    const Rect view = View();
    return {Clamp01(Ratio(view.x - content.Min().x, content.size.x - view.width)),
            Clamp01(Ratio(content.Max().y - view.YMax(), content.size.y - view.height))};
}

void UIScrollView::ResetPosition() {
    InvalidateBounds();
    SetDragAmount(PivotShare().x, PivotShare().y, true);
}

bool UIScrollView::RestrictWithinBounds(bool instant, Action finished) {
    // During a press or glide the bounds measured at the press stay in use.
    if (!pressed_ && !gliding_) InvalidateBounds();
    const Vector3 shift = Constraint();
    if (shift.SqrMagnitude() < 0.1f) return false;
    momentum_ = {};
    if (instant || drag_effect != DragEffect::MomentumAndSpring) {
        MoveRelative(shift);
        finished();
    } else {
        SpringPanel::Begin(&Object(), Object().LocalPosition() + shift, kSpringStrength)->on_finished = finished;
    }
    return true;
}

void UIScrollView::CenterOn(const SceneObject& child, bool instant) {
    InvalidateBounds();
    DisableSpring();
    momentum_ = {};
    Vector3 shift = OnMovingAxes(Vector3(View().Center()) - RelativeWidgetBounds(Object(), child).center);
    // Corrects the target in advance, so the spring does not overshoot and return. With content
    // from 0 to 1000, a view from 0 to 200 and a child centred at 50, the wish is 50, the
    // correction -50, and nothing moves.
    if (restrict_within_panel) shift += Constraint(shift);
    if (instant) return MoveRelative(shift);
    SpringPanel::Begin(&Object(), Object().LocalPosition() + shift, kSpringStrength);
}

void UIScrollView::UpdateScrollbars(bool recalculate_bounds) {
    if (recalculate_bounds) InvalidateBounds();
    if (!horizontal_bar && !vertical_bar) return;
    ShowOn(horizontal_bar, DragAmount().x, View().width, ContentBounds().size.x);
    ShowOn(vertical_bar, DragAmount().y, View().height, ContentBounds().size.y);
}

void UIScrollView::UpdateScrollbarsLater() {
    InvalidateBounds();
    // The flag keeps a view from entering the list twice. The bounds are dropped even for a view
    // without bars.
    if ((!horizontal_bar && !vertical_bar) || std::exchange(bars_waiting_, true)) return;
    ViewsWaitingForBars().push_back(this);
}

void UIScrollView::UpdateWaitingScrollbars() {
    // The list is emptied before the loop, so a view that asks again during an update joins the
    // next run and does not disturb this one.
    for (const Ref<UIScrollView>& view : std::exchange(ViewsWaitingForBars(), {})) {
        if (!view || view->IsDestroying()) continue;
        view->bars_waiting_ = false;
        view->UpdateScrollbars();
    }
}

void UIScrollView::OnScrollBar() {
    SetDragAmount(horizontal_bar ? horizontal_bar->GetValue() : 0, vertical_bar ? vertical_bar->GetValue() : 0, false);
}

void UIScrollView::DisableSpring() {
    SpringPanel::Stop(Object());
}

void UIScrollView::HandlePress(bool pressed, bool stop_moving) {
    if (pressed) {
        InvalidateBounds();
        // A refused press leaves pressed_ false, so the drags and the release that follow do
        // nothing.
        pressed_ = !disable_drag_if_fits || ShouldMove();
        if (!pressed_) return;
        // Measured in the parent's units, because the object itself moves under the finger.
        finger_ = UICamera::PointerIn(*Object().Parent()).value_or(Vector2());
        if (!stop_moving) return;
        momentum_ = {};
        DisableSpring();
        return;
    }
    if (!std::exchange(pressed_, false)) return;
    const Ref<SpringPanel> spring = GetComponent<SpringPanel>();
    // A spring that is still running at the release keeps control, and no glide begins.
    gliding_ = !spring || !spring->Enabled();
    if (drag_effect == DragEffect::None) momentum_ = {};
    // Only a press that dragged reports an end, so each on_drag_finished follows an
    // on_drag_started.
    if (std::exchange(dragging_, false)) on_drag_finished();
}

void UIScrollView::Drag() {
    const std::optional<Vector2> finger = UICamera::PointerIn(*Object().Parent());
    if (!pressed_ || !finger) return;
    if (!std::exchange(dragging_, true)) on_drag_started();

    Vector3 shift = OnMovingAxes(Vector3(*finger - std::exchange(finger_, *finger)));
    // Without the spring effect the content stops dead at its edge; with it, the content follows
    // at half the finger's way once it is more than a unit beyond.
    if (restrict_within_panel && drag_effect != DragEffect::MomentumAndSpring) {
        shift += Constraint(shift);
    } else if (restrict_within_panel && Constraint().SqrMagnitude() > 1) {
        shift *= 0.5f;
    }
    dragged_ += shift;
    MoveRelative(shift);
}

void UIScrollView::Scroll(float notches) {
    InvalidateBounds();
    if (pressed_ || !ShouldMove()) return;
    // Notches that come in quick succession add up.
    const Ref<SpringPanel> spring = GetComponent<SpringPanel>();
    // Adds what the running spring has yet to cover: with 70 units left, a new notch of 120 makes
    // 190.
    const Vector3 pending = spring && spring->Enabled() ? spring->target - Object().LocalPosition() : Vector3();
    const float way = notches * wheel_step;
    Vector3 shift = pending + (movement == Movement::Horizontal ? Vector3(way, 0, 0) : Vector3(0, -way, 0));
    if (restrict_within_panel) shift += Constraint(shift);
    momentum_ = {};
    SpringPanel::Begin(&Object(), Object().LocalPosition() + shift, 2 * kSpringStrength);
}

void UIScrollView::OnLateUpdate() {
    const float delta = Time::UnscaledDelta();
    if (delta <= 0) return;
    // 10 units dragged in 0.02 seconds are a speed of 500, which the momentum approaches
    // gradually, so one uneven frame does not decide the throw. A finger held still lets it die
    // away. The early return above keeps this division from a zero delta.
    if (pressed_) momentum_ = Lerp(momentum_, dragged_ / delta, SpringFactor(kSpeedTracking, delta));
    dragged_ = {};
    if (gliding_ && !pressed_) Glide(delta);
}

void UIScrollView::Glide(float delta) {
    // Whoever started a spring on the release has taken over.
    if (const Ref<SpringPanel> spring = GetComponent<SpringPanel>(); spring && spring->Enabled()) {
        momentum_ = {};
        gliding_ = false;
        return;
    }

    const bool overrun = restrict_within_panel && Constraint().SqrMagnitude() > 1;
    momentum_ *= 1 - SpringFactor(overrun ? kOverrunFriction : kFriction, delta);
    Vector3 shift = momentum_ * delta;
    if (restrict_within_panel && drag_effect != DragEffect::MomentumAndSpring) shift += Constraint(shift);
    // Compares ways, not speeds: below 12 units a second the glide is over.
    if (shift.Magnitude() > kRestingSpeed * delta) return MoveRelative(shift);

    momentum_ = {};
    const Action stopped = Bind(this, [this] { on_stopped_moving(); });
    // gliding_ must still be set here, or RestrictWithinBounds would measure the content again. If
    // it closes a gap, `stopped` runs at the end of that; otherwise it runs below.
    const bool springs_back = restrict_within_panel && RestrictWithinBounds(false, stopped);
    gliding_ = false;
    if (!springs_back) stopped();
}

}  // namespace zqd
