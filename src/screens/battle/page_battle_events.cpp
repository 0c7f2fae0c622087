#include "base/log.h"
#include "battle/battle.h"
#include "net/packets/battle_action.h"
#include "net/packets/dungeon.h"
#include "net/packets/soul_tower.h"
#include "screens/battle/page_battle.h"
#include "ui/anim/wait_event_delegate.h"

namespace zqd {

// Step rewards and drops, phases, boss announcements, battle events and the continue after a defeat.

Routine PAGE_Battle::Process_BossAnnounce(Shared<BattleAction> action) {
    NotBuilt("boss announcements");
    return PlainPlayback(action, "Process_BossAnnounce", false);
}

Routine PAGE_Battle::Process_ChangePhase(Shared<BattleAction> action) {
    NotBuilt("phase changes");
    return PlainPlayback(action, "Process_ChangePhase", false);
}

Routine PAGE_Battle::Process_BattleEvent(Shared<BattleAction> action) {
    NotBuilt("battle events");
    return PlainPlayback(action, "Process_BattleEvent", false);
}

}  // namespace zqd
