/*
 * Returns properties to the shared pool and sets or resets what the kinds have in common.
 */
#include "ui/tooltips/tooltip_property.h"

#include "engine/toolkit/ui_widget.h"
#include "ui/tooltips/tooltip_frame_base.h"

namespace zqd {

void TooltipProperty::PUSH(const Shared<TooltipProperty>& property) {
    if (!property) return;
    // Emptied before it is pooled, so an idle property holds no widget or frame. Duplicates are
    // not checked: push once per POP.
    property->Unset();
    _property_pool.Add(property);
}

void TooltipProperty::Setup(const Ref<UIWidget>& clicked_widget) {
    mClickedWidget = clicked_widget;
    mTooltipPosition = eTooltipPosition::Auto;
    mCustomWorldPosition = {};
}

void TooltipProperty::Unset() {
    mClickedWidget = nullptr;
    mTooltipPosition = eTooltipPosition::Auto;
    mCustomMaxWidth = 0;
    // The member is emptied first; the frame's labels are then unset before Clear wipes them.
    if (const Ref<TooltipFrameBase> frame = std::exchange(mTooltipFrame, nullptr)) {
        frame->CheckInsideTooltip(true);
        frame->Clear();
    }
}

void TooltipProperty::SetCustomPosition(Vector3 world_position, eTooltipPivot pivot) {
    mTooltipPosition = eTooltipPosition::Custom;
    mCustomWorldPosition = world_position;
    mCustomPivot = pivot;
}

}  // namespace zqd
