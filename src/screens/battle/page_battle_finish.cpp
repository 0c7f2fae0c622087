#include "base/log.h"
#include "battle/battle.h"
#include "battle/card_deck.h"
#include "net/packets/battle_action.h"
#include "screens/battle/page_battle.h"
#include "screens/battle/ui_battle_deck.h"

namespace zqd {

Routine PAGE_Battle::Process_BattleFinished(Shared<BattleAction> action) {
    NotBuilt("battle finish");
    mBattle->CurrentBattleAction = action->action_type;
    mBattleBegin = false;
    mIsWin = GetSelfDeck()->GetCardDeck()->m_BattleIndex != action->owner_battle_index;
    mIsFinished = true;
    mBattle->PUSH_BattleAction(action);
    co_return;
}

void PAGE_Battle::OnBattleFinished() {
    NotBuilt("leaving the battle");
}

}  // namespace zqd
