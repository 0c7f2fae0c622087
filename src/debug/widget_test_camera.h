#pragma once

#include "engine/debug_gui/debug_gui_component.h"

namespace zqd {

class QJ_CameraMove;

// The test scene of the camera mover, which follows the target from the start.
class WidgetTest_Camera : public DebugGuiComponent {
    ZQD_COMPONENT(WidgetTest_Camera, DebugGuiComponent);

public:
    void OnBackgrounClicked() {}

    Ref<SceneObject> m_TargetTransform;
    Ref<QJ_CameraMove> m_CameraMover;

protected:
    void OnStart() override;
};

// The same, where a touch on the background moves the target and the camera glides after it.
class WidgetTest_CameraSmoothMove : public DebugGuiComponent {
    ZQD_COMPONENT(WidgetTest_CameraSmoothMove, DebugGuiComponent);

public:
    void OnBackgrounClicked();

    Ref<QJ_CameraMove> m_CameraMover;
    Ref<SceneObject> m_TargetTransform;

protected:
    void OnStart() override;
};

}  // namespace zqd
