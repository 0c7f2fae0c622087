/*
 * Two components that each give a camera mover its target when they start; in the second, a click
 * also moves that target.
 */
#include "debug/widget_test_camera.h"

#include "engine/scene/describe.h"
#include "engine/toolkit/controls/ui_camera.h"
#include "qjlib/engine/qj_camera_move.h"

namespace zqd {

ZQD_DESCRIBE(WidgetTest_Camera) {
    ZQD_FIELDS(m_TargetTransform, m_CameraMover);
    ZQD_HANDLERS(OnBackgrounClicked);
}

void WidgetTest_Camera::OnStart() {
    m_CameraMover->SetTarget(m_TargetTransform);
}

ZQD_DESCRIBE(WidgetTest_CameraSmoothMove) {
    ZQD_FIELDS(m_CameraMover, m_TargetTransform);
    ZQD_HANDLERS(OnBackgrounClicked);
}

void WidgetTest_CameraSmoothMove::OnStart() {
    m_CameraMover->SetTarget(m_TargetTransform);
}

// Only the target is moved here; the mover was given it at the start and is not called again.
void WidgetTest_CameraSmoothMove::OnBackgrounClicked() {
    m_TargetTransform->SetPosition(UICamera::LastWorldPosition());
}

}  // namespace zqd
