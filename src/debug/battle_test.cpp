/*
 * Registers the marker component with an empty description: it lists no fields.
 */
#include "debug/battle_test.h"

#include "engine/scene/describe.h"

namespace zqd {

ZQD_DESCRIBE(BattleTest) {}

}  // namespace zqd
