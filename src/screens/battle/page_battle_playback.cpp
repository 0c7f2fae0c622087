/*
 * Turns the battle's waiting actions into the coroutines that show them. CollectBattleAction
 * pauses time and gives the battle to mActionsControl together with MakeActionProcess, which picks
 * the routine by action type. A routine calls CheckFinishedActionProcess when it ends, and in a
 * battle with a server this decides whether the batch is acknowledged. CheckCardActivated adds an
 * action of its own when a card has become active.
 */
#include "base/log.h"
#include "battle/battle.h"
#include "battle/card.h"
#include "battle/card_deck.h"
#include "client/network_content.h"
#include "net/packets/battle_action.h"
#include "net/packets/content_server.h"
#include "screens/battle/page_battle.h"
#include "screens/battle/ui_battle_buff.h"
#include "screens/battle/ui_battle_buff_effect.h"
#include "screens/battle/ui_battle_card.h"
#include "screens/battle/ui_battle_deck.h"
#include "ui/anim/wait_event_delegate.h"

namespace zqd {

// A type without a case gives an empty routine, so a new action type needs its case here before it
// can be shown.
Routine PAGE_Battle::MakeActionProcess(const Shared<BattleAction>& action) {
    switch (action->action_type) {
        case eBattleActionType::BattleBegin: return Process_BattleBegin(action);
        case eBattleActionType::BattleComplete: return Process_BattleComplete(action);
        case eBattleActionType::NextBattle: return Process_NextBattle(action);
        case eBattleActionType::CardActivated:
            return Process_CardActivated(action->owner_battle_index, action->owner_card_index, action);
        case eBattleActionType::FireAttack: return Process_FireAttack(action);
        case eBattleActionType::FireDefense: return Process_FireDefense(action);
        case eBattleActionType::FireSkill: return Process_FireSkill(action);
        case eBattleActionType::CastingSkill: return Process_CastingSkill(action);
        case eBattleActionType::CastingEndSkill: return Process_CastingEndSkill(action);
        case eBattleActionType::BattleFinished: return Process_BattleFinished(action);
        case eBattleActionType::S_CardActivated: return Process_S_CardActivated(action);
        case eBattleActionType::S_CardActivatedTimeout: return Process_S_CardActivatedTimeout(action);
        case eBattleActionType::BattleContinueCheck: return Process_BattleContinueCheck(action);
        case eBattleActionType::BattleRespawn: return Process_BattleRespawn(action);
        case eBattleActionType::BattleStepReward: return Process_BattleStepReward(action);
        case eBattleActionType::BossAnnounce: return Process_BossAnnounce(action);
        case eBattleActionType::ChangePhase: return Process_ChangePhase(action);
        case eBattleActionType::ForcedAllDead: return Process_ForcedAllDead(action);
        case eBattleActionType::ResurrectionCard: return Process_ResurrectionCard(action);
        case eBattleActionType::BattleEvent: return Process_BattleEvent(action);
        default: return nullptr;
    }
}

void PAGE_Battle::CollectBattleAction() {
    // Must come before the pause: with nothing to play, no routine would follow to lift it again.
    if (GetBattle()->BattleActionList().IsEmpty()) return;
    mFlowControl.SetTimePause(true);
    mActionsControl.CollectBattleAction(*GetBattle(), Bind(this, &PAGE_Battle::MakeActionProcess));
}

// Acknowledges a batch only when the battle runs with a server, the action queue is empty, no held
// batch was handed on, and the caller asks for it. The action's name is not used.
void PAGE_Battle::CheckFinishedActionProcess(const std::string& /*finished_action*/, bool send_to_server) {
    if (!GetBattle() || !GetBattle()->WithServerSide()) return;
    if (!mActionsControl.IsQueueEmpty()) return;
    // Tried even when the caller wants no acknowledgement. If held batches were handed on there is
    // more to play, and the acknowledgement is left to a later action.
    if (mServerLink.HandOnHeldBatches()) return;
    if (send_to_server) mServerLink.AcknowledgeBatch();
}

void PAGE_Battle::CheckCardActivated() {
    const Shared<Card> card = GetBattle()->FindActivatedCard();
    if (!card) return;
    // The action is taken for this card and gets its type here, before it is added to the battle.
    const Shared<BattleAction> action = GetBattle()->POP_BattleAction(card.Get());
    action->action_type = eBattleActionType::CardActivated;
    GetBattle()->AddBattleAction(action, false);
}

}  // namespace zqd
