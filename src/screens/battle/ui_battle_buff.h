#pragma once

#include "engine/scene/component.h"

namespace zqd {

// The icon of one buff on a battle card, with its count-down.
class UIBattle_Buff : public Component {
    ZQD_COMPONENT(UIBattle_Buff, Component);

public:
    void SetDisable(bool disable) { mDisable = disable; }
    bool IsDisable() const { return mDisable; }

protected:
    bool mDisable = false;
};

}  // namespace zqd
