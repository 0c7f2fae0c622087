#pragma once

#include "base/enum.h"
#include "engine/scene/scene_object.h"

namespace zqd {

class UIWidget;

// Lines up a list of objects within a widget, or else the screen: spread evenly, or packed with a fixed space. It
// arranges when it starts, when it is asked to and when the area changes its size.
class UIArrange : public Component {
    ZQD_COMPONENT(UIArrange, Component);

public:
    ZQD_NESTED_ENUM(ArrangeType, uint8_t, None, Horizontal, Vertical);
    ZQD_NESTED_ENUM(ArrangeDirection, uint8_t, Left2Right, Right2Left, Top2Bottom, Bottom2Top, Center);

    void UpdateArrange(bool activeOnly);
    // Switches on the first so many children, or exactly those listed, and arranges.
    void SetActiveByCount(int count, bool activeOnly);
    void SetActiveAndArrange(const List<int>& indexes);
    void ScreenSizeChanged();

    // These do not arrange, and ignore an index outside the order.
    void AddChild(const Ref<SceneObject>& child);
    void RemoveChild(int index);
    void RemoveChildAll() { m_ChildOrderArray.Clear(); }
    void SetActiveIndex(int index, bool active);
    Ref<SceneObject> GetChildObject(int index) const { return m_ChildOrderArray.AtOr(index); }
    template <class T>
    Ref<T> GetUIComponet(int index) const {
        const Ref<SceneObject> child = GetChildObject(index);
        return child ? child->GetComponent<T>() : nullptr;
    }
    int GetCount() const { return m_ChildOrderArray.Count(); }

    // The area within its margins.
    int Width() const;
    int Height() const;

    // By default the widget on this object.
    Ref<UIWidget> m_RelativeWidget;
    ArrangeType m_ArrangeType = ArrangeType::None;
    ArrangeDirection m_ArrangeDirection = ArrangeDirection::Left2Right;
    Vector2 m_LeftRightMargin;
    Vector2 m_TopBottomMargin;
    // Measures a child by all the widgets below it, not by its own.
    bool m_BoundAllChildWidget = false;
    // A spread also leaves half a space at either end.
    bool m_IncludeSpaceBeginEnd = false;
    bool m_CenterByChildCountOne = false;
    // Packs with `m_OrderlySpace`; with `m_OrderlyWithRelationSize`, only while the children fit.
    bool m_Orderly = false;
    float m_OrderlySpace = 0;
    bool m_OrderlyWithRelationSize = true;
    bool m_LockX = false;
    bool m_LockY = false;
    List<Ref<SceneObject>> m_ChildOrderArray;

private:
    void OnCreated() override;
    void OnStart() override;

    Vector2 SizeOf(const SceneObject& child) const;
    Vector2 StartPoint(Vector2 area, Vector2 space, bool alone) const;
    // 1 or -1 along the axis of the arrangement; 0 where the type and the direction do not go together.
    float Heading() const;

    bool mStarted = false;
    bool mArrangeActiveOnly = true;
};

}  // namespace zqd
