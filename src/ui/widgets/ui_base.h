#pragma once

#include "engine/scene/component.h"

namespace zqd {

// The base of the widgets that `PrefabManager` makes.
class UIBase : public Component {
    ZQD_COMPONENT(UIBase, Component);

public:
    virtual void Init();
    virtual void Uninit() {}
    virtual void OnDestroyUI() {}
};

}  // namespace zqd
