/*
 * Places the children in `m_ChildOrderArray` one after another along one axis, using their
 * measured sizes, the margins and a space between them. All placing happens in `UpdateArrange`,
 * which takes the first edge from `StartPoint` and the sign of travel from `Heading`.
 * `SetActiveByCount` and `SetActiveAndArrange` end in it, while `OnStart` and the size event
 * repeat it with the `activeOnly` it was last given. Positions are measured from the middle of the
 * area, with x growing to the right and y upwards.
 */
#include "ui/widgets/ui_arrange.h"

#include "base/checked.h"
#include "engine/scene/describe.h"
#include "engine/toolkit/ui_geometry.h"
#include "engine/toolkit/ui_root.h"
#include "engine/toolkit/ui_widget.h"
#include "engine/window/screen.h"

namespace zqd {

ZQD_DESCRIBE(UIArrange) {
    ZQD_FIELDS(m_ArrangeType, m_ArrangeDirection, m_LeftRightMargin, m_TopBottomMargin, m_BoundAllChildWidget,
               m_IncludeSpaceBeginEnd, m_CenterByChildCountOne, m_Orderly, m_OrderlySpace, m_OrderlyWithRelationSize,
               m_LockX, m_LockY);
    ZQD_OPTIONAL_FIELDS(m_RelativeWidget, m_ChildOrderArray);
}

void UIArrange::OnCreated() {
    if (!m_RelativeWidget) m_RelativeWidget = GetComponent<UIWidget>();
    (m_RelativeWidget ? m_RelativeWidget->SizeChanged() : UIRoot::ScreenResized()) +=
        Bind(this, &UIArrange::ScreenSizeChanged);
}

void UIArrange::OnStart() {
    UpdateArrange(mArrangeActiveOnly);
    mStarted = true;
}

void UIArrange::ScreenSizeChanged() {
    // A size event that comes before `OnStart` can be dropped, because `OnStart` arranges anyway.
    if (mStarted) UpdateArrange(mArrangeActiveOnly);
}

// `child` must not be null. It loses the offset and the scale it had before.
void UIArrange::AddChild(const Ref<SceneObject>& child) {
    child->SetParent(&Object());
    child->SetLocalPosition({});
    child->SetLocalScale({1, 1, 1});
    m_ChildOrderArray.Add(child);
}

void UIArrange::RemoveChild(int index) {
    // Only the entry goes: the object keeps its parent and its active state.
    if (m_ChildOrderArray.HasIndex(index)) m_ChildOrderArray.RemoveAt(index);
}

void UIArrange::SetActiveIndex(int index, bool active) {
    if (const Ref<SceneObject> child = GetChildObject(index)) child->SetActive(active);
}

void UIArrange::SetActiveByCount(int count, bool activeOnly) {
    // A `count` of 0 switches every child off; one above `GetCount()` switches them all on.
    for (int i = 0; i < GetCount(); ++i) SetActiveIndex(i, i < count);
    UpdateArrange(activeOnly);
}

void UIArrange::SetActiveAndArrange(const List<int>& indexes) {
    for (int i = 0; i < GetCount(); ++i) SetActiveIndex(i, indexes.Contains(i));
    UpdateArrange(true);
}

int UIArrange::Width() const {
    const float margins = m_LeftRightMargin.x + m_LeftRightMargin.y;
    return ToInt((m_RelativeWidget ? m_RelativeWidget->Width() : Screen::Width()) - margins);
}

int UIArrange::Height() const {
    const float margins = m_TopBottomMargin.x + m_TopBottomMargin.y;
    return ToInt((m_RelativeWidget ? m_RelativeWidget->Height() : Screen::Height()) - margins);
}

Vector2 UIArrange::SizeOf(const SceneObject& child) const {
    if (m_BoundAllChildWidget) return RelativeWidgetBounds(child).size.XY();
    const Ref<UIWidget> widget = child.GetComponent<UIWidget>();
    // A child without a widget measures zero, so it takes up no more than its space.
    return widget ? widget->Size() : Vector2();
}

float UIArrange::Heading() const {
    using enum ArrangeDirection;
    const ArrangeDirection direction = m_ArrangeDirection;
    if (m_ArrangeType == ArrangeType::Horizontal) {
        return direction == Left2Right || direction == Center ? 1 : direction == Right2Left ? -1 : 0;
    }
    // Going down is negative because y points up. Center runs like Top2Bottom here, and like
    // Left2Right in a row.
    return direction == Top2Bottom || direction == Center ? -1 : direction == Bottom2Top ? 1 : 0;
}

Vector2 UIArrange::StartPoint(Vector2 area, Vector2 space, bool alone) const {
    using enum ArrangeDirection;
    const ArrangeDirection direction = m_ArrangeDirection;
    // Half the area is the way from the middle to an edge. With an area of 400 and a left margin
    // of 10, a row starts at 10 - 200 = -190; a space of 30 at the ends moves that to 10 - 185 =
    // -175, half a space further in.
    const Vector2 reach = (area - (m_IncludeSpaceBeginEnd ? space : Vector2())) / 2;
    Vector2 start;
    if (direction == Left2Right || direction == Center) start.x = m_LeftRightMargin.x - reach.x;
    if (direction == Right2Left) start.x = reach.x - m_LeftRightMargin.y;
    if (direction == Top2Bottom || direction == Center) start.y = reach.y - m_TopBottomMargin.x;
    if (direction == Bottom2Top) start.y = m_TopBottomMargin.y - reach.y;
    return (alone ? Vector2() : start) + (m_RelativeWidget ? m_RelativeWidget->LocalRect().Center() : Vector2());
}

void UIArrange::UpdateArrange(bool activeOnly) {
    // Stored before the early return, so a call that finds nothing to place still sets the mode
    // for later size changes.
    mArrangeActiveOnly = activeOnly;
    // Empty entries are skipped. With `activeOnly`, an inactive parent rules out every child, and
    // nothing moves.
    const List<Ref<SceneObject>> children = m_ChildOrderArray.FindAll(
        [&](const Ref<SceneObject>& child) { return child && (!activeOnly || child->ActiveInHierarchy()); });
    if (m_ArrangeType == ArrangeType::None || children.IsEmpty()) return;

    const Vector2 area = m_RelativeWidget ? m_RelativeWidget->Size() : UIRoot::ViewSize();
    Vector2 sum;
    for (const Ref<SceneObject>& child : children) sum += SizeOf(*child);
    const Vector2 margins{m_LeftRightMargin.x + m_LeftRightMargin.y, m_TopBottomMargin.x + m_TopBottomMargin.y};
    const auto gaps = static_cast<float>(children.Count() - (m_IncludeSpaceBeginEnd ? 0 : 1));
    // Three children of 100 in an area of 400 with margins of 10 leave 80, so 40 for each of two
    // gaps. A single child without end spaces would divide by zero, hence the check. Children too
    // large for the area give a negative space and overlap.
    const Vector2 spread = children.Count() > 1 ? (area - sum - margins) / gaps : Vector2();

    const bool horizontal = m_ArrangeType == ArrangeType::Horizontal;
    const auto along = [&](auto&& vector) -> auto& { return horizontal ? vector.x : vector.y; };
    const bool alone = children.Count() == 1 && m_CenterByChildCountOne;
    const Vector2 start = StartPoint(area, spread, alone);
    if (alone) {
        Vector3 position = children.First()->LocalPosition();
        // Only the axis of the arrangement is centred; the child keeps its other coordinates,
        // whatever the locks say.
        along(position) = along(start);
        return children.First()->SetLocalPosition(position);
    }

    // The fit compares the bare sizes with the area, without spaces or margins. When it fails, the
    // even spread takes over.
    const bool packed = m_Orderly && (!m_OrderlyWithRelationSize || along(sum) < along(area));
    const float space = packed ? m_OrderlySpace : along(spread);
    const float heading = Heading();
    const float begin = along(start);
    const float end = begin + heading * (along(sum) + space * static_cast<float>(children.Count()));
    float shift = 0;
    if (m_Orderly && m_ArrangeDirection == ArrangeDirection::Center) {
        // A column moves by half of what it covers, not by half of what it leaves free.
        const float covered = horizontal ? end - begin : std::abs(begin) + std::abs(end);
        if (covered < along(area)) shift = horizontal ? (area.x - covered) / 2 : -covered / 2;
    }

    float cursor = begin + shift;
    for (const Ref<SceneObject>& child : children) {
        const Vector3 old = child->LocalPosition();
        const Vector2 size = SizeOf(*child);
        // A lock matters across the axis, where an unlocked child goes to 0. Along the axis the
        // next line overwrites it, unless the heading is 0.
        Vector3 position{m_LockX ? old.x : 0, m_LockY ? old.y : 0, old.z};
        // The cursor stands at the child's near edge and the position is its middle: from -190, a
        // child of 100 lands at -140, and with a space of 40 the next edge is -50.
        if (heading != 0) along(position) = cursor + heading * along(size) / 2;
        cursor += heading * (along(size) + space);
        child->SetLocalPosition(position);
    }
}

}  // namespace zqd
