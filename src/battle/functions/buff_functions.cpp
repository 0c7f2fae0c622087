/*
 * Implements the skill functions that change a target's values and states through the hooks of
 * SkillFunctionBase. Most add their value to the target's sums when applied and subtract it in
 * Undo when the effect ends. A table ties each state or marker to its immunity and removal, and
 * serves both the immunity checks and the removing functions. For some states the way a buff ends
 * matters, as a normal end can bring damage or death that a removal by skill does not.
 */
#include "battle/functions/buff_functions.h"

#include <algorithm>

#include "base/checked.h"
#include "battle/battle.h"
#include "battle/buff.h"
#include "battle/card.h"

namespace zqd {
namespace {

using enum eFUNCTION_TYPE;
using FireData = SkillFunctionBase::FireData;

// The immunity to a state or a marker, and the removal of it.
struct Counterparts {
    eFUNCTION_TYPE effect;
    eFUNCTION_TYPE immunity;
    eFUNCTION_TYPE removal;
};

// None stands for a missing counterpart: Freeze has no removal, Taunt no immunity. Lookups take
// the first matching row, so an effect or removal must not be listed twice.
constexpr Counterparts kCounterparts[] = {
    {Stun, ImmuneStun, RemoveStun},
    {Sleep, ImmuneSleep, RemoveSleep},
    {Silence, ImmuneSilence, RemoveSilence},
    {Exhaust, ImmuneExhaust, RemoveExhaust},
    {Freeze, ImmuneFreeze, None},
    {InstantKill, ImmuneInstantKill, RemoveInstantKill},
    {MarkerDamage, ImmuneMarkerDamage, RemoveMarkerDamage},
    {MarkerState, ImmuneMarkerState, RemoveMarkerState},
    {MarkerDeBuff, ImmuneMarkerDeBuff, RemoveMarkerDeBuff},
    {Taunt, None, RemoveTaunt},
    {Aim, None, RemoveAim},
    {Sacrifice, None, RemoveSacrifice},
    {Solidarity, None, RemoveSolidarity},
    {Shield, None, RemoveShield},
};

// The member pointer chooses the column to search: RemoveStun in the removal column finds the Stun
// row. An unlisted type gives a value-initialised row.
Counterparts CounterpartsBy(eFUNCTION_TYPE Counterparts::*field, eFUNCTION_TYPE type) {
    const auto* found = std::ranges::find(kCounterparts, type, field);
    return found == std::end(kCounterparts) ? Counterparts{} : *found;
}

eFUNCTION_TYPE ImmunityTo(eFUNCTION_TYPE effect) {
    return CounterpartsBy(&Counterparts::effect, effect).immunity;
}

// Kills regardless of HP and shield. The meter must read the HP before it is set to 0, or the
// damage recorded would be 0. An RGCB card is just marked as pending death; its HP and the death
// check are left alone here.
void Kill(Card& owner, Card& target) {
    if (target.IsDead()) return;
    target.RememberStateBeforeDamage();
    target.SetShield(0);
    const auto meter = target.CreateCardMeter<CardDamageMeter>(eCardMeterTypeFlag::Damage, owner);
    meter->damage = target.m_HP();
    target.AddCardMeter(meter);
    if (target.IsRGCBCard()) return target.SetRGCBDeadPending(true);
    target.SetHP(0, false);
    target.SetDead(&owner, eBattleAllDeadType::None);
    target.CheckDieAct(&owner);
}

}  // namespace

void SkillFuncAddFunctionValue::Apply(const Application& application) {
    Change(application.target, application.value, !application.is_passive, true);
}
void SkillFuncAddFunctionValue::Undo(const Application& application) {
    Change(application.target, -application.value, false, false);
}

// A rise of the maximum heals by as much, and a fall only cuts what lies above it.
void SkillFuncAddFunctionValue::Change(Card& target, float value, bool notify, bool may_heal) {
    // Both old values must be read before the new one is added, because the maximum depends on it.
    const int old_max = target.HPMax();
    const int old_hp = target.m_HP();
    AddOwnValue(target, value, notify);
    if (FunctionType() != AddMaxHP && FunctionType() != RatioMaxHP) return;

    const int max = target.HPMax();
    // At 80 of 100, a maximum raised to 130 heals 30 and gives 110; undoing it cuts the HP to 100.
    // Undoing a reduction does not heal: 90 of 100 falls to 70 of 70 and then stays at 70 of 100.
    const int healed = may_heal ? std::max(SaturatingSub(max, old_max), 0) : 0;
    if (!target.IsRGCBCard() && (max != old_max || !may_heal))
        target.SetHP(std::min(SaturatingAdd(old_hp, healed), max), true);
    target.SetShield(std::min(target.Shield(), target.HPMax()));
    target.Log("- HP Change old:{0}/{1} -> new:{2}/{3}", old_hp, old_max, target.m_HP(), target.HPMax());
}

Shared<CardAction> SkillFuncSetState::CheckImmune(Card& target) {
    if (FunctionType() == Solidarity) return nullptr;
    if (target.IsState(ImmuneAll)) return target.CheckImmuneActive(1, ImmuneAll, FunctionType());
    const eFUNCTION_TYPE immunity = ImmunityTo(FunctionType());
    const float chance = target.GetFunctionValue(ImmuneCC) + (immunity == None ? 0 : target.GetFunctionValue(immunity));
    return chance > 0 ? target.CheckImmuneActive(chance, immunity, FunctionType()) : nullptr;
}

// A frozen card takes no second freeze, so the first buff and the attack power stored in it stay
// in force.
bool SkillFuncSetState::CanAddBuff(const Card& target) const {
    return FunctionType() != Freeze || !target.IsState(Freeze);
}

// Stun, Sleep, Silence and Freeze also break off the target's casts. Freeze stores the owner's
// attack power in the buff, so the thaw damage uses the power at this moment, not at the end.
void SkillFuncSetState::Apply(const Application& application) {
    Card& target = application.target;
    const eFUNCTION_TYPE state = FunctionType();
    AddOwnValue(target, application.value, true);
    if (state == Stun || state == Sleep || state == Silence || state == Freeze) target.AllSkillCastingReset(true);
    if (state == Freeze && application.buff)
        application.buff->DynamicProcessValue = static_cast<float>(application.owner.AttackPower());
    // A direct instant kill has no buff whose end would take the value back, so that happens here
    // before the kill.
    if (state == InstantKill && IsDirect()) {
        AddOwnValue(target, -application.value, false);
        Kill(application.owner, target);
    }
}

// The state is lifted first, so the thaw damage is worked out on a card without this freeze. Just
// a normal end of the buff kills or hurts; any other way of removal spares the target.
void SkillFuncSetState::Undo(const Application& application) {
    Card& owner = application.owner;
    Card& target = application.target;
    AddOwnValue(target, -application.value, false);
    if (!application.buff || application.buff->RemoveType() != Buff::eRemoveType::Normal) return;
    if (FunctionType() == InstantKill) Kill(owner, target);
    if (FunctionType() != Freeze) return;

    const Shared<CardAction> thaw = target.CalcDamage(owner, application.buff->DynamicProcessValue, Freeze, true);
    if (!thaw) return;
    target.ApplyDamage(thaw, owner, false, true, false, false, this);
    target.CheckDieAct(&owner);
}

bool SkillFuncCountBuff::CanProcess(const Card&, const Card& target) const {
    return ActionValue() > 0 && CanTargeting(target);
}

// The value counts from here on, ahead of the buff; the servers do the same.
FireData SkillFuncCountBuff::PreProcess(Card& owner, Card& target) {
    const SkillTargetFireData data = CalculateBasicValue(1, owner, target);
    AddOwnValue(target, data.m_ProcessValue, false);
    return data;
}

// PreProcess has already added the value, so it is not added again here. Without a buff, a direct
// call creates the lasting one. With a buff, an action whose boolValue is false uses up one count
// and reports what is left: 2 goes to 1, then 0, and the buff is removed.
void SkillFuncCountBuff::Apply(const Application& application) {
    Buff* buff = application.buff;
    if (!buff) {
        if (IsDirect()) AddLastingBuff(application, application.value);
        return;
    }
    const bool is_use = application.action && !application.action->boolValue;
    if (is_use) application.action->floatValue = buff->DynamicProcessValue -= 1;
    if (buff->DynamicProcessValue <= 0)
        application.target.RemoveBuff(buff->shared_from_this(), Buff::eRemoveType::Normal);
}

void SkillFuncCountBuff::Undo(const Application& application) {
    AddOwnValue(application.target, -application.value, false);
}

Shared<CardAction> SkillFuncMarkerBuff::CheckImmune(Card& target) {
    return RollImmunity(target, ImmunityTo(FunctionType()));
}

void SkillFuncMarkerBuff::Apply(const Application& application) {
    Card& target = application.target;
    const int limit = target.GetBattle().MarkerBuffMaxStack;
    const bool endless = application.buff && application.buff->Duration() == kDurationEndless;
    // Fills just the room below the stack limit: with a limit of 10 and 8 markers present, a value
    // of 5 adds 2. At the limit the loop does not run. Each marker is its own buff, and is endless
    // when the buff that brings it is.
    const float count = std::min(application.value,
                                 static_cast<float>(SaturatingSub(limit, target.GetMarkerBuffCount(FunctionType()))));
    for (int added = 0; static_cast<float>(added) < count; ++added) {
        target.AddBuff(*this, 1, endless ? kDurationEndless : m_ActionInfo->Duration, 0, application.owner, true,
                       false);
    }
}

FireData SkillFuncRemoveBuff::PreProcess(Card& owner, Card& target) {
    SkillTargetFireData data = CalculateBasicValue(1, owner, target);
    data.m_ProcessValue = PerSecond(data.m_ProcessValue, data.m_ProcessDuration);
    return data;
}

// Removes up to count buffs and returns how many went. The default case turns a removal into its
// effect, such as RemoveSleep into Sleep. The reason RemoveBySkill matters to
// SkillFuncSetState::Undo, which then neither kills nor deals thaw damage.
int SkillFuncRemoveBuff::Remove(Card& target, int count) const {
    constexpr auto kBySkill = Buff::eRemoveType::RemoveBySkill;
    const auto is_marker = [](const Buff& buff) {
        return buff.BuffType() != eSKILL_BUFF_TYPE::None && IsMarkerSkill(buff.BuffFunctionType());
    };
    switch (FunctionType()) {
        case RemoveBuff: return target.RemoveBuffByType(eSKILL_BUFF_TYPE::Buff, count);
        case RemoveDeBuff: return target.RemoveBuffByType(eSKILL_BUFF_TYPE::DeBuff, count);
        case RemoveMarker: return target.RemoveBuffsWhere(is_marker, kBySkill, count);
        default:
            return target.RemoveBuffByFunction(CounterpartsBy(&Counterparts::removal, FunctionType()).effect, kBySkill,
                                               false, count);
    }
}

void SkillFuncRemoveBuff::Apply(const Application& application) {
    // When nothing was removed, no action is recorded.
    if (Remove(application.target, ToInt(application.value)) == 0) return;
    AddFunctionAction(application.target, application.value, application.value, m_ActionInfo->ValueType);
}

}  // namespace zqd
