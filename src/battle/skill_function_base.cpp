/*
 * Carries one action of a skill from decision to effect. `PreFire` checks the condition and the
 * target, works out value and duration and lets immunity step in; the resulting record is later
 * given to `Fire`, which allows for consumed buffs that ran out in between and then applies,
 * undoes or adds a buff. Two pieces of state link the phases: the processed flag, which `Process`
 * sets and `ProcessRemove` clears, and the per-card counts of consumed states. The counts are
 * cleared when a new value is calculated, so they belong to the latest pre-fire of that card.
 */
#include "battle/skill_function_base.h"

#include "base/checked.h"
#include "battle/buff.h"
#include "battle/card.h"
#include "battle/card_deck.h"
#include "net/packets/card_data.h"
#include "tables/skill_addition_link_data.h"
#include "tables/skill_info.h"

namespace zqd {

using enum eFUNCTION_TYPE;

void SkillFunctionBase::CheckSkillAdditionData(Shared<SkillAdditionLinkData> link) {
    const Shared<SkillActionConditionInfo>& condition = m_ActionInfo->ActionCondition;
    mActionValue = m_ActionInfo->Value;
    mActionConditionProb = condition ? condition->Probability : 0;
    // The link is kept even when its data belongs to another skill; only the overrides below
    // require the skill's id to match.
    m_SkillAdditionLink = link;
    if (!link || !link->top_data || link->top_data->skill_idn != m_SkillInfo->IDN) return;

    const auto index = static_cast<uint8_t>(m_ActionInfo->ActionIndex);
    // An entry counts only if the action defines a range for its value. Otherwise the table's
    // value stands, and the probability follows the same rule.
    if (const auto entry = link->top_data->FindActionValue(index); entry && m_ActionInfo->ValueRange)
        mActionValue = entry->value;
    if (const auto entry = link->top_data->FindConditionProb(index);
        entry && condition && condition->ProbabilityRange) {
        mActionConditionProb = ToInt(entry->value);
    }
}

bool SkillFunctionBase::CanTargeting(const Card& target) const {
    return !target.IsDead() && !target.IsState(Freeze);
}
bool SkillFunctionBase::CanProcess(const Card&, const Card& target) const {
    return CanTargeting(target);
}

SkillFunctionBase::FireData SkillFunctionBase::PreFire(Card& owner, Card& target, float value) {
    const bool holds = m_ActionInfo->CanAction(&owner, &target, value, mActionConditionProb);
    // There is one flag for the function, not one for each target. A group pre-fires all its
    // targets before it fires any, so the first target's effect does not hide the others.
    const bool processed = IsProcessedForNegativeDuration;
    const auto log = [&](std::string_view format) {
        owner.Log(format, FunctionType(), target.m_CardDeck->m_BattleIndex, target.m_Index, value, processed, holds);
    };
    if (m_ActionInfo->Duration == kDurationWhileConditionHolds) {
        log("- Check CannotAction duration(-2):{0} target:{1}/{2} f_value:{3} IsProcessed:{4} CanAction:{5}");
        // This kind acts only on a change: condition true and not yet processed applies the
        // effect, condition false and processed undoes it. If both agree there is nothing to do.
        if (holds == processed) return std::nullopt;
    } else if (m_ActionInfo->Duration == kDurationOnce && (!holds || processed)) {
        log("- CannotAction duration(-1):{0} target:{1}/{2} f_value:{3} IsProcessed:{4} CanAction:{5}");
        return std::nullopt;
    } else if (!holds) {
        log("- CannotAction:{0} target:{1}/{2} f_value:{3}");
        return std::nullopt;
    }

    // This check stands before the undoing as well, so a target that fails it gets neither.
    if (!CanProcess(owner, target)) {
        owner.Log("- CannotProcess:{0} target:{1}/{2} is_dead:{3}", FunctionType(), target.m_CardDeck->m_BattleIndex,
                  target.m_Index, target.IsDead());
        return std::nullopt;
    }
    FireData data = PreProcess(owner, target);
    // Only the duration that follows the condition gets here with `holds` false, so a removal is
    // never prepared for another kind. An immunity may have left no record to mark.
    if (data) data->m_ProcessRemove = !holds;
    return data;
}

SkillFunctionBase::FireData SkillFunctionBase::PreProcess(Card& owner, Card& target) {
    FireData data = CalculateBasicValue(1, owner, target);
    // May empty `data`, in which case the pre-fire as a whole yields nothing.
    PreProcessImmune(data);
    return data;
}

SkillTargetFireData SkillFunctionBase::CalculateBasicValue(float source, Card& owner, Card& target) {
    // Must come before the calculation; otherwise counts from an earlier firing would be taken for
    // buffs that this one consumes.
    ClearSpecialStateData(target);
    // `shared_from_this` needs the function to be held by a shared pointer already. The record
    // then keeps it alive until it has fired.
    SkillTargetFireData data{.m_Function = shared_from_this(),
                             .m_ProcessDuration = m_ActionInfo->Duration,
                             .m_TargetCard = &target,
                             .m_OwnerCard = &owner};
    const float value = target.CalculateSkillActionBasicValue(*this, data.m_ProcessDuration);
    // A percentage is taken of `source`: 150 percent of 40 gives 60. The plain `PreProcess` passes
    // 1, so there 150 becomes the factor 1.5. Other value types ignore `source`.
    data.m_ProcessValue = m_ActionInfo->ValueType == eFUNCTION_VALUE_TYPE::Percent ? value * 0.01f * source : value;
    return data;
}

// `data` must hold a record on entry, since `value()` throws on an empty one.
bool SkillFunctionBase::PreProcessImmune(FireData& data) {
    Card& target = *data.value().m_TargetCard;
    const Shared<CardAction> immune = CheckImmune(target);
    if (!immune) return false;

    const SpecialStateData* consumed = GetSpecialStateData(target);
    if (consumed && consumed->special_state_type != eCARD_STATE_TYPE::None && consumed->special_state_count > 0) {
        immune->AddSpecialStateFlag(consumed->special_state_type, Saturate<uint8_t>(consumed->special_state_count));
        data->m_PreProcessAction = immune;
        // The immune target still loses the buffs that the function set out to consume, so the
        // record goes on to `Fire`, which shows the immunity and skips the effect.
        data->m_RemoveSpecialStateBuffOnly = true;
    } else {
        // With nothing to consume there is no need to fire: the immunity is shown at once and the
        // record dropped.
        target.AddCardAction(immune);
        data.reset();
    }
    return true;
}

Shared<CardAction> SkillFunctionBase::CheckImmune(Card& target) {
    // General immunity concerns debuffs only; actions of another buff type pass without a check.
    const bool is_stopped = m_ActionInfo->BuffType == eSKILL_BUFF_TYPE::DeBuff && target.IsState(ImmuneAll);
    return is_stopped ? target.CheckImmuneActive(1, ImmuneAll, FunctionType()) : nullptr;
}

Shared<CardAction> SkillFunctionBase::RollImmunity(Card& target, eFUNCTION_TYPE immunity) const {
    return target.IsState(immunity)
               ? target.CheckImmuneActive(target.GetFunctionValue(immunity), immunity, FunctionType())
               : nullptr;
}

Shared<CardAction> SkillFunctionBase::CheckImmuneToWeakening(Card& target) {
    // Named with its class so that an override of `CheckImmune` can call this helper without
    // running into itself.
    const Shared<CardAction> immune = SkillFunctionBase::CheckImmune(target);
    // The immunity against weakening is tried only for a negative value that nothing has stopped
    // yet, so an effect already stopped does not cost a second check.
    return immune || mActionValue >= 0 ? immune : RollImmunity(target, ImmuneWeaken);
}

void SkillFunctionBase::Fire(SkillTargetFireData data) {
    Card& target = *data.m_TargetCard;
    // Taken before the effect, so that the consumed states can be attached below to the card
    // actions that carry this identity.
    const int identity = target.CardActionIdentityUpdate();
    // `data` is this call's own copy, so the settling may rescale its value or duration without
    // touching the caller's record.
    if (SpecialStateData consumed; SettleConsumedStates(data, consumed)) {
        if (!IsDirect()) {
            FireAsBuff(data, consumed);
        } else if (data.m_ProcessRemove) {
            ProcessRemove({*data.m_OwnerCard, target, data.m_ProcessValue});
        } else {
            Process({*data.m_OwnerCard, target, data.m_ProcessValue, data.m_PreProcessAction});
            target.AddSpecialStateToCardActions(identity, consumed.special_state_type, consumed.special_state_count);
        }
    }
    target.CardActionIdentityUpdate();
    // Runs even when the effect was called off, because the consumed buffs have to go either way.
    target.RemoveBuffByFunctionBase(*this);
}

// Takes account of consumed buffs that ran out since the pre-fire. Returns whether the effect still happens.
bool SkillFunctionBase::SettleConsumedStates(SkillTargetFireData& data, SpecialStateData& consumed) {
    SpecialStateData* entry = GetSpecialStateData(*data.m_TargetCard);
    if (!entry || entry->special_state_type == eCARD_STATE_TYPE::None) return true;
    const int count = entry->special_state_count;
    const int removed = entry->special_state_remove_count;
    // All the buffs counted at the pre-fire have run out, so nothing is left to pay for the
    // effect.
    if (count <= removed) return false;

    if (removed != 0) {
        // By the number that ran out, not by the rest: the servers do the same.
        const bool scales_duration =
            IsSpecialStateApplyDurationFunction(FunctionType()) && m_ActionInfo->Duration != kDurationEndless;
        float& amount = scales_duration ? data.m_ProcessDuration : data.m_ProcessValue;
        // With 4 buffs counted, 1 of them gone and an amount of 100, the result is 100 / 4 * 1 =
        // 25, and the entry is left with a count of 3.
        amount = amount / static_cast<float>(count) * static_cast<float>(removed);
        entry->special_state_count = count - removed;
        // Back to zero so that the same loss is not charged twice.
        entry->special_state_remove_count = 0;
    }
    // Copied out, since applying the effect may set new counts and leave `entry` dangling.
    consumed = *entry;
    if (data.m_RemoveSpecialStateBuffOnly && data.m_PreProcessAction)
        data.m_TargetCard->AddCardAction(data.m_PreProcessAction);
    return !data.m_RemoveSpecialStateBuffOnly;
}

void SkillFunctionBase::FireAsBuff(const SkillTargetFireData& data, const SpecialStateData& consumed) {
    Card& owner = *data.m_OwnerCard;
    Card& target = *data.m_TargetCard;
    if (!CanAddBuff(target)) return;
    const bool ticks_for_ever = data.m_ProcessDuration == kDurationEndless && ActionType() == eSKILL_ACTION_TYPE::Tick;
    // Endless ticking effects of marker functions are added without notice; every other buff is
    // announced.
    const bool notify = !ticks_for_ever || !IsMarkerSkill(FunctionType());
    // An endless tick takes effect at once instead of waiting for its first interval, except when
    // a resurrection reaction set it off.
    const bool tick_first_fire = ticks_for_ever && data.m_FireActType != ResurrectionActSkill;
    const Shared<CardAction> action = target.AddBuff(*this, data.m_ProcessValue, data.m_ProcessDuration,
                                                     m_ActionInfo->TickTime, owner, notify, tick_first_fire);
    // No buff was added, so there is no record to complete and no reaction to set off.
    if (!action) return;

    action->damage_flag = data.m_DamageFlag;
    action->AddSpecialStateFlag(consumed.special_state_type, Saturate<uint8_t>(consumed.special_state_count));
    // Block comes first: a hit with both flags sets off only the target's reaction. A critical hit
    // sets off the owner's, but not if it came from a reaction itself, which keeps reactions from
    // feeding one another.
    if (data.ContainDamageFlag(eCardActionDamageFlag::Block)) {
        target.FireActSkill(BlockActSkill, owner, 0);
    } else if (data.ContainDamageFlag(eCardActionDamageFlag::Critical) &&
               m_SkillClassType != eSKILL_CLASS_TYPE::ActSkill) {
        owner.FireActSkill(CriticalActSkill, target, 0);
    }
}

void SkillFunctionBase::Process(const Application& application) {
    // Set before `Apply`, so that anything the effect triggers already finds the function
    // processed.
    IsProcessedForNegativeDuration = true;
    application.owner.Log("[{0}] Process Function:{1} Value:{2} ValueType:{3} ProcessValue:{4} isPassive:{5} Buff:{6}",
                          m_SkillInfo->NameKey, FunctionType(), mActionValue, m_ActionInfo->ValueType,
                          application.value, application.is_passive,
                          application.buff ? application.buff->BuffFunctionType() : None);
    Apply(application);
}

void SkillFunctionBase::ProcessRemove(const Application& application) {
    // A timer is free again before it fires its skill; every other function only after its undoing.
    const bool frees_first = IsSubSkillIncludeFunction(FunctionType());
    if (!frees_first) Undo(application);
    IsProcessedForNegativeDuration = false;
    application.target.Log("[{0}] ProcessRemove Function:{1} Value:{2} ValueType:{3}, ProcessValue:{4}",
                           m_SkillInfo->NameKey, FunctionType(), mActionValue, m_ActionInfo->ValueType,
                           application.value);
    if (frees_first) Undo(application);
}

void SkillFunctionBase::ProcessReset(Card& target) {
    // A function that works once in a battle stays spent through a reset. Others may be applied
    // again, and `Undo` is not called here.
    if (m_ActionInfo->Duration != kDurationOnce) IsProcessedForNegativeDuration = false;
    target.Log("[{3}] ProcessReset Function:{0} Value:{1} ValueType:{2}", FunctionType(), mActionValue,
               m_ActionInfo->ValueType, m_SkillInfo->NameKey);
}

void SkillFunctionBase::AddOwnValue(Card& target, float value, bool notify) const {
    target.AddFunctionValue(FunctionType(), value, m_ActionInfo->ValueType, notify);
}

void SkillFunctionBase::AddLastingBuff(const Application& application, float value) {
    // The duration passed is 0 whatever the action's own duration says.
    application.target.AddBuff(*this, value, 0, m_ActionInfo->TickTime, application.owner, true, false);
}

Shared<CardAction> SkillFunctionBase::AddFunctionAction(Card& target, float value, float second_value,
                                                        eFUNCTION_VALUE_TYPE value_type) const {
    const Shared<CardAction> action = target.NewAction(eCardActionType::SkillFunction);
    action->function_type = FunctionType();
    action->floatValue = value;
    action->floatValue2 = second_value;
    action->value_type = value_type;
    action->boolValue = true;
    target.AddCardAction(action);
    return action;
}

int SkillFunctionBase::SpecialStateIndex(const Card& card) const {
    return mSpecialStateList.FindIndex([&](const SpecialStateData& entry) { return entry.card_idx == card.m_Index; });
}

SkillFunctionBase::SpecialStateData* SkillFunctionBase::GetSpecialStateData(const Card& card) {
    const int index = SpecialStateIndex(card);
    return index < 0 ? nullptr : &mSpecialStateList[index];
}

eCARD_STATE_TYPE SkillFunctionBase::GetSpecialStateType(const Card* card) const {
    // A null card is treated like one without an entry: both give a negative index and so the
    // fallback entry of `AtOr`.
    return mSpecialStateList.AtOr(card ? SpecialStateIndex(*card) : -1).special_state_type;
}

void SkillFunctionBase::ClearSpecialStateData(const Card& card) {
    if (SpecialStateData* entry = GetSpecialStateData(card)) *entry = {};
}

void SkillFunctionBase::SetSpecialStateCount(const Card& card, eCARD_STATE_TYPE state, int count) {
    // An existing entry is overwritten, which also sets the number of buffs that ran out back to
    // 0.
    SpecialStateData* entry = GetSpecialStateData(card);
    (entry ? *entry : mSpecialStateList.Add({})) = {card.m_Index, state, count, 0};
}

void SkillFunctionBase::RemoveSpecialStateCount(const Card& card) {
    // Counts one buff that ran out between pre-fire and fire; without an entry for the card the
    // loss concerns nobody.
    if (SpecialStateData* entry = GetSpecialStateData(card)) ++entry->special_state_remove_count;
}

}  // namespace zqd
