/*
 * Sorts effect functions and card states into fixed groups and derives defaults from those groups:
 * how a value is read, which state a card shows, how a lasting action is applied. The groups are
 * ranges over the declared order of the enums plus a few single values, so the order of the
 * enumerators is part of the logic here. The three derivations at the end build on the group
 * tests. Nothing keeps state, so calls may come in any order.
 */
#include "tables/function_types.h"

namespace zqd {
namespace {

using enum eFUNCTION_TYPE;

// Both ends count. An enumerator declared between `first` and `last` joins the group without any
// change here, and one moved out of the range leaves it.
bool InRange(eFUNCTION_TYPE type, eFUNCTION_TYPE first, eFUNCTION_TYPE last) {
    return type >= first && type <= last;
}

}  // namespace

bool FunctionTypes::IsActSkill(eFUNCTION_TYPE type) {
    return InRange(type, HitActSkill, DieActSkill) || InRange(type, StartBattleActSkill, DeactivatedActSkill) ||
           type == ResurrectionActSkill || InRange(type, HealActSkill, FriendTargetActSkill);
}

bool FunctionTypes::IsAttackBase(eFUNCTION_TYPE type) {
    return InRange(type, Attack, AttackDrain) || type == AttackDefense || InRange(type, AttackHPRatio, AttackShield);
}

bool FunctionTypes::IsMarkerSkill(eFUNCTION_TYPE type) {
    return InRange(type, MarkerDamage, MarkerDeBuff);
}

bool FunctionTypes::IsMinStatApplyFunction(eFUNCTION_TYPE type) {
    return InRange(type, RatioMaxHP, DecDamage);
}

bool FunctionTypes::IsShieldFunction(eFUNCTION_TYPE type) {
    return type == Shield || type == ShieldMaxHP || type == ShieldAttackPower;
}

bool FunctionTypes::IsCountBuffFunction(eFUNCTION_TYPE type) {
    return InRange(type, EvadeChance, DamageImmuneChance);
}

bool FunctionTypes::IsSpecialStateApplyDurationFunction(eFUNCTION_TYPE type) {
    return InRange(type, Taunt, Exhaust) || type == Freeze || type == InstantKill || type == Solidarity;
}

bool FunctionTypes::IsRemoveBuffFunction(eFUNCTION_TYPE type) {
    return type == RemoveBuff || type == RemoveDeBuff || InRange(type, RemoveTaunt, RemoveSolidarity);
}

bool FunctionTypes::IsSubSkillIncludeFunction(eFUNCTION_TYPE type) {
    return type == TimerActiveSkill;
}

// Relies on the order of `eCARD_STATE_TYPE`, which is separate from that of `eFUNCTION_TYPE`; the
// two marker ranges have to be kept in step by hand.
bool FunctionTypes::IsMarkerState(eCARD_STATE_TYPE state) {
    return state >= eCARD_STATE_TYPE::MarkerDamage && state <= eCARD_STATE_TYPE::MarkerDeBuff;
}

bool FunctionTypes::IsDeleteState(eCARD_STATE_TYPE state) {
    return state == eCARD_STATE_TYPE::DeleteBuff || state == eCARD_STATE_TYPE::DeleteDeBuff;
}

bool FunctionTypes::IsSpecialState(eCARD_STATE_TYPE state) {
    return IsMarkerState(state) || IsDeleteState(state);
}

eFUNCTION_VALUE_TYPE FunctionTypes::GetValueType(eFUNCTION_TYPE type) {
    // Lists the functions whose value is a plain amount. Whatever is not listed falls to Percent,
    // so a new function that carries an amount or an IDN has to be covered by one of these tests.
    const bool is_amount = InRange(type, AddMaxHP, AddDefensePower) || type == ImmuneAll || type == TimerActiveSkill ||
                           type == AddCoolTime || IsRemoveBuffFunction(type) || IsActSkill(type) ||
                           IsMarkerSkill(type) || IsCountBuffFunction(type) ||
                           IsSpecialStateApplyDurationFunction(type);
    return is_amount ? eFUNCTION_VALUE_TYPE::Value : eFUNCTION_VALUE_TYPE::Percent;
}

eCARD_STATE_TYPE FunctionTypes::GetStateType(eFUNCTION_TYPE type) {
    // The groups are tested before the switch, so all their members share one state: ShieldMaxHP
    // and ShieldAttackPower both show Shield. A function without a case shows no state.
    if (IsAttackBase(type)) return eCARD_STATE_TYPE::Damage;
    if (IsShieldFunction(type)) return eCARD_STATE_TYPE::Shield;
    switch (type) {
        case Heal:
        case HealPercent: return eCARD_STATE_TYPE::Heal;
        case Taunt: return eCARD_STATE_TYPE::Taunt;
        case Aim: return eCARD_STATE_TYPE::Aim;
        case Stun: return eCARD_STATE_TYPE::Stun;
        case Sleep: return eCARD_STATE_TYPE::Sleep;
        case Silence: return eCARD_STATE_TYPE::Silence;
        case Exhaust: return eCARD_STATE_TYPE::Exhaust;
        case ImmuneAll: return eCARD_STATE_TYPE::ImmuneAll;
        case MarkerDamage: return eCARD_STATE_TYPE::MarkerDamage;
        case MarkerState: return eCARD_STATE_TYPE::MarkerState;
        case MarkerDeBuff: return eCARD_STATE_TYPE::MarkerDeBuff;
        case Freeze: return eCARD_STATE_TYPE::Freeze;
        case InstantKill: return eCARD_STATE_TYPE::InstantKill;
        case Solidarity: return eCARD_STATE_TYPE::Solidarity;
        case Sacrifice: return eCARD_STATE_TYPE::Sacrifice;
        default: return eCARD_STATE_TYPE::None;
    }
}

eSKILL_ACTION_TYPE FunctionTypes::GetDurationActionType(eFUNCTION_TYPE type, float duration) {
    // This test comes first, so for its members the duration plays no part.
    if (InRange(type, Heal, Resurrection) || IsAttackBase(type) || IsRemoveBuffFunction(type)) {
        return eSKILL_ACTION_TYPE::Tick;
    }
    if (!IsMarkerSkill(type)) return eSKILL_ACTION_TYPE::Continue;
    // Only marker functions get this far. The comparison is exact: no duration but
    // `kDurationEndless` itself gives Tick, any other gives Direct.
    return duration == kDurationEndless ? eSKILL_ACTION_TYPE::Tick : eSKILL_ACTION_TYPE::Direct;
}

}  // namespace zqd
