#pragma once

#include "engine/scene/component.h"

namespace zqd {

// Marks the battle test scene; it has no behaviour of its own.
class BattleTest : public Component {
    ZQD_COMPONENT(BattleTest, Component);
};

}  // namespace zqd
