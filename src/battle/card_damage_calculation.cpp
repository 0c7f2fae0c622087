// How much a hit is worth. The servers compute the same, so the widths and the order of the
// operations and of the draws must stay as they are.
#include <algorithm>
#include <cmath>

#include "base/checked.h"
#include "battle/battle.h"
#include "battle/card.h"
#include "battle/card_deck.h"
#include "net/packets/card_data.h"

namespace zqd {

using enum eFUNCTION_TYPE;

// A certain chance still takes its draw.
bool Card::Roll(float rate) {
    // The draw runs from 1 to 10000, so a rate of 0.25 passes on 2500 or less, a rate of 0 never
    // passes and a rate of 1 always does. Each call uses up a draw, so callers that must not draw
    // at a rate of zero have to test it first.
    return static_cast<float>(mBattle->RandomModule().NextRange(1, 10000)) <= rate * 10000;
}

// Scales this card's defence by its level lead over the attacker. In the default case each level
// is worth a factor of 1.1, so a lead of 2 gives 1.21 and a lag makes it smaller than 1.
float Card::LevelMultiplier(const Card& owner) const {
    if (mBattle->HasBattleFlag(eBattleFlags::IgnoreDamageLevelMultiply)) return 1;
    const float level = m_CardData->level;
    const double lead = level - static_cast<float>(owner.m_CardData->level);
    const auto curve = [&](double constant) {
        // The quotient is formed in float and only then widened; dividing in double would give
        // other digits. At level 1 it is 0, so the curve gives 1 whatever the lead.
        const double share = (level - 1) / level;
        return std::pow(std::pow(static_cast<double>(level), constant) * share + 1, lead);
    };
    switch (mBattle->GlobalType) {
        case eGlobalType::CN:
        case eGlobalType::NE: return static_cast<float>(curve(mBattle->LevelMultiplyConstValue));
        case eGlobalType::JP: return static_cast<float>(curve(-0.15));
        default: return static_cast<float>(std::pow(1.1, lead));
    }
}

// The part of a hit that defence takes away. With 1000 defence against 1000 attack, the three
// listed regions give 990 / 2000 = 0.495, and the others 900 / 3600 = 0.25. For positive powers it
// stays below 0.99 or 0.9, so defence alone never cancels a hit.
float Card::DefenseRatio(const Card& owner, float level_multiplier) const {
    const float defense = level_multiplier * static_cast<float>(DefensePower());
    const auto attack = static_cast<float>(owner.AttackPower());
    const eGlobalType region = mBattle->GlobalType;
    const bool is_global = region == eGlobalType::CN || region == eGlobalType::JP || region == eGlobalType::NE;
    float ratio = is_global ? defense * 0.99f / (defense + attack) : defense * 0.9f / (defense + attack * 2.6f);
    // No defence against no attack.
    if (std::isnan(ratio)) ratio = 0;
    Log("-- CalcDefenseRatio Defense:{0} attackPower:{1} defRatio:{2}", DefensePower(), attack, ratio);
    return ratio;
}

// What a critical adds on top of the normal damage; this card is the one being hit. An amp of 0.5,
// an elastic of 0.25 and a block rate of 0.5 give (1.5 - 0.25 - 0.25) * 0.5 = 0.5, so the hit
// counts 1.5 times. The result can be negative, which both callers have to handle.
float Card::CriticalFactor(const Card& owner) const {
    return (owner.GetFunctionValue(RatioCriticalAmp) + 1 - std::max(0.f, GetFunctionValue(RatioElastic)) -
            std::max(0.f, GetFunctionValue(BlockRate)) * 0.5f) *
           0.5f;
}

float Card::WithDamageModifiers(const Card& owner, float damage) const {
    return std::max(0.f, damage * (owner.GetFunctionValue(IncDamage) - GetFunctionValue(DecDamage) + 1));
}

float Card::BlockOrCritical(Card& owner, CardAction& action, float damage, bool blockable) {
    // Block goes first and ends the method, so a blocked hit is never critical here and takes no
    // critical draw.
    if (const float rate = GetFunctionValue(BlockRate); blockable && rate > 0 && Roll(rate)) {
        action.damage_flag |= eCardActionDamageFlag::Block;
        Log("-- Block:{0} old:{1} -> new:{2}", rate, damage, damage * 0.5f);
        return damage * 0.5f;
    }

    const float rate = owner.GetFunctionValue(CriticalRate);
    // The tests before Roll decide whether a draw is taken at all, so their order is part of the
    // result.
    if (action.function_type == Freeze || !(rate > 0) || !Roll(rate)) return damage;
    const float factor = CriticalFactor(owner);
    // The draw is spent by now, even if the factor leaves no critical.
    if (!(factor > 0)) return damage;
    action.damage_flag |= eCardActionDamageFlag::Critical;
    Log("-- Critical:{0} Factor:{1} old:{2} -> new:{3}", rate, factor, damage, damage * (factor + 1));
    return damage * (factor + 1);
}

// Leaves out frozen cards and, through GetHasFunctionCard, those dead or about to die.
List<Shared<Card>> Card::SolidarityCards() const {
    return m_CardDeck->GetHasFunctionCard(Solidarity, false, {Freeze});
}

// A card outside the link still bears a share of its own: 3 linked cards make 4 shares for it, but
// 3 if it is one of them. Without links the result is 1, so callers can divide by it.
int Card::SolidarityShares(int linked_cards) const {
    return linked_cards == 0 ? 1 : linked_cards + !IsState(Solidarity);
}

// Works out a hit on this card without applying it; ApplyDamage does that. The draws come in the
// order immunity, evasion, block, critical, and a hit stopped early takes no later ones. A dead
// card gives null, while an immune or evaded hit gives an action with its flag.
Shared<CardAction> Card::CalcDamage(Card& owner, float value, eFUNCTION_TYPE attack_type, bool is_direct_damage) {
    mIsDeadPending = false;
    if (IsDead()) return nullptr;
    const float level_multiplier = LevelMultiplier(owner);
    Log("- CalcDamage:{0} attackType:{1} levelMultiplyValue:{2}({3}) is_direct:{4}", value, attack_type,
        level_multiplier, mBattle->HasBattleFlag(eBattleFlags::IgnoreDamageLevelMultiply), is_direct_damage);

    const Shared<CardAction> action = NewAction(eCardActionType::Damage);
    action->function_type = attack_type;
    if (CheckDamageImmune(*action)) return action;

    // The attacker's HitRate lowers the rate, a negative one counts as zero, and the cap comes
    // last: 0.75 - 0.125 = 0.625 becomes 0.5.
    const float evade_rate =
        std::min(0.5f, GetFunctionValue(EvadeRate) - std::max(0.f, owner.GetFunctionValue(HitRate)));
    if (evade_rate > 0 && !IsIncapacitated() && Roll(evade_rate)) {
        Log("-- Evade:{0}", evade_rate);
        action->damage_flag |= eCardActionDamageFlag::Evade;
        return action;
    }

    // These three attack types ignore defence and cannot be blocked either.
    const bool meets_defense =
        attack_type != AttackPierce && attack_type != Freeze && attack_type != AttackHPRatioEnemyMax;
    const float defense_ratio = meets_defense ? DefenseRatio(owner, level_multiplier) : 0;
    if (attack_type == AttackAmp) {
        // The attacker's own missing HP raises the damage: at a quarter of its HP, wounds is 0.75
        // and the value counts 2.5 times.
        const float wounds = 1 - static_cast<float>(owner.m_HP()) / static_cast<float>(owner.HPMax());
        action->floatValue = (1 - defense_ratio) * ((wounds * 2 + 1) * value);
        Log("-- Amp -> HP:{0} HPMax:{1} defRatio:{2} old:{3} -> new:{4}", owner.m_HP(), owner.HPMax(), defense_ratio,
            value, action->floatValue);
    } else {
        action->floatValue = (1 - defense_ratio) * value;
        Log("-- applyValue defRatio:{0} old:{1} -> new:{2}", defense_ratio, value, action->floatValue);
    }

    // floatValue keeps the damage from before this step, because CheckDamageCountBuff starts again
    // from it.
    const float struck = BlockOrCritical(owner, *action, action->floatValue, meets_defense);
    const float damage = WithDamageModifiers(owner, struck);
    Log("-- IncDamage:{0} DecDamage:{1} old:{2} -> new:{3}", owner.GetFunctionValue(IncDamage),
        GetFunctionValue(DecDamage), struck, damage);
    action->intValue = ToInt(damage);

    if (is_direct_damage) {
        const int own_share = action->intValue / SolidarityShares(SolidarityCards().Count());
        // Foretells whether this card's share will kill it: 300 HP and 200 shield do not outlast
        // 500. The sum is made in 64 bits, since two large ints could overflow.
        mIsDeadPending = int64_t{_mHP} + mShield <= own_share;
        if (mIsDeadPending) Log("-- DeadPending:{0}", own_share);
    }
    return action;
}

bool Card::CheckDamageImmune(CardAction& damage_action) {
    const float chance = GetFunctionValue(ImmuneDamage);
    // ImmuneAll and Freeze settle it without a draw; only a positive ImmuneDamage chance takes
    // one.
    if (!IsState(ImmuneAll) && !IsState(Freeze) && !(chance > 0 && Roll(chance))) return false;
    Log("-- ImmuneDamage:{0} ImmuneAll:{1}", chance, GetFunctionValue(ImmuneAll));
    damage_action.damage_flag |= eCardActionDamageFlag::Immune;
    damage_action.intValue = 0;
    return true;
}

// Takes a draw even at a value of 0. Null means that the effect is not resisted. Otherwise the
// action names the immunity and the function it stopped, and it is left to the caller to queue it.
Shared<CardAction> Card::CheckImmuneActive(float immune_value, eFUNCTION_TYPE immune_func_type,
                                           eFUNCTION_TYPE immune_src_func_type) {
    if (!Roll(immune_value)) return nullptr;
    const Shared<CardAction> action = NewAction(eCardActionType::Immune);
    action->function_type = immune_func_type;
    action->intValue = ToNumber(immune_src_func_type);
    return action;
}

}  // namespace zqd
