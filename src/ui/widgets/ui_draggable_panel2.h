#pragma once

#include "engine/toolkit/controls/ui_scroll_view.h"
#include "ui/widgets/list_item.h"

namespace zqd {

class SpringPanel;

class DP2ListItemBase : public ListItem {
public:
    using ListItem::ListItem;

    // The entry of the data that it shows.
    int Index() const { return mIndex; }
    void SetIndex(int index) { NeedRefresh |= std::exchange(mIndex, index) != index; }

    // The cell that it stands in. It differs from the index only beyond the ends of a swipe list.
    int viewIndex = 0;
    bool NeedRefresh = true;

private:
    int mIndex = -1;
};

// A list or grid of equal cells that keeps only the visible lines, and one more, alive. A line is a row of a vertical
// list or a column of a horizontal one. The owner calls `Init`, then `Refresh` whenever its data changes, and draws
// the items that need it in the change callback.
class UIDraggablePanel2 : public UIScrollView {
    ZQD_COMPONENT(UIDraggablePanel2, UIScrollView);

public:
    ZQD_NESTED_ENUM(EArrangement, uint8_t, Vertical, Horizontal);

    using Items = List<Shared<DP2ListItemBase>>;
    // The items that were just made; those about to be destroyed; all live ones, after a change.
    using InitDelegate = Delegate<void(const Items&)>;
    using RemoveDelegate = InitDelegate;
    using ChangeIndexDelegate = InitDelegate;
    using SwipeChangeIndexDelegate = Delegate<void(int index, bool begin, bool finished)>;

    // Places and draws nothing: a `Refresh` follows.
    virtual void Init(int count, InitDelegate init, RemoveDelegate remove, ChangeIndexDelegate change);
    void Refresh(int count);
    void Refresh() { Refresh(mItemMaxCount); }
    void ItemDestroy();

    // None while that entry is not shown.
    Shared<DP2ListItemBase> GetItem(int index) const;
    // The live items, from the head to the tail.
    const Items& GetList() const { return mList; }

    // The first cell at the scroll position.
    int HeadIDX() const;
    int RestrictHeadIDX() const;
    // The cells that the view touches, and those that fit in whole.
    int maxCol() const;
    int maxRow() const;
    int constrainMaxCol() const;
    int constrainMaxRow() const;
    // The count, filled up to whole lines.
    int endMatrixIndex() const;
    // The content without `m_BoundSpace`.
    Bounds scrollBounds() const { return CellBounds({}); }
    void SetHeight(int height);

    // Recycles the items for the scroll position.
    void UpdateCurrentPosition();
    // Makes the line beyond the view that `SpareLineWhenMoved` lets wait, for those that act on every live item.
    void MakeSpareLine();
    void SendCallback();
    void SetIndexHeadtoTail(int head_index);
    void SetIndexTailtoHead(int tail_index);
    void TailToHead();
    void HeadToTail();

    // Bring the line of an entry to the start, just into view, or to the middle.
    void ForceHeadIndexMove(int index);
    void UpdateHeadIndexMoveOnTop(int index, bool instant, Action finished = {});
    void AdjustConstrainHeadIndex(int index, bool immediate, Action finished = {});
    void UpdateHeadIndexMoveOnCenter(int index, bool instant, Action finished = {});
    void ScrollMoveToNextItem();
    void ScrollMoveToPrevItem();

    void SetSwipeChangeIndexCallback(SwipeChangeIndexDelegate callback) { mSwipeChangeIndexCallback = callback; }
    int SwipeCurrentIndex() const { return mSwipeCurrentIndex; }
    void OnSwipeChangeCallback(int index, bool begin, bool finished);

    void MoveRelative(Vector3 shift) override;
    void SetDragAmount(float x, float y, bool update_scrollbars) override;
    void Press(bool pressed) override;
    void Scroll(float notches) override;
    void OnSpringMoved() override;

    // Where objects that are not in use are parked, on both axes.
    float NOT_USE_ITEM_POSITION = 3000;
    EArrangement Arrangement = EArrangement::Vertical;
    float CellWidth = 0;
    float CellHeight = 0;
    // The cells of a line.
    int LineCount = 1;
    bool AddDragScrollView = true;
    Ref<SceneObject> TemplatePrefab;
    // A drag does not scroll: one longer than `SwipeDragAmount` flips a line.
    bool Swipe = false;
    float SwipeDragAmount = 10;
    // Whether the steps to the next and the previous line wrap around.
    bool Infinity = true;
    // Room before the first line (x) and after the last (y).
    Vector2 m_BoundSpace;
    // Entries too few to fill one line stand in its middle rather than at its start.
    bool CenterShortLine = false;
    // The line beyond the view is made once the list is first touched or moved, as nothing shows it until then.
    bool SpareLineWhenMoved = false;
    Action m_PostUpdateCallback;

protected:
    Bounds CalculateBounds() override { return CellBounds(m_BoundSpace); }

private:
    void OnUpdate() override;

    bool IsHorizontal() const { return Arrangement == EArrangement::Horizontal; }
    int CellsPerLine() const { return std::max(LineCount, 1); }
    int Lines() const;
    int VisibleLines() const { return IsHorizontal() ? maxCol() : maxRow(); }
    float LinePitch() const { return IsHorizontal() ? CellWidth : CellHeight; }
    // How far the line of an entry lies from the first.
    float OffsetOf(int index) const { return LinePitch() * static_cast<float>(index / CellsPerLine()); }
    // Between a shift of the panel and the distance that it scrolls towards the end.
    float Forward(Vector3 shift) const { return IsHorizontal() ? -shift.x : shift.y; }
    Vector3 PositionAt(float distance) const;
    Vector2 FirstCellCenter() const;
    Bounds CellBounds(Vector2 space) const;

    Shared<DP2ListItemBase> MakeItem();
    void Park(SceneObject& object) const;
    void FitItemCount();
    void UpdatePositionDP2();
    void SpringIntoBounds();

    void JumpTo(Vector3 position);
    Ref<SpringPanel> SpringTo(Vector3 position, float strength);
    void Restrict(bool instant, Action finished = {});
    void StepTo(int index);
    void WrapAround(float distance, int index);
    void OnPositionFinished();
    void OnSwipeStarted();
    void OnSwipeFinished();

    Vector2 mBasePanelOffset;
    Vector2 mBasePanelSize;
    Vector3 mBasePanelLocalPosition;
    Vector4 placed_region_;
    int mItemMaxCount = 1;
    bool mIsRunRefresh = false;
    bool spare_line_waits_ = false;
    float previous_distance_ = 0;
    Items mList;
    Items m_StackSpare;
    int mMinShowCount = 0;
    InitDelegate mInitCallback;
    RemoveDelegate mRemoveCallback;
    ChangeIndexDelegate mChangedIndexCallback;

    int mSwipeCurrentIndex = -1;
    // What the finger has dragged since it began.
    Vector3 swipe_way_;
    bool moves_freely_ = false;
    SwipeChangeIndexDelegate mSwipeChangeIndexCallback;
};

}  // namespace zqd
