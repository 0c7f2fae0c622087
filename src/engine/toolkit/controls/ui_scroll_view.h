#pragma once

#include <optional>

#include "base/event.h"
#include "engine/math/bounds.h"
#include "engine/toolkit/ui_widget.h"

namespace zqd {

class UIScrollBar;

// Scrolls the content of the clipping panel on its object: by drag with momentum, by the wheel and
// by scroll bars. Content that is smaller than the view rests at `content_pivot`.
class UIScrollView : public Component {
    ZQD_COMPONENT(UIScrollView, Component);

public:
    ZQD_NESTED_ENUM(Movement, uint8_t, Horizontal, Vertical, Unrestricted);
    ZQD_NESTED_ENUM(DragEffect, uint8_t, None, Momentum, MomentumAndSpring);

    static constexpr float kSpringStrength = 8;

    // The view that a drag on the object moves: the one that it forwards to, or else the nearest above.
    static Ref<UIScrollView> MovedBy(const SceneObject& object);

    Ref<UIPanel> Panel() const;
    bool CanMoveHorizontally() const { return movement != Movement::Vertical; }
    bool CanMoveVertically() const { return movement != Movement::Horizontal; }
    // Whether the content is larger than the view on an axis that moves.
    bool ShouldMove();
    bool IsDragging() const { return dragging_; }
    // In units a second.
    Vector3 CurrentMomentum() const { return momentum_; }

    // In the panel's units; kept until it is invalidated, which every press does.
    const Bounds& ContentBounds();
    void InvalidateBounds() { bounds_.reset(); }

    virtual void MoveRelative(Vector3 shift);
    // Scrolls to shares of the way: 0 is the left and the top.
    virtual void SetDragAmount(float x, float y, bool update_scrollbars);
    Vector2 DragAmount();
    // Measures the content anew and shows its pivot.
    void ResetPosition();
    // Closes a gap beside the content. Returns whether there was one; only then `finished` runs.
    bool RestrictWithinBounds(bool instant, Action finished = {});
    // Springs until the object is in the middle, as far as the content allows.
    void CenterOn(const SceneObject& child, bool instant = false);
    void UpdateScrollbars(bool recalculate_bounds = true);
    // The same once the frame's arrangements are done, so that a view whose grids and tables arrange their children
    // one after the other measures its content once.
    void UpdateScrollbarsLater();
    static void UpdateWaitingScrollbars();
    void DisableSpring();

    // What the UI camera and the spring call.
    virtual void Press(bool pressed) { HandlePress(pressed, true); }
    void Drag();
    virtual void Scroll(float notches);
    virtual void OnSpringMoved() { UpdateScrollbars(false); }

    Movement movement = Movement::Vertical;
    DragEffect drag_effect = DragEffect::MomentumAndSpring;
    UIWidget::Pivot content_pivot = UIWidget::Pivot::TopLeft;
    bool restrict_within_panel = true;
    bool disable_drag_if_fits = true;
    // Whether a drag may also begin between the items.
    bool touch_anywhere = true;
    // Units to a notch of the wheel.
    float wheel_step = 120;
    // Each is hidden while the content fits.
    Ref<UIScrollBar> horizontal_bar;
    Ref<UIScrollBar> vertical_bar;
    Event<> on_drag_started;
    Event<> on_drag_finished;
    Event<> on_stopped_moving;

protected:
    virtual Bounds CalculateBounds();
    void HandlePress(bool pressed, bool stop_moving);

    void OnCreated() override;
    void OnStart() override { UpdateScrollbarsLater(); }
    void OnDisabled() override;

private:
    void OnLateUpdate() override;
    void OnScrollBar();
    void Shift(Vector3 shift);
    void Glide(float delta);
    Vector3 OnMovingAxes(Vector3 shift) const;
    // The panel's region inside its soft edges.
    Rect View() const;
    Vector2 PivotShare() const;
    // The shift that closes any gap, were the content first moved by `planned`.
    Vector3 Constraint(Vector3 planned = {});

    std::optional<Bounds> bounds_;
    Vector3 momentum_;
    // Where the finger was in the parent's units, and how far it has dragged in this frame.
    Vector2 finger_;
    Vector3 dragged_;
    bool bars_waiting_ = false;
    bool pressed_ = false;
    bool dragging_ = false;
    bool gliding_ = false;
};

// Has drags on its object move a scroll view that is not above it.
class UIDragScrollView : public Component {
    ZQD_COMPONENT(UIDragScrollView, Component);

public:
    Ref<UIScrollView> scroll_view;
};

}  // namespace zqd
