#pragma once

#include <string>

#include "engine/scene/component.h"

namespace zqd {

// A help sign: a touch shows the text of its key.
class TooltipInstance : public Component {
    ZQD_COMPONENT(TooltipInstance, Component);

public:
    std::string m_TooltipKey;

private:
    void OnClick();
};

}  // namespace zqd
