#pragma once

#include "engine/debug_gui/debug_gui_component.h"

namespace zqd {

class UIGrid;
class UILabel;
class UIScrollView;
class UIWrapContent;

// An item of the wrapping list's test scene, which shows where it stands.
class WidgetTest_WrapItem : public Component {
    ZQD_COMPONENT(WidgetTest_WrapItem, Component);

public:
    Ref<UILabel> m_Label;
};

// The test scene of a wrapping list: a few items stand for a long line and say which of its places they show.
class WidgetTest_WrapContents : public DebugGuiComponent {
    ZQD_COMPONENT(WidgetTest_WrapContents, DebugGuiComponent);

public:
    void OnWrapItemInit(Ref<SceneObject> item, int wrap_index, int real_index);

    Ref<UIScrollView> m_Scroll;
    Ref<UIGrid> m_Grid;
    Ref<UIWrapContent> m_WrapContents;

protected:
    void OnStart() override;
    void OnGUI(DebugGui& gui) override;
};

}  // namespace zqd
