// The list's grid, and the life and recycling of its items.
#include "ui/widgets/ui_draggable_panel2.h"

#include <algorithm>

#include "base/checked.h"
#include "engine/scene/describe.h"
#include "engine/templates/layout_box.h"
#include "engine/toolkit/controls/springs.h"
#include "engine/toolkit/panel_geometry.h"
#include "engine/toolkit/ui_panel.h"

namespace zqd {

ZQD_DESCRIBE(UIDraggablePanel2) {
    ZQD_FIELDS(NOT_USE_ITEM_POSITION, Arrangement, CellWidth, CellHeight, LineCount, AddDragScrollView, TemplatePrefab,
               Swipe, SwipeDragAmount, Infinity, m_BoundSpace, CenterShortLine, SpareLineWhenMoved);
}

// Rounds up, so a partly visible cell counts: a view 250 wide over cells of 100 gives 3, where
// constrainMaxCol gives 2. Across the scroll direction the answer is the cells of a line, whatever
// the view's size.
int UIDraggablePanel2::maxCol() const {
    return IsHorizontal() ? CeilToInt(Ratio(Panel()->BaseClipRegion().z, CellWidth)) : CellsPerLine();
}

int UIDraggablePanel2::maxRow() const {
    return IsHorizontal() ? CellsPerLine() : CeilToInt(Ratio(Panel()->BaseClipRegion().w, CellHeight));
}

int UIDraggablePanel2::constrainMaxCol() const {
    return IsHorizontal() ? ToInt(Ratio(Panel()->BaseClipRegion().z, CellWidth)) : CellsPerLine();
}

int UIDraggablePanel2::constrainMaxRow() const {
    return IsHorizontal() ? CellsPerLine() : ToInt(Ratio(Panel()->BaseClipRegion().w, CellHeight));
}

// A short last line counts as a whole one: 10 entries at 4 to a line make 2 + 1 = 3 lines, and
// endMatrixIndex then gives 12.
int UIDraggablePanel2::Lines() const {
    return mItemMaxCount / CellsPerLine() + (mItemMaxCount % CellsPerLine() != 0);
}

int UIDraggablePanel2::endMatrixIndex() const {
    return SaturatingMul(Lines(), CellsPerLine());
}

int UIDraggablePanel2::HeadIDX() const {
    const float distance = Forward(Object().LocalPosition() - mBasePanelLocalPosition);
    return SaturatingMul(RoundToInt(Ratio(distance, LinePitch())), CellsPerLine());
}

int UIDraggablePanel2::RestrictHeadIDX() const {
    // The upper limit is the first cell of the last line. The inner max keeps the range valid for
    // an empty list, where the subtraction goes below zero.
    return Clamp(HeadIDX(), 0, std::max(endMatrixIndex() - CellsPerLine(), 0));
}

namespace {

// The middle of the first cell of a line that starts at the view's edge.
Vector2 EdgeCellCenter(const UIPanel& panel, float cell_width, float cell_height) {
    const Vector4 region = panel.BaseClipRegion();
    const Vector2 softness = panel.ClipSoftness();
    // The clip region holds its centre in x and y and its size in z and w. With no softness, a
    // view 300 wide around 0 and cells of 100 put the centre at -100, so the cell spans -150 to
    // -50.
    return {region.x - (region.z - cell_width + softness.x) / 2, region.y + (region.w - cell_height + softness.y) / 2};
}

}  // namespace

Vector2 UIDraggablePanel2::FirstCellCenter() const {
    Vector2 first = EdgeCellCenter(*Panel(), CellWidth, CellHeight);
    // Applies only when all entries together fill less than one line; the short last line of a
    // longer list stays at the start. Two entries in a line of five leave 1.5 cells on either
    // side.
    if (CenterShortLine && mItemMaxCount > 0 && mItemMaxCount < CellsPerLine()) {
        const float spare = static_cast<float>(CellsPerLine() - mItemMaxCount) / 2;
        if (IsHorizontal()) {
            first.y -= spare * CellHeight;
        } else {
            first.x += spare * CellWidth;
        }
    }
    return first;
}

// A whole line wide, from the view's edge, also where a short line stands in its middle: the list never moves across.
Bounds UIDraggablePanel2::CellBounds(Vector2 space) const {
    const Vector2 first = EdgeCellCenter(*Panel(), CellWidth, CellHeight);
    const float left = first.x - CellWidth / 2;
    const float top = first.y + CellHeight / 2;
    // The room after the last line is already part of the length, while the room before the first
    // is added at the corner below. Three lines of 100 with a space of (10, 20) reach from 10
    // before the first line to 320 past its edge.
    const float length = LinePitch() * static_cast<float>(Lines()) + space.y;
    const auto across = static_cast<float>(CellsPerLine());
    if (IsHorizontal())
        return Bounds::FromCorners({left - space.x, top - CellHeight * across, 0}, {left + length, top, 0});
    return Bounds::FromCorners({left, top - length, 0}, {left + CellWidth * across, top + space.x, 0});
}

// Changes only the view. The items follow in OnUpdate, which notices that the region differs from
// the one they were last placed for.
void UIDraggablePanel2::SetHeight(int height) {
    Vector4 region = Panel()->BaseClipRegion();
    region.w = static_cast<float>(height);
    Panel()->SetBaseClipRegion(region);
    mBasePanelSize = Panel()->ViewSize();
}

// The position, clip offset and view size read here become the origin of every later scroll
// distance, so call this while the list stands at its start. Items left from an earlier call are
// kept, and FitItemCount makes only what is lacking.
void UIDraggablePanel2::Init(int count, InitDelegate init, RemoveDelegate remove, ChangeIndexDelegate change) {
    LayoutBox::Flush();
    // A template file that others copy too is not ours to move.
    if (TemplatePrefab->RawParent()) Park(*TemplatePrefab);
    mBasePanelOffset = Panel()->ClipOffset();
    mBasePanelSize = Panel()->ViewSize();
    mBasePanelLocalPosition = Object().LocalPosition();
    previous_distance_ = -Forward(mBasePanelLocalPosition);
    mInitCallback = std::move(init);
    mRemoveCallback = std::move(remove);
    mChangedIndexCallback = std::move(change);
    mItemMaxCount = std::max(count, 0);
    spare_line_waits_ = SpareLineWhenMoved;
    InvalidateBounds();

    const bool made_none = mItemMaxCount == 0;
    FitItemCount();
    // FitItemCount returns before its callback when nothing has to be made, so an empty list
    // reports its empty set here.
    if (made_none) mInitCallback({});
    if (Swipe) {
        // Added uniquely, since a repeated Init would otherwise make one drag flip two lines.
        // ItemDestroy takes both off again.
        on_drag_started.AddUnique(Bind(this, &UIDraggablePanel2::OnSwipeStarted));
        on_drag_finished.AddUnique(Bind(this, &UIDraggablePanel2::OnSwipeFinished));
    }
    // Keeps OnUpdate and MakeSpareLine from placing or drawing anything until the first Refresh.
    mIsRunRefresh = false;
}

void UIDraggablePanel2::Refresh(int count) {
    mIsRunRefresh = true;
    const int removed = mItemMaxCount - std::max(count, 0);
    if (removed != 0) {
        // The new count must be in place before the next two calls, as both the bounds and the
        // number of items derive from it.
        mItemMaxCount -= removed;
        SpringIntoBounds();
        FitItemCount();
        // After a shrink that still leaves a full set of items, the window moves back by as much
        // as was removed: at one cell per line, a head at 12 becomes 7 when the count falls from
        // 20 to 15. It never goes below 0.
        if (removed > 0 && !mList.IsEmpty() && mList.Count() == mMinShowCount) {
            SetIndexHeadtoTail(std::max(0, mList.First()->Index() - removed));
        }
    }
    // The data may have changed under an unchanged index, which SetIndex can't notice, so every
    // live item is marked by hand. Placing comes before the callback, so the owner draws items
    // that already stand in their cells.
    for (const auto& item : mList) item->NeedRefresh = true;
    UpdatePositionDP2();
    SendCallback();
}

// The view follows the window's size, and with it the number and the places of the items.
void UIDraggablePanel2::OnUpdate() {
    if (!mIsRunRefresh) return;
    const Vector4 region = Panel()->BaseClipRegion();
    // Changes below one unit are ignored. UpdatePositionDP2 records the region, so the Refresh
    // below also ends this difference.
    if (std::abs(region.z - placed_region_.z) < 1 && std::abs(region.w - placed_region_.w) < 1) return;
    mBasePanelSize = Panel()->ViewSize();
    // Needed apart from Refresh, which fits the number of items only when the count changes, and
    // here it stays the same.
    FitItemCount();
    Refresh();
    // A spring under way keeps its own target instead of being replaced by this one.
    if (const Ref<SpringPanel> spring = GetComponent<SpringPanel>(); !spring || !spring->Enabled()) SpringIntoBounds();
    InvalidateBounds();
}

void UIDraggablePanel2::SpringIntoBounds() {
    // The cached bounds still describe the old count or view; without this the shift would be
    // worked out from them.
    InvalidateBounds();
    const Vector3 shift = Panel()->CalculateConstrainOffset(ContentBounds().Min().XY(), ContentBounds().Max().XY());
    SpringTo(Object().LocalPosition() + shift, kSpringStrength);
}

// Brings the live items to the number the view needs. With 4 cells per line and 3 visible lines
// that is 16, or 12 while the spare line waits, and never more than the entries. Surplus items are
// parked in m_StackSpare, not destroyed, and are used again before anything is cloned.
void UIDraggablePanel2::FitItemCount() {
    mMinShowCount = SaturatingMul(CellsPerLine(), SaturatingAdd(VisibleLines(), 1));
    // A view without visible lines has just the one extra line, so nothing is held back there.
    const int spare = spare_line_waits_ && VisibleLines() > 0 ? CellsPerLine() : 0;
    const int wanted = std::min(mItemMaxCount, mMinShowCount - spare);
    while (mList.Count() > wanted) Park(*m_StackSpare.Add(mList.TakeAt(wanted))->Target);
    if (mList.Count() == wanted) return;

    Items made;
    while (mList.Count() < wanted) {
        const Shared<DP2ListItemBase> item = m_StackSpare.IsEmpty() ? made.Add(MakeItem()) : m_StackSpare.TakeLast();
        item->SetIndex(mList.IsEmpty() ? 0 : mList.Last()->Index() + 1);
        item->viewIndex = mList.IsEmpty() ? 0 : mList.Last()->viewIndex + 1;
        mList.Add(item);
    }
    // Holds only new clones, as reused items went through this callback when they were made. The
    // set is empty if the spares sufficed.
    mInitCallback(made);
}

// Until the list first moves, its head stands at the first entry and the lines that it has fill the view.
void UIDraggablePanel2::MakeSpareLine() {
    // The flag must be cleared before FitItemCount, which reads it. It also makes later calls
    // return at once.
    if (!std::exchange(spare_line_waits_, false)) return;
    const int live = mList.Count();
    FitItemCount();
    if (mList.Count() == live || !mIsRunRefresh) return;
    UpdatePositionDP2();
    SendCallback();
}

void UIDraggablePanel2::Press(bool pressed) {
    if (pressed) MakeSpareLine();
    HandlePress(pressed, !Swipe);
}

// A copy of a laid out template keeps its layout, as a template's own copy does; what it cannot keep waits for the
// frame.
Shared<DP2ListItemBase> UIDraggablePanel2::MakeItem() {
    LayoutBox::CopyingLaidOut copying;
    const Ref<SceneObject> copy = TemplatePrefab->Clone(&Object());
    // Moved away before it is switched on, so it doesn't show at the template's place until
    // UpdatePositionDP2 gives it a cell.
    Park(*copy);
    copy->SetActive(true);
    if (AddDragScrollView && !copy->GetComponent<UIDragScrollView>()) {
        copy->AddComponent<UIDragScrollView>()->scroll_view = this;
    }
    return MakeShared<DP2ListItemBase>(copy);
}

void UIDraggablePanel2::Park(SceneObject& object) const {
    object.SetLocalPosition({NOT_USE_ITEM_POSITION, NOT_USE_ITEM_POSITION, object.LocalPosition().z});
    MarkParked(object, true);
}

// Both lists are emptied before the owner hears of it, so a callback that looks at the list finds
// no items about to go. Each set is reported first and destroyed afterwards, while its targets
// still exist for the owner to clean up.
void UIDraggablePanel2::ItemDestroy() {
    const auto destroy = [remove = mRemoveCallback](const Items& items) {
        remove(items);
        for (const auto& item : items) {
            if (item->Target) item->Target->Destroy();
        }
    };
    on_drag_started -= Bind(this, &UIDraggablePanel2::OnSwipeStarted);
    on_drag_finished -= Bind(this, &UIDraggablePanel2::OnSwipeFinished);
    mIsRunRefresh = false;
    Items spare = std::exchange(m_StackSpare, {});
    spare.Reverse();
    destroy(std::exchange(mList, {}));
    if (!spare.IsEmpty()) destroy(spare);
}

Shared<DP2ListItemBase> UIDraggablePanel2::GetItem(int index) const {
    return mList.Find([&](const auto& item) { return item->Index() == index; });
}

void UIDraggablePanel2::UpdatePositionDP2() {
    placed_region_ = Panel()->BaseClipRegion();
    const Vector2 first = FirstCellCenter();
    for (const auto& item : mList) {
        SceneObject& object = *item->Target;
        // Cells that fill up the last line have no entry. With 10 entries at 4 to a line, items 10
        // and 11 stay live but parked, ready for when the list scrolls back or grows.
        if (item->Index() >= mItemMaxCount) {
            Park(object);
            continue;
        }
        // Cell 9 at 4 to a line is row 2, column 1; in a horizontal list the two swap. The cell
        // counts here, not the index, since a swipe list shows its last entry before its first
        // cell.
        auto row = static_cast<float>(item->viewIndex / CellsPerLine());
        auto column = static_cast<float>(item->viewIndex % CellsPerLine());
        if (IsHorizontal()) std::swap(row, column);
        MarkParked(object, false);
        object.SetLocalPosition({first.x + column * CellWidth, first.y - row * CellHeight, object.LocalPosition().z});
    }
}

void UIDraggablePanel2::SendCallback() {
    // A copy, since the callback may refresh the list.
    const Items items = mList;
    // Parked items past the last entry lose their mark, so the owner isn't asked to draw data that
    // doesn't exist.
    for (const auto& item : items) item->NeedRefresh &= item->Index() < mItemMaxCount;
    mChangedIndexCallback(items);
    for (const auto& item : items) item->NeedRefresh = false;
}

void UIDraggablePanel2::UpdateCurrentPosition() {
    const Vector3 shift = Object().LocalPosition() - mBasePanelLocalPosition;
    const float distance = Forward(shift - Vector3(mBasePanelOffset));
    // Anywhere but where it was first laid out, the list may need the line beyond its view.
    if (spare_line_waits_ && (shift.SqrMagnitude() > 1e-6f || std::abs(distance) > 1e-3f)) MakeSpareLine();
    // The direction comes from the distance at the previous call, and standing still counts as
    // forwards. The counts below are read after MakeSpareLine, which may have added items.
    const bool backwards = distance < std::exchange(previous_distance_, distance);
    const int live = mList.Count();
    const int end = endMatrixIndex();
    const int beyond = Swipe ? 1 : 0;
    const bool recycles = Swipe || mItemMaxCount > live;
    const float line = Ratio(distance, LinePitch());

    bool changed = false;
    if (backwards) {
        const int first = recycles ? SaturatingMul(ToInt(line), CellsPerLine()) : 0;
        // Coming back from beyond the end, as after the count has shrunk, shows the last entries.
        const int head = Clamp(first, -beyond, end - live + beyond * CellsPerLine());
        changed = live > 0 && head != mList.First()->viewIndex;
        if (changed) {
            TailToHead();
            SetIndexHeadtoTail(head);
        }
    } else {
        // Forwards the tail leads: at 120, with 3 visible lines of 4, the ceiling of 4.2 is 5
        // lines and the tail is 19. Items 0 to 3 become 16 to 19 and the rest stay as they are.
        const int after = recycles ? SaturatingMul(CeilToInt(line + static_cast<float>(VisibleLines())), CellsPerLine())
                                   : mItemMaxCount;
        const int last = end > mMinShowCount ? end - 1 : live + beyond - 1;
        const int tail = Clamp(SaturatingSub(after, 1), -beyond, last + beyond);
        changed = live > 0 && mList.Last()->Index() != last && tail > mList.Last()->Index();
        if (changed) {
            HeadToTail();
            SetIndexTailtoHead(tail);
        }
    }
    if (changed) {
        UpdatePositionDP2();
        SendCallback();
    }
    m_PostUpdateCallback();
}

void UIDraggablePanel2::TailToHead() {
    // The remainder keeps the step inside a list shorter than a line, and the check for an empty
    // one avoids dividing by zero.
    if (!mList.IsEmpty()) std::rotate(mList.begin(), mList.end() - CellsPerLine() % mList.Count(), mList.end());
}

void UIDraggablePanel2::HeadToTail() {
    if (!mList.IsEmpty()) std::rotate(mList.begin(), mList.begin() + CellsPerLine() % mList.Count(), mList.end());
}

// Numbers the items in list order, so a recycled line has to be rotated first or every item would
// change its entry. In a swipe list of 5, cell -1 shows entry 4 but keeps -1 as its place.
void UIDraggablePanel2::SetIndexHeadtoTail(int head_index) {
    int cell = head_index;
    for (const auto& item : mList) {
        item->SetIndex(Swipe && cell < 0 ? cell + mItemMaxCount : cell);
        item->viewIndex = cell++;
    }
}

void UIDraggablePanel2::SetIndexTailtoHead(int tail_index) {
    // Counts back from the tail: 16 items ending at 19 begin at 4. Past the end of a swipe list of
    // 5, cell 5 shows entry 0.
    int cell = tail_index - mList.Count() + 1;
    for (const auto& item : mList) {
        item->SetIndex(Swipe && cell >= mItemMaxCount ? cell - mItemMaxCount : cell);
        item->viewIndex = cell++;
    }
}

}  // namespace zqd
