// What a calculated hit does to a card, and what comes back to the attacker.
#include <algorithm>
#include <climits>

#include "base/checked.h"
#include "battle/buff.h"
#include "battle/card.h"
#include "battle/skill_function_base.h"
#include "net/packets/battle_card.h"
#include "tables/skill_action_info.h"

namespace zqd {

using enum eFUNCTION_TYPE;
using Outcome = eCardActionDamageFlag;

// Must run before shield or HP change, as both damage paths do. It overwrites the existing record,
// so that keeps only the state before the latest hit.
void Card::RememberStateBeforeDamage() {
    mStateWhenDieBefore->hp = _mHP;
    mStateWhenDieBefore->hp_max = HPMax();
    mStateWhenDieBefore->shield = mShield;
}

void Card::WakeUp() {
    // The buff type is ignored and the count is unlimited, so no Sleep buff survives on account of
    // its type or number.
    RemoveBuffByFunction(Sleep, Buff::eRemoveType::RemoveBySkill, true, INT_MAX);
}

// Applies a hit that CalcDamage has worked out. Counted buffs may change it first, then it is
// shared with linked cards, then shield and HP pay. Drain and reflection follow, and last come
// death or the reactions of a survivor. Nothing happens to a dead card.
void Card::ApplyDamage(Shared<CardAction> action, Card& owner, bool by_counter, bool by_dotdamage,
                       bool check_damage_act, bool check_owner_heal, SkillFunctionBase* func_base) {
    if (IsDead()) return;
    RememberStateBeforeDamage();
    const int old_hp = _mHP;
    const int old_shield = mShield;
    // Kept before CheckDamageCountBuff and ShareDamage rewrite the action. Reflection works from
    // this full hit, while drain works from the HP really lost.
    const int calculated = action->intValue;
    AddCardAction(action);

    // A counter blow skips the call altogether, so it neither uses up counted buffs nor is changed
    // by them.
    const bool forced_counter = !by_counter && HasFlag(CheckDamageCountBuff(owner, *action), Outcome::Counter);
    const int damage = ShareDamage(owner, *action);
    const int hp_damage = ApplyHPOrShield(owner, damage, action->function_type, func_base);
    Log("- ApplyDamage:{0} counter:{1} dotdamage:{2} OldHP:{3} -> HP:{4} OldShield:{5} -> Shield:{6} hp_damage:{7}",
        damage, by_counter, by_dotdamage, old_hp, _mHP, old_shield, mShield, hp_damage);
    DrainAndReflect(owner, action->function_type, calculated, hp_damage, check_owner_heal, !by_counter);

    const bool may_react = !by_counter && !by_dotdamage;
    // An RGCB card keeps its HP on a fatal hit and only raises the flag, so IsDead alone would
    // miss it.
    if (IsDead() || mRGCBDeadPending) {
        SetDead(&owner, eBattleAllDeadType::None);
        // The dead check is off here, as otherwise CheckDamageAct would return at once for this
        // card.
        if (may_react && check_damage_act) CheckDamageAct(action, owner, false, false);
        return;
    }

    // CalcDamage may have predicted a death that did not come, for example because a counted buff
    // lowered the damage. Left set, the flag would keep this card out of GetHasFunctionCard.
    mIsDeadPending = false;
    // Tests the card's share and not hp_damage, so a hit that the shield takes in full still wakes
    // the card.
    if (damage >= 1) WakeUp();
    // Counter blows do not get past this line, which keeps two cards from countering each other
    // without end.
    if (!may_react || (func_base && func_base->IsCounterReaction())) return;
    Counter(owner, *action, forced_counter);
    if (check_damage_act) CheckDamageAct(action, owner, false, true);
}

// Returns this card's share.
int Card::ShareDamage(Card& owner, CardAction& action) {
    // A hit of zero, such as an immune or evaded one, is not shared and needs no lookup.
    const List<Shared<Card>> linked = action.intValue >= 1 ? SolidarityCards() : List<Shared<Card>>();
    if (linked.IsEmpty()) return action.intValue;
    const int shares = SolidarityShares(linked.Count());
    // Whole-number division drops the remainder: 1000 over 3 shares is 333 each. The action is
    // rewritten too, so later readers see the share.
    const int share = action.intValue /= shares;
    Log("- SolidarityApplyDamage:{0} count:{1} has_self:{2}", share, linked.Count(), shares - linked.Count());
    for (const Shared<Card>& card : linked) {
        // The others are hit through ApplyDirectDamange, which does not share again, so a share is
        // never split a second time.
        if (card.Get() != this) card->ApplyDirectDamange(owner, share, Solidarity, true);
    }
    return share;
}

void Card::DrainAndReflect(Card& owner, eFUNCTION_TYPE attack_type, int calculated, int hp_damage, bool drain,
                           bool reflect) {
    // Only HP loss feeds the drain; what a shield absorbed gives nothing. AttackDrain adds half on
    // top of the ratio: 200 HP lost at a ratio of 0.25 gives 150 before CalcHeal.
    const float drained = static_cast<float>(hp_damage) *
                          (owner.GetFunctionValue(RatioHPDrain) + (attack_type == AttackDrain ? 0.5f : 0));
    if (drain && drained > 0) owner.ApplyHeal(owner.CalcHeal(owner, drained, RatioHPDrain, false), owner);

    if (!reflect || !IsState(RatioDamageReflection)) return;
    // The attacker's RatioElastic weakens the reflection, and a negative one counts as zero. With
    // ratios of 0.5 and 0.25, a calculated hit of 1000 sends back 250.
    const float ratio = GetFunctionValue(RatioDamageReflection) - std::max(0.f, owner.GetFunctionValue(RatioElastic));
    const float reflected = static_cast<float>(calculated) * ratio;
    // Direct damage does not come through here again, so two reflecting cards do not pass a hit
    // back and forth.
    if (reflected > 0) owner.ApplyDirectDamange(*this, ToInt(reflected), RatioDamageReflection, false);
}

// Half of the attacker's BlockRate is taken off the chance: 0.5 against a BlockRate of 0.5 leaves
// 0.25.
void Card::Counter(Card& owner, CardAction& action, bool forced) {
    float chance = GetFunctionValue(CounterRate) + std::max(0.f, owner.GetFunctionValue(BlockRate)) * -0.5f;
    if (IsState(Stun) || IsState(Freeze)) chance = 0;
    // Comes after the Stun and Freeze test, so a forced counter also works in those states.
    if (forced) chance = 1;
    if (!(chance > 0) || !Roll(chance)) return;

    action.damage_flag |= Outcome::Counter;
    Log("-- Counter:{0}", chance);
    const Shared<CardAction> blow = owner.CalcDamage(*this, static_cast<float>(AttackPower()), Attack, true);
    // CalcDamage gives null for a dead card, and reflection may have killed the attacker just
    // before.
    if (!blow) return;
    // Marked as a counter and without drain, so the blow is not countered, reflected or turned
    // into healing.
    owner.ApplyDamage(blow, *this, true, false, true, false, nullptr);
    FireActSkill(CounterActSkill, owner, 0);
}

// Lets at most one counted effect decide the hit, in the order immune, evade, block, and then the
// attacker's critical. CounterChance is looked at separately and can join any of them. The
// returned flags tell ApplyDamage whether to force a counter.
eCardActionDamageFlag Card::CheckDamageCountBuff(Card& owner, CardAction& damage_action) {
    Outcome outcome = Outcome::None;
    eFUNCTION_TYPE counted = eFUNCTION_TYPE::None;
    Card* holder = this;
    std::optional<float> factor;
    if (IsState(DamageImmuneChance) || IsState(EvadeChance)) {
        counted = IsState(DamageImmuneChance) ? DamageImmuneChance : EvadeChance;
        outcome = counted == EvadeChance ? Outcome::Evade : Outcome::Immune;
        Log("-- {0}:{1}", counted, GetFunctionValue(counted));
        damage_action.intValue = 0;
    } else if (IsState(BlockChance)) {
        counted = BlockChance;
        outcome = Outcome::Block;
        damage_action.damage_flag &= ~Outcome::Critical;
        factor = 0.5f;
    } else if (owner.IsState(CriticalChance)) {
        counted = CriticalChance;
        outcome = Outcome::Critical;
        // The critical buff belongs to the attacker, so it has to be looked up and used up on that
        // card.
        holder = &owner;
        factor = std::max(CriticalFactor(owner), 0.f) + 1;
    }
    // Done before the Counter flag joins the outcome. The action gets that flag only in Counter,
    // once a counter really happens.
    damage_action.damage_flag |= outcome;
    const Shared<Buff> buff = outcome == Outcome::None ? nullptr : holder->FindDamageCountBuff(counted);

    if (IsState(CounterChance)) {
        outcome |= Outcome::Counter;
        if (const Shared<Buff> counter = FindDamageCountBuff(CounterChance)) counter->ProcessBuff(false);
    }
    if (factor) {
        // Starts again from floatValue, the damage before CalcDamage applied its own block or
        // critical. If 1000 had become 1500 by a critical, a counted block gives 500 and not 750,
        // before the modifiers.
        damage_action.intValue = ToInt(WithDamageModifiers(owner, damage_action.floatValue * *factor));
        Log("-- {0}:{1} IncDamage:{2} DecDamage:{3}", counted, holder->GetFunctionValue(counted),
            owner.GetFunctionValue(IncDamage), GetFunctionValue(DecDamage));
    }
    // Processed only after the damage and the log have read the function values, since processing
    // may change them.
    if (buff) buff->ProcessBuff(false);
    return outcome;
}

// Picks the buff that runs out first and, among equal durations, the one with the lowest dynamic
// value. A duration of 5 with value 1 goes before 5 with 3, and both before 8 with 1. A full tie
// keeps the earlier one, and null means there is none.
Shared<Buff> Card::FindDamageCountBuff(eFUNCTION_TYPE func_type) const {
    const auto urgency = [](const Buff& buff) { return std::pair(buff.RemainDuration(), buff.DynamicProcessValue); };
    Shared<Buff> best;
    for (const Shared<Buff>& buff : mBuffList) {
        if (buff->RemoveReservedSet() || buff->BuffFunctionType() != func_type) continue;
        if (!best || urgency(*buff) < urgency(*best)) best = buff;
    }
    return best;
}

// Fires the skills that answer a hit. Immune, evade and block each end the matter, while a
// critical goes on, so the attacker's CriticalActSkill and this card's HitActSkill can both fire.
// Damage over time does not fire HitActSkill.
void Card::CheckDamageAct(Shared<CardAction> action, Card& owner, bool by_dotdamage, bool dead_check) {
    Log("- CheckDamageAct");
    if (!action || (dead_check && IsDead())) return;
    Log("----- damage:{0} flag:{1} is_dot:{2} dead_check:{3} IsDead:{4}", action->intValue, action->damage_flag,
        by_dotdamage, dead_check, IsDead());

    if (action->ContainDamageFlag(Outcome::Immune)) return;
    if (action->ContainDamageFlag(Outcome::Evade)) return FireActSkill(EvadeActSkill, owner, 0);
    if (action->ContainDamageFlag(Outcome::Block)) return FireActSkill(BlockActSkill, owner, 0);
    if (action->ContainDamageFlag(Outcome::Critical)) owner.FireActSkill(CriticalActSkill, *this, 0);
    if (action->intValue >= 1 && !by_dotdamage) FireActSkill(HitActSkill, owner, 0);
}

// Damage that skips evasion, block, critical, sharing, drain and counters. Only immunity and the
// shield stand in its way.
void Card::ApplyDirectDamange(Card& owner, int damage, eFUNCTION_TYPE func_type, bool is_dead_check) {
    if (IsDead()) return;
    RememberStateBeforeDamage();
    const int old_hp = _mHP;
    const int old_shield = mShield;

    const Shared<CardAction> action = NewAction(eCardActionType::Damage);
    action->function_type = func_type;
    action->intValue = damage;
    if (func_type == RatioDamageReflection) action->damage_flag = Outcome::Reflection;
    if (func_type == Solidarity) action->damage_flag = Outcome::Solidarity;
    AddCardAction(action);
    // The action is already queued here, so an immune hit still leaves an entry.
    if (CheckDamageImmune(*action)) return;

    ApplyHPOrShield(owner, damage, func_type, nullptr);
    Log("- DirectApplyDamage:{0} OldHP:{1} -> HP:{2} OldShield:{3} -> Shield:{4}", damage, old_hp, _mHP, old_shield,
        mShield);
    if (IsDead()) {
        SetDead(&owner, eBattleAllDeadType::None);
        if (is_dead_check) CheckDieAct(&owner);
    } else if (damage > 0) {
        WakeUp();
    }
}

// Takes from the shield that ends soonest first. Returns the damage that is left.
int Card::AbsorbWithShield(int damage, SkillFunctionBase* func_base) {
    // Works on its own list of buffs, so the sorting does not reorder mBuffList and RemoveBuff
    // does not disturb the loop. With shields of 300 and 500 in that order and 400 damage, the
    // first is used up and removed, the second keeps 400, and 0 is returned.
    List<Shared<Buff>> buffs =
        mBuffList.FindAll([&](const Shared<Buff>& buff) { return buff->IsShieldDamageAvailable(func_base); });
    buffs.Sort([](const Shared<Buff>& a, const Shared<Buff>& b) { return a->SortDuration() < b->SortDuration(); });

    int shield = mShield;
    int remaining = damage;
    for (const Shared<Buff>& buff : buffs) {
        const int held = ToInt(buff->DynamicProcessValue);
        if (held >= remaining || held >= 1) {
            const int taken = std::min(held, remaining);
            buff->DynamicProcessValue = static_cast<float>(SaturatingSub(held, taken));
            // Anything below one whole point is spent, because only whole points can be taken from
            // a shield.
            if (buff->DynamicProcessValue < 1) RemoveBuff(buff, Buff::eRemoveType::Normal);
            shield = SaturatingSub(shield, taken);
            remaining -= taken;
        }
        if (shield < 1 || remaining < 1) break;
    }
    // Set once from the running total, which replaces whatever mShield became while buffs were
    // removed.
    SetShield(shield);
    Log("- ApplyHPOrShield_2 damage:{0} shieldbuff:{1} remain_damage:{2} remain_shield:{3}", damage, buffs.Count(),
        remaining, shield);
    return remaining;
}

// Returns the HP lost, without overkill: 250 damage left against 100 HP returns 100, though the
// meter records 250. When the shield takes everything there is no meter entry.
int Card::ApplyHPOrShield(Card& owner, int damage, eFUNCTION_TYPE func_type, SkillFunctionBase* func_base) {
    Log("- ApplyHPOrShield_1 damage:{0} shield:{1} func:{2} func_base:{3}", damage, mShield, func_type,
        func_base ? FormatArg(func_base->FunctionType()) : FormatArg("null"));
    const int remaining = AbsorbWithShield(damage, func_base);
    if (remaining <= 0) return remaining;

    const auto meter = CreateCardMeter<CardDamageMeter>(eCardMeterTypeFlag::Damage, owner);
    meter->damage = remaining;
    AddCardMeter(meter);

    const int lost = std::min(_mHP, remaining);
    mRGCBDeadPending = IsRGCBCard() && _mHP <= remaining;
    // The HP of an RGCB card is left alone; mRGCBDeadPending tells ApplyDamage about the fatal hit
    // instead.
    if (!IsRGCBCard()) SetHP(_mHP - lost, true);
    return lost;
}

}  // namespace zqd
