#pragma once

#include "base/event.h"
#include "engine/scene/component.h"

namespace zqd {

enum class eTooltipMessageType : int32_t;

// Passes the long-press messages of its object on to another object.
class TooltipMessage : public Component {
    ZQD_COMPONENT(TooltipMessage, Component);

public:
    Ref<SceneObject> m_TooltipObjectTarget;
    // Called when a tooltip is to be shown.
    Event<> onTooltip;

private:
    void Tooltip_PreDraw();
    void Tooltip_Draw(bool show);
    void Tooltip_DrawAdvance(eTooltipMessageType type);
};

}  // namespace zqd
