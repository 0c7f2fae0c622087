#include "base/log.h"
#include "battle/battle.h"
#include "net/packets/battle_action.h"
#include "net/packets/dungeon.h"
#include "net/packets/soul_tower.h"
#include "screens/battle/page_battle.h"
#include "ui/anim/wait_event_delegate.h"

namespace zqd {

// Step rewards and drops, phases, boss announcements, battle events and the continue after a defeat.

Routine PAGE_Battle::Process_BattleStepReward(Shared<BattleAction> action) {
    NotBuilt("raid step rewards");
    return PlainPlayback(action, "Process_BattleStepReward", false);
}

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

Routine PAGE_Battle::_Process_BattleReward(Shared<WaitEventDelegate> /*wait*/, Shared<VRL::Packet> /*reply*/) {
    NotBuilt("step rewards and drops");
    co_return;
}

// The waiting step routine reads the stored reply on its next step.
void PAGE_Battle::G2C_WorldDungeonStageStepAckHandler(const G2C_WorldDungeonStageStepAck& packet) {
    mStepDropPacket = MakeShared<G2C_WorldDungeonStageStepAck>(packet);
    if (mWaitForStageStepNetwork) mWaitForStageStepNetwork->DecrementWaitCount();
}

void PAGE_Battle::G2C_SoulTowerNextFloorAckHandler(const G2C_SoulTowerNextFloorAck& packet) {
    mStepDropPacket = MakeShared<G2C_SoulTowerNextFloorAck>(packet);
    if (mWaitForStageStepNetwork) mWaitForStageStepNetwork->DecrementWaitCount();
}

void PAGE_Battle::DoRaidBattleStepReward(const Shared<CS2C_RaidBattleFinishedNotify>& /*packet*/, bool /*is_final*/) {
    NotBuilt("raid results");
}

}  // namespace zqd
