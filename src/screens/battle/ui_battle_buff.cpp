#include "screens/battle/ui_battle_buff.h"

#include "engine/scene/describe.h"

namespace zqd {

ZQD_DESCRIBE(UIBattle_Buff) {}

}  // namespace zqd
