#pragma once

#include "base/list.h"
#include "engine/debug_gui/debug_gui_component.h"

namespace zqd {

class UISprite;

// The test scene of a curved flight: the sprite grows at the start and flies through the points to the end.
class WidgetTest_Trajectory : public DebugGuiComponent {
    ZQD_COMPONENT(WidgetTest_Trajectory, DebugGuiComponent);

public:
    void PlayAnim();

    Ref<SceneObject> m_BeginPosition;
    Ref<SceneObject> m_EndPosition;
    Ref<UISprite> m_Sprite;
    List<Ref<SceneObject>> m_Points;
    float m_Duration = 1;
    float m_ScaleDuration = 0.2f;

protected:
    void OnGUI(DebugGui& gui) override;
};

}  // namespace zqd
