#pragma once

#include "engine/scene/component.h"

namespace zqd {

// The lasting effect that a kind of buff shows on a battle card, shared by its buffs.
class UIBattle_BuffEffect : public Component {
    ZQD_COMPONENT(UIBattle_BuffEffect, Component);
};

}  // namespace zqd
