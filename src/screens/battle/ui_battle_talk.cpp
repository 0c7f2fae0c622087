#include "screens/battle/ui_battle_talk.h"

#include "engine/scene/describe.h"

namespace zqd {

ZQD_DESCRIBE(UIBattle_Talk) {}

}  // namespace zqd
