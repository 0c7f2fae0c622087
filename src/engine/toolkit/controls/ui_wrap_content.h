#pragma once

#include "base/delegate.h"
#include "engine/scene/component.h"

namespace zqd {

class UIPanel;
class UIScrollView;

// Makes a few children stand for an endless or long line of items in a scroll view: a child that scrolls out of
// sight on one side moves to the other and is told which item it shows now. It lies on a direct child of the
// scroll view's object, and lines its children up along the view's movement.
class UIWrapContent : public Component {
    ZQD_COMPONENT(UIWrapContent, Component);

public:
    // The child, its place among the children and the item it shows.
    using OnInitializeItem = Delegate<void(Ref<SceneObject>, int, int)>;

    // Lines the children up anew from the first item and tells each one what it shows.
    void SortBasedOnScrollMovement();
    // Moves the children that lie out of sight to the other side.
    void WrapContent();

    // The distance from one item to the next, in units.
    int item_size = 100;
    // The items that may be shown; with `min_index` equal to `max_index` there is no end.
    int min_index = 0;
    int max_index = 0;
    OnInitializeItem on_initialize_item;

protected:
    void OnStart() override;

private:
    void OnLateUpdate() override;
    bool Horizontal() const;
    // The item that a child at this place shows.
    int RealIndexAt(float along) const;
    bool Shows(int real_index) const;
    void Initialize(const Ref<SceneObject>& child, int wrap_index);

    Ref<UIScrollView> scroll_;
    Ref<UIPanel> panel_;
    List<Ref<SceneObject>> children_;
};

}  // namespace zqd
