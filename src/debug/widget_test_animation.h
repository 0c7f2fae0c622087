#pragma once

#include "engine/scene/component.h"
#include "qjlib/engine/widget_shader.h"

namespace zqd {

class UI_CardMiddle;

// The test scene of a card's effect widgets: a shader laid over this object reaches the card's effect widgets, its
// picture copied into the effect picture.
class WidgetTest_Animation : public Component, public IWidgetShaderObject {
    ZQD_COMPONENT(WidgetTest_Animation, Component);

public:
    List<Ref<UIWidget>> CollectShaderWidgets() override;

    Ref<UI_CardMiddle> m_CardMiddle;
};

}  // namespace zqd
