/*
 * Relays three messages by name to the target object, if one is set, and raises an event for
 * showing.
 */
#include "ui/tooltips/tooltip_message.h"

#include "engine/scene/describe.h"
#include "engine/toolkit/controls/ui_camera.h"

namespace zqd {

ZQD_DESCRIBE(TooltipMessage) {
    ZQD_OPTIONAL_FIELDS(m_TooltipObjectTarget, onTooltip);
    ZQD_HANDLERS(Tooltip_PreDraw, Tooltip_Draw, Tooltip_DrawAdvance);
}

void TooltipMessage::Tooltip_PreDraw() {
    if (m_TooltipObjectTarget) m_TooltipObjectTarget->SendMessage("Tooltip_PreDraw");
}

void TooltipMessage::Tooltip_Draw(bool show) {
    if (m_TooltipObjectTarget) m_TooltipObjectTarget->SendMessage("Tooltip_Draw", show);
    // Raised after the target has been told, and also when there is no target; hiding does not
    // raise it.
    if (show) onTooltip();
}

void TooltipMessage::Tooltip_DrawAdvance(eTooltipMessageType type) {
    if (m_TooltipObjectTarget) m_TooltipObjectTarget->SendMessage("Tooltip_DrawAdvance", type);
}

}  // namespace zqd
