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
    List<Shared<BattleAction>>& actions = mBattle->BattleActionList();
    if (actions.IsEmpty()) return;
    mTimePause = true;
    // A handler may add to the list while a routine is made, so its length is read at each step.
    for (int i = 0; i < actions.Count(); ++i) {
        const Shared<BattleAction> action = actions[i];
        if (Routine routine = MakeActionProcess(action)) mActionProcessQueue.Add(std::move(routine));
        if (action->action_type == eBattleActionType::BattleFinished) break;
    }
    mBattle->ClearActions();
}

void PAGE_Battle::StepPlayback() {
    if (mActionProcess && mActionProcess.Step()) return;
    if (!mActionProcessQueue.IsEmpty()) {
        mActionProcess = mActionProcessQueue.TakeFirst();
        if (mActionProcess.Step()) return;
    }
    mActionProcess = nullptr;
}

void PAGE_Battle::EnqueueActionProcess(Routine routine) {
    mActionProcessQueue.Add(std::move(routine));
}

bool PAGE_Battle::HasActionProcess() const {
    return !mActionProcess.IsDone() || !mActionProcessQueue.IsEmpty();
}

void PAGE_Battle::CheckFinishedActionProcess(const std::string& /*finished_action*/, bool send_to_server) {
    if (!mBattle || !mBattle->WithServerSide()) return;
    if (!mActionProcessQueue.IsEmpty()) return;
    if (mServerLink.HandOnHeldBatches()) return;
    if (send_to_server) mServerLink.AcknowledgeBatch();
}

void PAGE_Battle::CheckCardActivated() {
    const Shared<Card> card = mBattle->FindActivatedCard();
    if (!card) return;
    const Shared<BattleAction> action = mBattle->POP_BattleAction(card.Get());
    action->action_type = eBattleActionType::CardActivated;
    mBattle->AddBattleAction(action, false);
}

void PAGE_Battle::Do_DeckActions() {
    for (const Ref<UIBattle_Deck>& deck_view : m_CardDecks) deck_view->DoCardActions(nullptr);
    for (const Ref<UIBattle_Deck>& deck_view : m_CardDecks) deck_view->DoPostCardActions(nullptr);
    for (const Ref<UIBattle_Deck>& deck_view : m_CardDecks) deck_view->DoFinishCardActions(nullptr);
}

Routine PAGE_Battle::DoRoutine_DeckActions() {
    const Shared<WaitEventDelegate> wait = WaitEventDelegate::POP();
    for (const Ref<UIBattle_Deck>& deck_view : m_CardDecks) deck_view->DoCardActions(wait);
    while (wait->IsWaitting()) co_await NextFrame();
    for (const Ref<UIBattle_Deck>& deck_view : m_CardDecks) deck_view->DoPostCardActions(wait);
    while (wait->IsWaitting()) co_await NextFrame();
    for (const Ref<UIBattle_Deck>& deck_view : m_CardDecks) deck_view->DoFinishCardActions(wait);
    while (wait->IsWaitting()) co_await NextFrame();
    WaitEventDelegate::Release(wait);
}

// --- Pools ---

Ref<SceneObject> PAGE_Battle::CallbackBattlePoolInstantiate(Ref<SceneObject> source) {
    // The copy goes onto the layer of its new parent.
    const Ref<SceneObject> copy = source->Clone(m_BattlePoolParent);
    copy->SetLayerRecursively(m_BattlePoolParent->Layer());
    return copy;
}

Ref<UIBattle_Card> PAGE_Battle::PopBattleCard() {
    const Ref<UIBattle_Card> card = mBattleCardPool.POP();
    card->Object().SetActive(true);
    return card;
}

void PAGE_Battle::PushBattleCard(Ref<UIBattle_Card> card) {
    if (!card) return;
    card->Object().SetParent(m_BattlePoolParent);
    mBattleCardPool.Release(card);
}

Ref<UIBattle_Buff> PAGE_Battle::PopBuff() {
    const Ref<UIBattle_Buff> buff = mBuffPool.POP();
    buff->Object().SetActive(true);
    return buff;
}

void PAGE_Battle::PushBuff(Ref<UIBattle_Buff> buff) {
    if (!buff) return;
    buff->SetDisable(false);
    buff->Object().SetParent(m_BattlePoolParent);
    buff->Object().SetLayer(m_BattlePoolParent->Layer());
    mBuffPool.Release(buff);
}

Ref<UIBattle_BuffEffect> PAGE_Battle::PopBuffEffect() {
    const Ref<UIBattle_BuffEffect> effect = mBuffEffectPool.POP();
    effect->Object().SetActive(true);
    return effect;
}

void PAGE_Battle::PushBuffEffect(Ref<UIBattle_BuffEffect> effect) {
    if (!effect) return;
    effect->Object().SetParent(m_BattlePoolParent);
    effect->Object().SetLayer(m_BattlePoolParent->Layer());
    mBuffEffectPool.Release(effect);
}

}  // namespace zqd
