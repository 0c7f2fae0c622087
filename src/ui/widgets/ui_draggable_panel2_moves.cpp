// What moves the list: jumps, springs, steps and swipes.
#include <algorithm>

#include "base/checked.h"
#include "engine/toolkit/controls/springs.h"
#include "engine/toolkit/ui_panel.h"
#include "ui/widgets/ui_draggable_panel2.h"

namespace zqd {
namespace {

// Arrives in one frame, but still ends through the spring's callbacks.
constexpr float kInstantStrength = 10000;

}  // namespace

// The inverse of Forward: from a base of 50, a distance of 200 gives y = 250 in a vertical list
// and x = -150 in a horizontal one. The other axis keeps its present value.
Vector3 UIDraggablePanel2::PositionAt(float distance) const {
    Vector3 position = Object().LocalPosition();
    if (IsHorizontal()) {
        position.x = mBasePanelLocalPosition.x - distance;
    } else {
        position.y = mBasePanelLocalPosition.y + distance;
    }
    return position;
}

// Calls the base class directly, because the override here would only record the shift of a swipe
// list. It recycles nothing, so each caller follows it with UpdateCurrentPosition.
void UIDraggablePanel2::JumpTo(Vector3 position) {
    UIScrollView::MoveRelative(position - Object().LocalPosition());
}

Ref<SpringPanel> UIDraggablePanel2::SpringTo(Vector3 position, float strength) {
    return SpringPanel::Begin(&Object(), position, strength);
}

void UIDraggablePanel2::OnSpringMoved() {
    UIScrollView::OnSpringMoved();
    UpdateCurrentPosition();
}

// Unlike the scroll view's, it finishes also without a gap, and really moves a swipe list.
void UIDraggablePanel2::Restrict(bool instant, Action finished) {
    // Lifts the swipe lock in MoveRelative for this call only; otherwise the correction would be
    // added to swipe_way_ and the list would stay where it is.
    moves_freely_ = true;
    if (!RestrictWithinBounds(instant, finished)) finished();
    moves_freely_ = false;
}

// A spring still under way, such as the one that a refresh starts, would pull the list back from where it jumps to.
void UIDraggablePanel2::ForceHeadIndexMove(int index) {
    if (const Ref<SpringPanel> spring = GetComponent<SpringPanel>()) spring->SetEnabled(false);
    JumpTo(PositionAt(OffsetOf(index)));
    // Only recorded: unlike StepTo, this reports no swipe change.
    if (Swipe) mSwipeCurrentIndex = index;
    UpdateCurrentPosition();
}

void UIDraggablePanel2::UpdateHeadIndexMoveOnTop(int index, bool instant, Action finished) {
    float distance = OffsetOf(index);
    // Stops a horizontal list at its last full view: with content 1000 wide and a view of 300, an
    // entry at 900 brings it to 700.
    if (IsHorizontal() && index > 0) {
        distance = std::min(distance, std::max(scrollBounds().size.x - Panel()->BaseClipRegion().z, 0.f));
    }
    const Ref<SpringPanel> spring = SpringTo(PositionAt(distance), instant ? kInstantStrength : kSpringStrength);
    // Assigned rather than added, so a reused spring reports its end once. The caller's action
    // runs for this move only.
    spring->on_finished = Bind(this, &UIDraggablePanel2::OnPositionFinished);
    spring->on_finished_once += finished;
    if (Swipe) mSwipeCurrentIndex = index;
}

void UIDraggablePanel2::AdjustConstrainHeadIndex(int index, bool immediate, Action finished) {
    // The list goes back to its start first, since the shift below is measured from there. A move
    // that isn't immediate therefore springs from the start, not from where the list was.
    Panel()->SetClipOffset(mBasePanelOffset);
    Object().SetLocalPosition(mBasePanelLocalPosition);

    // The line, mirrored so that the first one lies at the far edge of the view.
    const Vector4 view = Panel()->FinalClipRegion();
    const float x = (IsHorizontal() ? -OffsetOf(index) : mBasePanelLocalPosition.x) + (view.x + view.z / 2);
    const float y = (IsHorizontal() ? mBasePanelLocalPosition.y : OffsetOf(index)) - (view.y + view.w / 2);
    const Vector3 shift = Panel()->CalculateConstrainOffset({x - CellWidth, y}, {x, y + CellHeight});
    const Vector3 target = PositionAt(-Forward(shift));

    if (!immediate) {
        const Ref<SpringPanel> spring = SpringTo(target, kSpringStrength);
        spring->on_finished = Bind(this, &UIDraggablePanel2::OnPositionFinished);
        spring->on_finished_once += finished;
        return;
    }
    JumpTo(target);
    DisableSpring();
    UpdateCurrentPosition();
    OnPositionFinished();
    finished();
}

void UIDraggablePanel2::UpdateHeadIndexMoveOnCenter(int index, bool instant, Action finished) {
    const Vector4 region = Panel()->BaseClipRegion();
    // For a line at 500 in a view of 300 with lines of 100, the list scrolls to 400, which leaves
    // 100 on either side. Near the ends the limits below win over the middle.
    const float centred = OffsetOf(index) - ((IsHorizontal() ? mBasePanelSize.x : mBasePanelSize.y) - LinePitch()) / 2;
    const float furthest =
        LinePitch() * static_cast<float>(Lines()) + m_BoundSpace.y - (IsHorizontal() ? region.z : region.w);
    // A list shorter than its view stays at its start.
    const Vector3 target = PositionAt(std::max(std::min(centred, furthest), -m_BoundSpace.x));
    if (Swipe) mSwipeCurrentIndex = index;

    if (!instant) {
        const Ref<SpringPanel> spring = SpringTo(target, kSpringStrength);
        spring->on_finished = Bind(this, &UIDraggablePanel2::OnPositionFinished);
        // Added before the caller's action, so that the correction comes first when the spring
        // ends.
        spring->on_finished_once += Bind(this, [this] { Restrict(true); });
        spring->on_finished_once += finished;
        return;
    }
    JumpTo(target);
    DisableSpring();
    UpdateCurrentPosition();
    OnPositionFinished();
    Restrict(true, std::move(finished));
}

void UIDraggablePanel2::ScrollMoveToNextItem() {
    // Must precede the check: a view of a single one-cell line holds one item until the spare line
    // is made, and the step would be refused.
    MakeSpareLine();
    if (mList.Count() < 2) return;
    const int index = RestrictHeadIDX() + (movement == Movement::Vertical ? maxCol() : maxRow());
    // A step is allowed while a full view still follows. With 40 cells and 3 whole lines of 4 in
    // view, index 28 passes, as 28 + 12 = 40, and 32 wraps around or does nothing.
    if (endMatrixIndex() >= index + constrainMaxRow() * constrainMaxCol()) return StepTo(index);
    if (Infinity) WrapAround(-LinePitch(), 0);
}

void UIDraggablePanel2::ScrollMoveToPrevItem() {
    MakeSpareLine();
    if (mList.Count() < 2) return;
    const int index = RestrictHeadIDX() - (movement == Movement::Vertical ? maxCol() : maxRow());
    if (index >= 0) return StepTo(index);
    // The distance is the whole content's length, so the list lands just past its last line and
    // comes back to it.
    if (Infinity) WrapAround(IsHorizontal() ? ContentBounds().size.x : ContentBounds().size.y, endMatrixIndex() - 1);
}

void UIDraggablePanel2::StepTo(int index) {
    MakeSpareLine();
    // Reports the start and records the index; OnPositionFinished reports the same index as
    // finished once the spring arrives.
    if (Swipe) OnSwipeChangeCallback(index, true, false);
    UpdateHeadIndexMoveOnTop(index, false);
}

// Jumps beyond the other end, and springs in from there.
void UIDraggablePanel2::WrapAround(float distance, int index) {
    MakeSpareLine();
    JumpTo(PositionAt(distance));
    // The items are recycled for the far end before the owner is told of the new index.
    UpdateCurrentPosition();
    if (Swipe) OnSwipeChangeCallback(index, true, false);
    Restrict(drag_effect == DragEffect::None, Bind(this, &UIDraggablePanel2::OnPositionFinished));
}

void UIDraggablePanel2::OnPositionFinished() {
    if (Swipe) OnSwipeChangeCallback(mSwipeCurrentIndex, false, true);
}

void UIDraggablePanel2::OnSwipeChangeCallback(int index, bool begin, bool finished) {
    if (begin) mSwipeCurrentIndex = index;
    mSwipeChangeIndexCallback(index, begin, finished);
}

void UIDraggablePanel2::OnSwipeStarted() {
    swipe_way_ = {};
}

void UIDraggablePanel2::OnSwipeFinished() {
    // Dragging up or to the left is negative and moves on. With a threshold of 10, a drag up by 25
    // gives -25 and flips to the next line, while one of exactly 10 does nothing.
    const float way = movement == Movement::Vertical ? -swipe_way_.y : swipe_way_.x;
    if (way < -SwipeDragAmount) ScrollMoveToNextItem();
    if (way > SwipeDragAmount) ScrollMoveToPrevItem();
}

void UIDraggablePanel2::MoveRelative(Vector3 shift) {
    // The finger's shifts are only summed up; OnSwipeFinished decides from the total.
    if (Swipe && !moves_freely_) {
        swipe_way_ += shift;
        return;
    }
    UIScrollView::MoveRelative(shift);
    UpdateCurrentPosition();
}

void UIDraggablePanel2::Scroll(float notches) {
    if (!Swipe) UIScrollView::Scroll(notches);
}

void UIDraggablePanel2::SetDragAmount(float x, float y, bool update_scrollbars) {
    const bool snaps = Swipe && mIsRunRefresh;
    if (snaps) {
        MakeSpareLine();
        float& amount = IsHorizontal() ? x : y;
        // One step per cell: 11 cells give 0.1, so an amount of 0.34 snaps to index 3 and 0.3. An
        // empty list gives 1 / -1, clamped to 0, and its amount stays as it came.
        const float unit = Clamp01(1 / static_cast<float>(endMatrixIndex() - 1));
        const int index = RoundToInt(Ratio(amount, unit));
        if (unit > 0) amount = unit * static_cast<float>(index);
        // Compared before the list moves, so small drags within the current step report nothing.
        if (index != RestrictHeadIDX()) OnSwipeChangeCallback(index, true, false);
    }
    // After snapping, the scrollbars are updated as well, or they would stay at the amount that
    // was asked for.
    UIScrollView::SetDragAmount(x, y, update_scrollbars || snaps);
    UpdateCurrentPosition();
}

}  // namespace zqd
