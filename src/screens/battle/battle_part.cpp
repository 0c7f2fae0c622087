/*
 * Fetches the battle from the flow controller, keeping no copy.
 */
#include "screens/battle/battle_part.h"

#include "screens/battle/battle_flow_controller.h"

namespace zqd {

const Shared<Battle>& BattleControllers::Model() const {
    return flow.GetBattle();
}

}  // namespace zqd
