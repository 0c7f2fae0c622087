#pragma once

#include "base/event.h"
#include "engine/toolkit/ui_widget.h"

namespace zqd {

// The base of what places its children when it starts and whenever it is asked to.
class UIChildArranger : public Component {
    ZQD_COMPONENT(UIChildArranger, Component);

public:
    // By name, or by `compare`.
    ZQD_NESTED_ENUM(Sorting, uint8_t, None, Alphabetic, Custom);

    void Reposition();
    // In this frame's late update.
    void RepositionLater();
    // In the order in which they are placed.
    List<Ref<SceneObject>> GetChildList() const;

    Sorting sorting = Sorting::None;
    Delegate<int(Ref<SceneObject>, Ref<SceneObject>)> compare;
    bool hide_inactive = true;
    // Repositions by itself when a child comes, goes or is switched.
    bool automatic = false;
    // The point of the arrangement that lies at the object's position.
    UIWidget::Pivot origin = UIWidget::Pivot::TopLeft;
    Event<> on_reposition;

protected:
    virtual void Arrange(const List<Ref<SceneObject>>& children) = 0;
    // From (0, 0) at the top left to (1, 1) at the bottom right.
    static Vector2 ShareOf(UIWidget::Pivot pivot);

    void OnChildrenChanged() override;

private:
    // Until then it rests in the late updates.
    void OnLateUpdate() override;

    bool stale_ = true;
};

// Puts the children's origins on cells of one size. With the origin at the top left, the first lies on it.
class UIGrid : public UIChildArranger {
    ZQD_COMPONENT(UIGrid, UIChildArranger);

public:
    ZQD_NESTED_ENUM(Arrangement, uint8_t, Horizontal, Vertical);

    // The direction in which a line fills.
    Arrangement arrangement = Arrangement::Horizontal;
    // 0 for a single line.
    int max_per_line = 0;
    Vector2 cell{200, 200};

protected:
    void Arrange(const List<Ref<SceneObject>>& children) override;
};

// Puts the children into rows and columns, each as large as its largest widget.
class UITable : public UIChildArranger {
    ZQD_COMPONENT(UITable, UIChildArranger);

public:
    ZQD_NESTED_ENUM(Direction, uint8_t, Down, Up);

    // 0 for a single row.
    int columns = 0;
    Direction direction = Direction::Down;
    // On each side of a cell.
    Vector2 spacing;
    UIWidget::Pivot cell_alignment = UIWidget::Pivot::TopLeft;

protected:
    void Arrange(const List<Ref<SceneObject>>& children) override;
};

}  // namespace zqd
