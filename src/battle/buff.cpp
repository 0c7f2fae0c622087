/*
 * Runs an effect on a card from its creation by a skill function, or its rebuilding from a sync
 * record, through its two clocks to its removal. Tick advances the interval and duration clocks,
 * ProcessBuff reports one application as a card action and hands it to the skill function, and
 * SetRemove lets that function undo the effect. Two marks take a buff out of play: mRemoveReserved
 * is final, while mRemoveReservedBySkillFunction is a claim by one skill function that can be
 * released. ToSyncClient writes the owner's position and the skill's row, which the record
 * constructor looks up again.
 */
#include "battle/buff.h"

#include "battle/card.h"
#include "battle/card_deck.h"
#include "battle/skill_function_factory_manager.h"
#include "net/packets/battle_card.h"
#include "tables/skill_info.h"

namespace zqd {

Buff::Buff(int buff_id, SkillFunctionBase& skill_function, Card& owner, Card& target, float process_value,
           float process_duration, float process_time)
    : DynamicProcessValue(process_value),
      mTargetCard(&target),
      mBuffOwnerCard(&owner),
      mBuffID(buff_id),
      mProcessValue(process_value),
      mDuration(process_duration),
      mRemainDuration(process_duration) {
    SetFunction(skill_function.shared_from_this());
    // A dummy owner is held by a shared pointer as well, so it lives at least as long as the buff
    // that refers to it.
    if (owner.m_BattleCardType == eBATTLE_CARD_TYPE::Dummy) mDummyOwner = owner.shared_from_this();
    // A Continue action keeps an interval of 0, so Tick never applies it again and IsState can
    // accept it as a marker.
    if (skill_function.ActionType() != eSKILL_ACTION_TYPE::Continue) mProcessTime = mRemainProcessTime = process_time;
}

Buff::Buff(const CS_CardBuffSyncClient& sync_data, Card& target)
    : DynamicProcessValue(sync_data.dynamic_process_value),
      mTargetCard(&target),
      mBuffID(sync_data.buff_id),
      mProcessValue(sync_data.processValue) {
    // The owner is searched through the target's deck, so the target must already have its deck,
    // its enemy deck and its battle.
    FindOwner(sync_data);
    if (const Shared<SkillInfo> skill = SkillInfoManager::Instance().GetInfoByIntKey(sync_data.skill_idn)) {
        const auto action =
            skill->SkillActionList.Find([&](const auto& other) { return other->ActionIndex == sync_data.action_idx; });
        if (action)
            SetFunction(
                SkillFunctionFactoryManager::Instance().Create(skill, action, eSKILL_CLASS_TYPE::None, nullptr));
    }
    // Without the skill or the action there is nothing to run. The buff then counts as removed
    // from the start, and its clocks stay at 0.
    mRemoveReserved = !mSkillFunction;
    if (mRemoveReserved) return;
    mDuration = sync_data.duration;
    mRemainDuration = sync_data.remain_duration;
    mProcessTime = sync_data.process_time;
    mRemainProcessTime = sync_data.remain_process_time;
}

// Sets neither target, owner nor skill function, so ProcessBuff returns at once and SetRemove just
// sets the marks. The remaining duration stays 0 even when a duration is given.
Buff::Buff(int buff_id, eFUNCTION_TYPE func_type, eSKILL_BUFF_TYPE buff_type, float process_value,
           float process_duration)
    : DynamicProcessValue(static_cast<float>(ToInt(process_value))),
      mBuffID(buff_id),
      mBuffType(buff_type),
      mBuffFunctionType(func_type),
      mProcessValue(process_value),
      mDuration(process_duration),
      mForClientSync(true) {}

void Buff::SetFunction(Shared<SkillFunctionBase> skill_function) {
    mSkillFunction = std::move(skill_function);
    if (!mSkillFunction) return;
    mBuffType = mSkillFunction->m_ActionInfo->BuffType;
    mBuffFunctionType = mSkillFunction->FunctionType();
}

// The record names the owner by deck, step and card index. An enemy deck at another step holds
// other cards under the same indexes, so its card is taken when the steps agree; the target's own
// deck is not checked for its step.
void Buff::FindOwner(const CS_CardBuffSyncClient& sync_data) {
    const bool is_friend = sync_data.owner_battledeck_idx == mTargetCard->m_CardDeck->m_BattleIndex;
    CardDeck& deck = is_friend ? *mTargetCard->m_CardDeck : *mTargetCard->m_CardDeck->m_EnemyDeck;
    if (is_friend || deck.Step == sync_data.ownerdeck_step)
        mBuffOwnerCard = deck.GetCard(sync_data.owner_battlecard_idx).Get();
    if (mBuffOwnerCard) return;

    mDummyOwner = MakeShared<Card>(mTargetCard->m_CardData, eBATTLE_CARD_TYPE::Dummy);
    mDummyOwner->SetHP(0, false);
    mDummyOwner->SetCardDeck(sync_data.owner_battlecard_idx, deck);
    mDummyOwner->InitBattle(mTargetCard->GetBattle());
    mBuffOwnerCard = mDummyOwner.Get();
}

eCARD_STATE_TYPE Buff::BuffStateType() const {
    return FunctionTypes::GetStateType(mBuffFunctionType);
}

bool Buff::Tick(float delta_time, bool has_freeze) {
    if (mForClientSync || RemoveReserved()) return false;
    // Direct functions have no clock to run, except for markers with a duration, which must still
    // run out.
    const bool is_timed_marker = FunctionTypes::IsMarkerSkill(mBuffFunctionType) && mDuration > 0;
    if (mSkillFunction->IsDirect() && !is_timed_marker) return false;
    // A freeze stops both clocks of the other buffs, while the freeze itself goes on and can end.
    if (has_freeze && mBuffFunctionType != eFUNCTION_TYPE::Freeze) return false;

    // The interval comes before the duration, so an application due at the very end still happens:
    // with an interval of 1, a duration of 3 and steps of 0.5, the buff applies at 1, 2 and 3 and
    // is then removed.
    if (mRemainProcessTime > 0 && (mRemainProcessTime -= delta_time) <= 0) {
        ProcessBuff(false);
        // Adding the interval instead of resetting to it keeps the overshoot: with 0.25 left of 1
        // and a step of 0.5, the clock falls to -0.25 and goes on from 0.75.
        mRemainProcessTime += mProcessTime;
    }
    // A duration that starts at 0 fails the first test, so such a buff has no time limit.
    if (!(mRemainDuration > 0 && (mRemainDuration -= delta_time) <= 0)) return false;
    mTargetCard->RemoveBuff(shared_from_this(), eRemoveType::Normal);
    return true;
}

void Buff::ProcessBuff(bool is_continue_process) {
    if (!mTargetCard) return;
    const Shared<CardAction> action = mTargetCard->NewAction(eCardActionType::BuffProcess);
    action->intValue = mBuffID;
    // The amount is copied before the skill function runs, so the action holds what was left
    // before this application. The function itself is given mProcessValue and reaches the changing
    // amount through the buff.
    action->floatValue = DynamicProcessValue;
    action->boolValue = is_continue_process;
    mTargetCard->AddCardAction(action);
    if (mSkillFunction) mSkillFunction->Process({*mBuffOwnerCard, *mTargetCard, mProcessValue, action, false, this});
}

void Buff::SetRemove(eRemoveType remove_type) {
    // The claim is taken out first, and the local pointer keeps the claiming function alive until
    // the last line. The buff is marked as removed before ProcessRemove, so the function already
    // sees it as gone.
    const Shared<SkillFunctionBase> consumer = std::exchange(mRemoveReservedBySkillFunction, nullptr);
    mRemoveType = remove_type;
    mRemoveReserved = true;
    if (!mSkillFunction) return;
    mSkillFunction->ProcessRemove(
        {.owner = *mBuffOwnerCard, .target = *mTargetCard, .value = mProcessValue, .buff = this});
    mTargetCard->AddRemoveReservedFunctionValue(mBuffFunctionType, -mProcessValue, true);
    // A claim still open when the buff goes as Normal is reported back to the function that made
    // it. The other removal types do not report it.
    if (remove_type == eRemoveType::Normal && consumer) consumer->RemoveSpecialStateCount(*mTargetCard);
}

// While the claim stands, RemoveReserved is true: the clocks pause, IsState denies each state and
// ToSyncClient gives no record. A later claim replaces an earlier one.
void Buff::SetRemoveReservedBySkillFunction(SkillFunctionBase& skill_func) {
    mRemoveReservedBySkillFunction = skill_func.shared_from_this();
    if (mTargetCard) mTargetCard->AddRemoveReservedFunctionValue(mBuffFunctionType, mProcessValue, false);
}

void Buff::ResetRemoveReservedBySkillFunction(const SkillFunctionBase& skill_func) {
    // A function can release its own claim but not that of another. After the release the clocks
    // go on from where they paused.
    if (mRemoveReservedBySkillFunction.Get() != &skill_func) return;
    mRemoveReservedBySkillFunction = nullptr;
    if (mTargetCard) mTargetCard->AddRemoveReservedFunctionValue(mBuffFunctionType, -mProcessValue, true);
}

bool Buff::IsState(eCARD_STATE_TYPE state_type) const {
    if (RemoveReserved()) return false;
    // These two states ask for the kind of buff, not for its function, so they are answered before
    // the function's state is compared.
    if (state_type == eCARD_STATE_TYPE::DeleteBuff) return mBuffType == eSKILL_BUFF_TYPE::Buff;
    if (state_type == eCARD_STATE_TYPE::DeleteDeBuff) return mBuffType == eSKILL_BUFF_TYPE::DeBuff;
    // A buff that lays markers at intervals is no marker itself.
    return BuffStateType() == state_type && (!FunctionTypes::IsMarkerState(state_type) || mProcessTime == 0);
}

bool Buff::IsShieldDamageAvailable(const SkillFunctionBase* func_base) const {
    // This tests the final mark alone, so a shield that is merely claimed can still take damage.
    // It is denied to the claiming function when that function deletes buffs on this card.
    if (mRemoveReserved || !FunctionTypes::IsShieldFunction(mBuffFunctionType)) return false;
    const bool is_its_consumer = func_base && func_base == mRemoveReservedBySkillFunction.Get();
    return !is_its_consumer || func_base->GetSpecialStateType(mTargetCard.Get()) != eCARD_STATE_TYPE::DeleteBuff;
}

// Gives the full duration, not what remains, and needs no skill function, so a buff that is only
// shown can be written too.
Shared<CS_CardBuffSync> Buff::ToSyncServer() const {
    const auto record = MakeShared<CS_CardBuffSync>();
    record->buff_id = mBuffID;
    record->func_type = mBuffFunctionType;
    record->buff_type = mBuffType;
    record->duration = mDuration;
    record->processValue = mProcessValue;
    return record;
}

Shared<CS_CardBuffSyncClient> Buff::ToSyncClient() const {
    if (RemoveReserved() || !mSkillFunction) return nullptr;
    const auto record = MakeShared<CS_CardBuffSyncClient>();
    // The narrow casts need deck, card and action indexes from 0 to 255; 256 would be written as
    // 0.
    record->owner_battledeck_idx = static_cast<uint8_t>(mBuffOwnerCard->m_CardDeck->m_BattleIndex);
    record->owner_battlecard_idx = static_cast<uint8_t>(mBuffOwnerCard->m_Index);
    record->ownerdeck_step = mBuffOwnerCard->m_CardDeck->Step;
    record->buff_id = mBuffID;
    record->duration = mDuration;
    record->processValue = mProcessValue;
    record->skill_idn = mSkillFunction->m_SkillInfo->IDN;
    record->action_idx = static_cast<uint8_t>(mSkillFunction->m_ActionInfo->ActionIndex);
    record->remain_duration = mRemainDuration;
    record->remain_process_time = mRemainProcessTime;
    record->process_time = mProcessTime;
    record->dynamic_process_value = DynamicProcessValue;
    return record;
}

}  // namespace zqd
