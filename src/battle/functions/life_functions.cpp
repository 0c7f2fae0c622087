/*
 * Turns a skill's value into lost or regained hit points, shield or gauge, mostly in two steps.
 * PreProcess derives the amount from a stat of the owner or the target, and Apply carries it out
 * on the target. A direct attack or heal prepares its CardAction in PreProcess and applies that
 * same kind of action later, while one that works over time keeps only a PerSecond value and makes
 * a new action at each Apply. The functions that revive a card run on dead targets, and the shield
 * records in its buff how much it gave, so that Undo can take back that much.
 */
#include "battle/functions/life_functions.h"

#include <algorithm>

#include "base/checked.h"
#include "battle/buff.h"
#include "battle/card.h"
#include "net/packets/battle_card.h"

namespace zqd {

using enum eFUNCTION_TYPE;
using FireData = SkillFunctionBase::FireData;

// A tick rolls against ImmuneDotDamage first. The second roll is made only for the hit point
// functions, and only if the first gave no immunity, so at most one immunity action comes back.
Shared<CardAction> SkillFuncAttackBase::CheckImmune(Card& target) {
    const Shared<CardAction> immune =
        ActionType() == eSKILL_ACTION_TYPE::Tick ? RollImmunity(target, ImmuneDotDamage) : nullptr;
    // Compares by position in the enum, so AttackHPRatio to AttackHPRatioEnemyMax must stay
    // together there, with no other function type between them.
    const bool by_hit_points = FunctionType() >= AttackHPRatio && FunctionType() <= AttackHPRatioEnemyMax;
    return immune || !by_hit_points ? immune : RollImmunity(target, ImmuneAttackHPRatio);
}

// Only the two Enemy cases read the target; the rest measure the owner, and a type without a case
// falls back to attack power.
int SkillFuncAttackBase::BaseStat(const Card& owner, const Card& target) const {
    switch (FunctionType()) {
        case AttackDefense: return owner.DefensePower();
        case AttackHPRatio: return owner.m_HP();
        case AttackHPRatioMax: return owner.HPMax();
        case AttackHPRatioEnemy: return target.m_HP();
        case AttackHPRatioEnemyMax: return target.HPMax();
        case AttackShield: return owner.Shield();
        default: return owner.AttackPower();
    }
}

FireData SkillFuncAttackBase::PreProcess(Card& owner, Card& target) {
    const int stat = BaseStat(owner, target);
    FireData data = CalculateBasicValue(static_cast<float>(stat), owner, target);
    // A stat of 0, such as AttackShield from an owner without a shield, ends the function here,
    // before immunity or CalcDamage comes into play.
    if (stat == 0) return std::nullopt;
    // An immune target gets the data back as it stands: no damage is calculated and the value is
    // not converted by PerSecond.
    if (PreProcessImmune(data)) return data;

    const Shared<CardAction> hit = target.CalcDamage(owner, data->m_ProcessValue, FunctionType(), IsDirect());
    if (!hit) {
        target.ResetProcessedByFunction(*this);
        return std::nullopt;
    }
    // The hit is calculated on the whole amount and only then spread over the duration. The action
    // itself keeps the whole amount in intValue.
    data->m_ProcessValue = PerSecond(static_cast<float>(hit->intValue), data->m_ProcessDuration);
    if (!IsDirect()) return PrepareOverTime(*data, hit);
    data->m_PreProcessAction = hit;
    return data;
}

// The roll decides the whole of the damage, and is shown only if it misses.
FireData SkillFuncAttackBase::PrepareOverTime(SkillTargetFireData data, Shared<CardAction> hit) {
    // Both cards are taken from the data, so it must come from a calculation that has filled in
    // m_TargetCard and m_OwnerCard.
    Card& target = *data.m_TargetCard;
    if (!hit->ContainDamageFlag(eCardActionDamageFlag::Immune | eCardActionDamageFlag::Evade)) {
        // The later ticks are made without this hit, so its flag is copied into the data before
        // the hit is given up.
        data.m_DamageFlag = hit->damage_flag;
        target.PUSH_CardAction(hit);
        return data;
    }

    target.AddCardAction(hit);
    // A miss normally ends the function with no data. If the target's special state is of the
    // DeleteBuff type, the data still goes on, marked so that it serves only to remove that
    // state's buff.
    data.m_RemoveSpecialStateBuffOnly = GetSpecialStateType(&target) == eCARD_STATE_TYPE::DeleteBuff;
    if (!data.m_RemoveSpecialStateBuffOnly) target.ResetProcessedByFunction(*this);
    // Only an evaded hit sets off CheckDamageAct; an immune one is just shown.
    if (hit->ContainDamageFlag(eCardActionDamageFlag::Evade))
        target.CheckDamageAct(hit, *data.m_OwnerCard, false, false);
    return data.m_RemoveSpecialStateBuffOnly ? FireData(data) : std::nullopt;
}

void SkillFuncAttackBase::Apply(const Application& application) {
    Card& owner = application.owner;
    Card& target = application.target;
    if (IsDirect()) {
        const bool is_reaction = m_SkillClassType == eSKILL_CLASS_TYPE::ActSkill;
        // Read before ApplyDamage gets the action, so the test below uses the prepared amount
        // whatever happens to the action in there.
        const int damage = application.action->intValue;
        target.ApplyDamage(application.action, owner, false, false, !is_reaction, true, this);
        // A function that belongs to a reaction does not fire AttackActSkill, which keeps one
        // reaction's damage from setting off the next. A hit of 0 fires nothing either.
        if (!is_reaction && damage > 0) owner.FireActSkill(AttackActSkill, target, 0);
        return;
    }

    const Shared<CardAction> tick = target.NewAction(eCardActionType::Damage);
    tick->function_type = FunctionType();
    // The function type is set first because the check gets the whole action. An immune tick is
    // still added to the target, but without an amount, and deals no damage.
    if (target.CheckDamageImmune(*tick)) return target.AddCardAction(tick);
    tick->intValue = ToInt(application.value);
    target.ApplyDamage(tick, owner, false, true, false, true, this);
    // Ticks check for death here themselves; the direct path above leaves without this call.
    target.CheckDieAct(&owner);
}

// HealPercent measures the target's maximum, the other types the owner's attack power. As with
// attacks, CalcHeal sees the whole amount before PerSecond spreads it.
FireData SkillFuncHealBase::PreProcess(Card& owner, Card& target) {
    const int stat = FunctionType() == HealPercent ? target.HPMax() : owner.AttackPower();
    SkillTargetFireData data = CalculateBasicValue(static_cast<float>(stat), owner, target);
    const Shared<CardAction> heal = target.CalcHeal(owner, data.m_ProcessValue, FunctionType(), false);
    if (!heal) {
        target.ResetProcessedByFunction(*this);
        return std::nullopt;
    }
    data.m_ProcessValue = PerSecond(static_cast<float>(heal->intValue), data.m_ProcessDuration);
    if (IsDirect()) {
        // Apply needs this action for a direct heal. Over time only the number is needed, so the
        // other branch gives the action up at once.
        data.m_PreProcessAction = heal;
    } else {
        target.PUSH_CardAction(heal);
    }
    return data;
}

void SkillFuncHealBase::Apply(const Application& application) {
    Shared<CardAction> heal = application.action;
    if (!IsDirect()) {
        heal = application.target.NewAction(eCardActionType::Heal);
        heal->function_type = FunctionType();
        heal->intValue = ToInt(application.value);
    }
    application.target.ApplyHeal(heal, application.owner);
}

FireData SkillFuncGainActive::PreProcess(Card& owner, Card& target) {
    FireData data = CalculateBasicValue(target.m_ActiveTime(), owner, target);
    // For an immune target the value stays unconverted, as in the attack.
    if (!PreProcessImmune(data)) data->m_ProcessValue = PerSecond(data->m_ProcessValue, data->m_ProcessDuration);
    return data;
}

void SkillFuncGainActive::Apply(const Application& application) {
    Card& target = application.target;
    // If the gauge takes nothing, no action is added for it either.
    if (!target.AddActiveTime(application.value, true)) return;
    const SpecialStateData* consumed = GetSpecialStateData(target);
    // Over time, a consumed special state multiplies the number by its count, and a count of 0
    // still counts as 1. A direct function uses 1 whatever the state.
    const auto times = static_cast<float>(consumed && !IsDirect() ? std::max(consumed->special_state_count, 1) : 1);
    // The shown number comes from the written action value, not from the gauge time that was
    // added: a value of 20 with a count of 3 hands 60 to PerSecond.
    AddFunctionAction(target, application.value, target.m_ElapseActiveTime(), m_ActionInfo->ValueType)->intValue =
        ToInt(PerSecond(ActionValue() * times, m_ActionInfo->Duration));
}

// Turns targeting round to the dead, since a living card has nothing to be revived from.
bool SkillFuncResurrection::CanTargeting(const Card& target) const {
    return target.IsDead();
}

FireData SkillFuncResurrection::PreProcess(Card& owner, Card& target) {
    // Measured on the max_hp of the card's data, and before PreResurrection changes the target's
    // state.
    const SkillTargetFireData data = CalculateBasicValue(static_cast<float>(target.m_CardData->max_hp), owner, target);
    target.PreResurrection();
    return data;
}

void SkillFuncResurrection::Apply(const Application& application) {
    // The written percentage goes in as a fraction, so 30 becomes 0.3.
    application.target.SetResurrection(application.value, ActionValue() * 0.01f, true);
}

// Once IsProcessedForNegativeDuration is set, the function no longer answers a death.
bool SkillFuncAutoResurrection::CanProcess(const Card&, const Card& target) const {
    return target.IsDead() && !IsProcessedForNegativeDuration;
}

void SkillFuncAutoResurrection::Apply(const Application& application) {
    Card& target = application.target;
    // There is no PreProcess of its own here, so the amount is worked out at the moment of
    // revival, from the current HPMax. It is cut to whole hit points: 1234.7 gives 1234.
    const float value =
        CalculateBasicValue(static_cast<float>(target.HPMax()), application.owner, target).m_ProcessValue;
    target.SetResurrection(std::trunc(value), ActionValue() * 0.01f, true);
}

bool SkillFuncFinalLife::CanProcess(const Card&, const Card& target) const {
    const CS_CardStateSync& before = *target.StateWhenDieBefore();
    // Looks at the state from before the killing blow. With 500 of 1000 hit points the share is
    // 50, which passes an action value of 50 and fails 51. The test for hp_max keeps the division
    // from a zero divisor.
    return target.IsDead() && before.hp_max >= 1 &&
           static_cast<float>(before.hp) / static_cast<float>(before.hp_max) * 100 >= ActionValue();
}

FireData SkillFuncFinalLife::PreProcess(Card& owner, Card& target) {
    const SkillTargetFireData data = CalculateBasicValue(static_cast<float>(target.m_CardData->max_hp), owner, target);
    target.PreResurrection();
    return data;
}

void SkillFuncFinalLife::Apply(const Application& application) {
    // The calculated value is not used: the card returns with exactly 1 hit point, whatever the
    // action value, which serves only as the threshold in CanProcess.
    application.target.SetResurrection(1, 0, false);
}

// A shield is given once and not renewed by ticks.
bool SkillFuncShield::CanProcess(const Card&, const Card& target) const {
    return ActionType() != eSKILL_ACTION_TYPE::Tick && CanTargeting(target);
}
bool SkillFuncShield::CanAddBuff(const Card& target) const {
    return target.Shield() < target.HPMax();
}

FireData SkillFuncShield::PreProcess(Card& owner, Card& target) {
    const int stat = FunctionType() == ShieldAttackPower ? owner.AttackPower()
                     : FunctionType() == ShieldMaxHP     ? target.HPMax()
                                                         : target.m_HP();
    SkillTargetFireData data = CalculateBasicValue(static_cast<float>(stat), owner, target);
    // A target whose shield has already reached its maximum hit points gets 0, but the data is
    // still returned, so the function is not dropped.
    if (!CanAddBuff(target)) data.m_ProcessValue = 0;
    return data;
}

void SkillFuncShield::Apply(const Application& application) {
    const auto added = static_cast<float>(application.target.ApplyShield(ToInt(application.value)));
    if (application.buff) {
        // Keeps what ApplyShield reports, not what was asked for. If 500 is asked and 200
        // reported, Undo later passes -200 and leaves shield from other sources alone.
        application.buff->DynamicProcessValue = added;
    } else if (added >= 1) {
        // Without a buff to hold the amount, a lasting one is added, but only if at least one
        // point was given.
        AddLastingBuff(application, added);
    }
}

// A passive shield is undone without its buff, and then stays until it is used up.
void SkillFuncShield::Undo(const Application& application) {
    if (application.buff && application.buff->DynamicProcessValue > 0)
        application.target.ApplyShield(-ToInt(application.buff->DynamicProcessValue));
}

}  // namespace zqd
