#pragma once

#include "ui/widgets/list_item.h"

namespace zqd {

class UIGrid;
class UIWidget;

class UIGridItemBase : public ListItem {
public:
    using ListItem::ListItem;

    int Index = 0;
};

// A short list that does not scroll: one copy of the template for each entry, lined up by a grid.
class UIGridItem : public Component {
    ZQD_COMPONENT(UIGridItem, Component);

public:
    using Items = List<Shared<UIGridItemBase>>;
    // The items that just came into use; those that are let go; all that are in use.
    using DelInitCallback = Delegate<void(const Items&)>;
    using DelUnInitCallback = DelInitCallback;
    using DelRefreshCallback = DelInitCallback;

    virtual void Init(int count, DelInitCallback init, DelUnInitCallback uninit, DelRefreshCallback refresh);
    // The copies stay where they are.
    virtual void UnInit();
    void Refresh(int count);
    void Refresh() { Refresh(mDataList.Count()); }
    void SetShow(bool show);
    void CreateObject(int count);
    void RemoveObject(int count);

    Ref<UIWidget> m_Root;
    Ref<UIGrid> m_Grid;
    Ref<SceneObject> m_Template;

private:
    DelInitCallback mInitCallback;
    DelUnInitCallback mUnInitCallback;
    DelRefreshCallback mRefreshCallback;
    Items mDataList;
    Items mNotUseDataList;
};

}  // namespace zqd
