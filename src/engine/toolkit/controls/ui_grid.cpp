/*
 * Places the children of an object in a grid of equal cells, or in a table whose columns and rows
 * fit their contents. RepositionLater only marks the layout stale and wakes the late update, so
 * many changes in a frame cost one pass. Reposition then picks and sorts the children, has the
 * subclass arrange them, and afterwards informs whatever depends on their places.
 */
#include "engine/toolkit/controls/ui_grid.h"

#include <algorithm>
#include <numeric>

#include "engine/scene/describe.h"
#include "engine/scene/update_rest.h"
#include "engine/templates/layout_box.h"
#include "engine/toolkit/controls/ui_scroll_view.h"
#include "engine/toolkit/ui_geometry.h"

namespace zqd {

ZQD_DESCRIBE(UIChildArranger) {
    ZQD_FIELDS(sorting, hide_inactive, automatic, origin, on_reposition);
    ZQD_COPIED_FIELDS(compare);
    ZQD_HANDLERS(Reposition);
}
ZQD_DESCRIBE(UIGrid) {
    ZQD_FIELDS(arrangement, max_per_line, cell);
}
ZQD_DESCRIBE(UITable) {
    ZQD_FIELDS(columns, direction, spacing, cell_alignment);
}

Vector2 UIChildArranger::ShareOf(UIWidget::Pivot pivot) {
    // Pivots count row by row, three to a row: number 5 is column 2 of row 1 and gives (1, 0.5).
    return Vector2(ToNumber(pivot) % 3, ToNumber(pivot) / 3) / 2;
}

List<Ref<SceneObject>> UIChildArranger::GetChildList() const {
    List<Ref<SceneObject>> children = Object().Children().FindAll([&](const Ref<SceneObject>& child) {
        return !child->IsDestroying() && (child->ActiveSelf() || !hide_inactive);
    });
    if (sorting == Sorting::Alphabetic) {
        children.Sort([](const Ref<SceneObject>& a, const Ref<SceneObject>& b) { return a->Name() < b->Name(); });
    }
    if (sorting == Sorting::Custom) children.SortBy(compare);
    return children;
}

void UIChildArranger::Reposition() {
    // Cleared first, so that a RepositionLater called during this pass is kept for another late
    // update.
    stale_ = false;
    // Arrange needs at least one child, as it divides by the number per line.
    if (const List<Ref<SceneObject>> children = GetChildList(); !children.IsEmpty()) Arrange(children);
    // A box without a rectangle of its own measures what it holds.
    LayoutBox* box = Object().RawComponent<LayoutBox>();
    if (box && !box->HasOwnRect()) box->OnSizeChanged();
    if (const Ref<UIScrollView> view = GetComponentInParent<UIScrollView>()) view->UpdateScrollbarsLater();
    on_reposition();
}

void UIChildArranger::RepositionLater() {
    stale_ = true;
    SetLateUpdatesResting(*this, false);
}

void UIChildArranger::OnChildrenChanged() {
    if (automatic) RepositionLater();
}

void UIChildArranger::OnLateUpdate() {
    if (stale_) Reposition();
    SetLateUpdatesResting(*this, !stale_);
}

void UIGrid::Arrange(const List<Ref<SceneObject>>& children) {
    const int per_line = max_per_line > 0 ? std::min(max_per_line, children.Count()) : children.Count();
    const auto place = [&](int along, int line) {
        return arrangement == Arrangement::Horizontal ? Vector2(along, line) : Vector2(line, along);
    };
    const Vector2 zero = Scale(place(per_line - 1, (children.Count() - 1) / per_line), ShareOf(origin));
    for (int i = 0; i < children.Count(); ++i) {
        const Vector2 at = Scale(place(i % per_line, i / per_line) - zero, cell);
        children[i]->SetLocalPosition({at.x, -at.y, children[i]->LocalPosition().z});
    }
}

void UITable::Arrange(const List<Ref<SceneObject>>& children) {
    const int per_row = columns > 0 ? std::min(columns, children.Count()) : children.Count();
    const int rows = (children.Count() - 1) / per_row + 1;
    // When not filling downwards, the first children get the bottom row: of 3 rows, child 0 is in
    // row 2.
    const auto row_of = [&](int i) { return direction == Direction::Down ? i / per_row : rows - 1 - i / per_row; };

    // First the sizes of the columns and rows, one place late; then, summed up, their edges.
    List<float> lefts = List<float>::Filled(per_row + 1);
    List<float> tops = List<float>::Filled(rows + 1);
    List<Bounds> bounds;
    for (int i = 0; i < children.Count(); ++i) {
        const Inactive inactive = hide_inactive ? Inactive::Skip : Inactive::Include;
        const Vector3 size = bounds.Add(RelativeWidgetBounds(Object(), *children[i], inactive)).size;
        lefts[i % per_row + 1] = std::max(lefts[i % per_row + 1], size.x + 2 * spacing.x);
        tops[row_of(i) + 1] = std::max(tops[row_of(i) + 1], size.y + 2 * spacing.y);
    }
    // Widths of 50 and 30, stored as 0, 50, 30, become the edges 0, 50, 80, so column 1 spans 50
    // to 80.
    std::partial_sum(lefts.begin(), lefts.end(), lefts.begin());
    std::partial_sum(tops.begin(), tops.end(), tops.begin());

    const Vector2 zero = Scale({lefts.Last(), tops.Last()}, ShareOf(origin));
    for (int i = 0; i < children.Count(); ++i) {
        const Vector2 start = Vector2(lefts[i % per_row], tops[row_of(i)]) + spacing;
        const Vector2 end = Vector2(lefts[i % per_row + 1], tops[row_of(i) + 1]) - spacing;
        // Shares out the room left in the cell: a child 30 wide in 50 starts 10 further in when
        // centred.
        const Vector2 corner = start + Scale(end - start - bounds[i].size.XY(), ShareOf(cell_alignment)) - zero;
        // Moves the measured top left corner, not the child's own position, so it works wherever
        // the contents lie around that position. Rows grow downwards, hence the negative y.
        const Vector3 shift(corner.x - bounds[i].Min().x, -corner.y - bounds[i].Max().y, 0);
        children[i]->SetLocalPosition(children[i]->LocalPosition() + shift);
    }
}

}  // namespace zqd
