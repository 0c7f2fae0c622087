#include "screens/battle/ui_battle_buff_effect.h"

#include "engine/scene/describe.h"

namespace zqd {

ZQD_DESCRIBE(UIBattle_BuffEffect) {}

}  // namespace zqd
