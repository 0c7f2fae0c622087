#pragma once

#include "engine/scene/component.h"

namespace zqd {

class UIWidget;

// The base of a component that names the widgets of its object.
class FrameCustomObject : public Component {
public:
    virtual List<Ref<UIWidget>> CollectWidgets() { return {}; }
};

}  // namespace zqd
