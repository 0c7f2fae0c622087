// A card's gauge, and what it does when that is full.
#include <algorithm>
#include <cmath>

#include "base/checked.h"
#include "battle/act_skill.h"
#include "battle/active_skill.h"
#include "battle/buff.h"
#include "battle/card.h"
#include "battle/card_deck.h"
#include "battle/passive_skill.h"
#include "tables/card_info.h"
#include "tables/skill_info.h"

namespace zqd {
namespace {

using enum eFUNCTION_TYPE;

// To two decimals, with a half towards zero.
double RoundOvershoot(double seconds) {
    // Subtracting half before ceil sends an exact half down: 0.125 becomes 0.12 and 0.126 becomes
    // 0.13. Negative input mirrors this, so -0.125 gives -0.12.
    return (seconds >= 0 ? std::ceil(seconds * 100 - 0.5) : std::floor(seconds * 100 + 0.5)) / 100;
}

// A tick may add to the list, which then waits for the next one, or take from it.
template <class Item, class... Args>
void TickEach(const List<Shared<Item>>& items, Args... args) {
    // The count is taken once, so items added by a tick are not reached in this pass, and the
    // second bound stops the loop when the list shrinks. The copied Shared keeps an item alive if
    // its own tick takes it off the list.
    for (int i = 0, count = items.Count(); i < count && i < items.Count(); ++i) Shared<Item>(items[i])->Tick(args...);
}

}  // namespace

bool Card::IsIncapacitated() const {
    return IsState(Stun) || IsState(Sleep) || IsState(Freeze);
}

// Caches whether the gauge stands still. AddActiveTime reads the flag, and recomputes it just for
// gains from skills, since those can arrive after a state has changed within the tick.
void Card::CheckIgnoreActiveTime() {
    const auto is_casting = [](const Shared<ActiveSkill>& skill) { return skill->RemainCastingTime() > 0; };
    IgnoreActiveTime = IsDead() || mActiveSkillList.Exists(is_casting) || IsIncapacitated();
}

// A full gauge is not enough to act: m_ManualActivated blocks the card until ResetActiveTime
// clears it.
bool Card::CanActivated() const {
    return IsActivated() && !IsDead() && !m_ManualActivated && !IsIncapacitated();
}

// The pause flag is set before buffs tick, so a stun that ends during this tick normally still
// holds the gauge until the next one.
void Card::Tick(float delta_time) {
    CheckIgnoreActiveTime();
    // Buffs waiting for removal leave the list before the ticks, so they get no further time.
    for (const Shared<Buff>& buff : mRemoveBuffList) mBuffList.Remove(buff);
    mRemoveBuffList.Clear();
    // Freeze is read once for the whole pass; each buff gets the same answer even if one of them
    // ends the freeze.
    TickEach(mBuffList, delta_time, IsState(Freeze));

    if (mFireDefenseRemainCooltime > 0)
        mFireDefenseRemainCooltime = std::max(mFireDefenseRemainCooltime - delta_time, 0.f);
    TickEach(mActiveSkillList, delta_time);
    TickEach(mActSkillList, delta_time);
    AddActiveTime(delta_time, false);
    TickAutoResurrection(delta_time);
}

// Runs while the card is dead and a wait is set. Clamping to 0 makes the reviving passive fire
// once: a wait of 0.05 with a step of 0.1 becomes 0, and the first check then stops later ticks
// until a new wait is set.
void Card::TickAutoResurrection(float delta_time) {
    if (!IsDead() || mAutoResurrectionWaitTime <= 0) return;
    mAutoResurrectionWaitTime = std::max(mAutoResurrectionWaitTime - delta_time, 0.f);
    if (mAutoResurrectionWaitTime > 0) return;
    const Shared<PassiveSkill> reviver = mPassiveSkillList.Find(
        [](const Shared<PassiveSkill>& skill) { return skill->m_SkillInfo->ContainFunction(AutoResurrection); });
    if (reviver) reviver->PassiveProcess(false, false, false);
}

// Returns false when the gauge is paused or the card is dead. A tick on a full gauge returns true
// and changes nothing.
bool Card::AddActiveTime(float value, bool from_skill) {
    if (from_skill) CheckIgnoreActiveTime();
    if (IgnoreActiveTime || IgnoreActiveTimeByUseItem || IsDead()) return false;
    const float old = mElapseActiveTime;
    const bool was_full = IsActivated();

    if (!from_skill) {
        if (was_full) return true;
        // RatioActiveTime speeds or slows the gauge, but never below half speed: with -0.8, a step
        // of 0.1 still adds 0.05.
        mElapseActiveTime = old + std::max(GetFunctionValue(RatioActiveTime) + 1, 0.5f) * value;
        if (!IsActivated()) return true;
        Log("- AddActiveTime(tick) value:{0} old:{1} -> new:{2} : active_time:{3}", value, old, mElapseActiveTime,
            mBaseActiveTime);
        BecomeActivated(mElapseActiveTime - mBaseActiveTime);
        return true;
    }

    // The unclamped sum is kept for the overshoot. With a base of 10, an old value of 9 and a gain
    // of 3, the gauge stops at 10 and BecomeActivated gets 2. A loss stops at 0.
    const float sum = old + value;
    mElapseActiveTime = Clamp(sum, 0, mBaseActiveTime);
    Log("- AddActiveTime(fromskill) value:{0} old:{1} -> new:{2}", value, old, mElapseActiveTime);
    if (!was_full && IsActivated()) {
        BecomeActivated(sum - mBaseActiveTime);
    } else if (was_full && !IsActivated()) {
        const Shared<CardAction> action = NewAction(eCardActionType::DeactiveCard);
        action->floatValue = mElapseActiveTime;
        AddCardAction(action);
        FireActSkill(DeactivatedActSkill, *this, 0);
    }
    return true;
}

// Shared end of both ways to fill the gauge. The excess goes into the time gap while the gauge is
// set to exactly its base, and a running defence ends before the activation is recorded and its
// skills fire.
void Card::BecomeActivated(float overshoot) {
    _internal_activated_time_gap = RoundOvershoot(overshoot);
    mElapseActiveTime = mBaseActiveTime;
    ResetDefenseFireData();
    const Shared<CardAction> action = NewAction(eCardActionType::ActiveCard);
    action->floatValue = mElapseActiveTime;
    AddCardAction(action);
    FireActSkill(ActivatedActSkill, *this, 0);
}

// Starts the gauge anew without a DeactiveCard action or its trigger, unlike a loss through
// AddActiveTime. A running defence is left as it is.
void Card::ResetActiveTime() {
    mElapseActiveTime = 0;
    _internal_activated_time_gap = 0;
    m_ManualActivated = false;
    Log("ResetActiveTime:{0}", mElapseActiveTime);
}

// Returns whether the hit was critical; when CalcDamage gives no action, nothing is applied or
// triggered and the result is false. AttackActSkill needs at least 1 damage,
// NormalAttackFireActSkill does not. Deaths are checked after both triggers, the target's first
// and then the attacker's.
bool Card::FireAttack(Card& target) {
    const int power = AttackPower();
    bool is_critical = false;
    int damage = 0;
    if (const Shared<CardAction> action = target.CalcDamage(*this, static_cast<float>(power), Attack, true)) {
        is_critical = action->ContainDamageFlag(eCardActionDamageFlag::Critical);
        damage = action->intValue;
        target.ApplyDamage(action, *this, false, false, true, true, nullptr);
        if (damage >= 1) FireActSkill(AttackActSkill, target, 0);
        FireActSkill(NormalAttackFireActSkill, target, 0);
        target.CheckDieAct(this);
        target.IsResurrection = false;
        CheckDieAct(nullptr);
    }
    Log("* FireAttack Target:{0}/{1} Value:{2} Damage:{3}", target.m_CardDeck->m_BattleIndex, target.m_Index, power,
        damage);
    return is_critical;
}

// A local call is refused during the cooldown; otherwise it takes a new buff id, starts the
// cooldown and adds to BlockRate. A synced call does none of these and reports the defence again
// under the stored id. The ratio comes as a percentage, so 30 is stored as 0.3.
bool Card::FireDefense(float block_ratio_value, bool from_sync) {
    Log("* FireDefense Value:{0} cooltime:{1} remain:{2} fromSync:{3}", block_ratio_value, mFireDefenseCooltime,
        mFireDefenseRemainCooltime, from_sync);
    if (!from_sync) {
        if (mFireDefenseRemainCooltime > 0) return false;
        mFireDefenseBuffId = NextBuffID();
        mFireDefenseRemainCooltime = mFireDefenseCooltime;
    }
    mFireDefenseValue = block_ratio_value * 0.01f;

    const Shared<CardAction> action = NewAction(eCardActionType::AddBuff);
    action->damage_flag = eCardActionDamageFlag::DefenseBuff;
    action->function_type = BlockRate;
    action->intValue = mFireDefenseBuffId;
    // The reported duration is the time left on the gauge for a synced call: base 10 with 4
    // elapsed gives 6. A local call, or an elapsed time beyond the base, reports the full base.
    action->floatValue =
        from_sync && mElapseActiveTime <= mBaseActiveTime ? mBaseActiveTime - mElapseActiveTime : mBaseActiveTime;
    action->floatValue2 = mFireDefenseValue;
    AddCardAction(action);

    if (!from_sync) AddFunctionValue(BlockRate, mFireDefenseValue, eFUNCTION_VALUE_TYPE::Percent, false);
    return true;
}

// An id below 1 means no defence is running, so this can be called on every activation. The stored
// value must be subtracted before it is zeroed. The cooldown keeps running.
void Card::ResetDefenseFireData() {
    if (mFireDefenseBuffId < 1) return;
    const Shared<CardAction> action = NewAction(eCardActionType::RemoveBuff);
    action->intValue = mFireDefenseBuffId;
    action->floatValue = static_cast<float>(Buff::eRemoveType::Normal);
    AddCardAction(action);
    // The end of the defence belongs to no skill, whichever filled the gauge.
    action->skill_index = 0;

    AddFunctionValue(BlockRate, -mFireDefenseValue, eFUNCTION_VALUE_TYPE::Percent, false);
    mFireDefenseBuffId = 0;
    mFireDefenseValue = 0;
}

float Card::FireDefenseRemainCooltimePercent() const {
    return Ratio(mFireDefenseRemainCooltime, mFireDefenseCooltime);
}

// Fires the skill unless the first failing check, in the order validity, wait time, silence,
// refuses it. The triggers run after the skill itself, and a target in the same deck, the card
// itself included, also sets off FriendTargetActSkill.
bool Card::FireSkill(int skill_idx, Card* target) {
    const Shared<ActiveSkill> skill = GetActiveSkill(skill_idx);
    if (!skill || !target) return false;
    Log("* FireSkill Target:{0}/{1} Skill:{2}({3})", target->m_CardDeck->m_BattleIndex, target->m_Index,
        skill->m_SkillInfo->ID, skill->m_SkillInfo->IDN);
    const char* refusal = !skill->IsValid()             ? "-- Invalid"
                          : skill->HasWaitTimeForFire() ? "-- WaitTime"
                          : IsState(Silence)            ? "-- Silence"
                                                        : nullptr;
    if (refusal) {
        Log(refusal);
        return false;
    }

    skill->Fire(*target);
    FireActSkill(SkillFireActSkill, *this, 0);
    if (target->m_CardDeck->m_BattleIndex == m_CardDeck->m_BattleIndex) FireActSkill(FriendTargetActSkill, *this, 0);
    return true;
}

void Card::AllSkillCastingReset(bool set_cooltime) {
    for (const Shared<ActiveSkill>& skill : mActiveSkillList) skill->ResetCasting(set_cooltime, false);
}

bool Card::IsConditionMatch(const SkillActionConditionInfo::ConditionData& condition_info) const {
    switch (condition_info.ConditionType) {
        case eSKILL_CONDITION_TYPE::Race: return condition_info.RaceTypeList.Contains(m_CardInfo->RaceType);
        case eSKILL_CONDITION_TYPE::State: return HasBuffState(condition_info.StateTypeList);
        case eSKILL_CONDITION_TYPE::CardType:
            return condition_info.CardTypeList.Contains(m_CardInfo->GetMainCardType());
        // Both HP limits are inclusive: at a limit of 30, a card whose HPPercent is 30 matches
        // HPLow and HPHigh alike.
        case eSKILL_CONDITION_TYPE::HPLow: return condition_info.FloatValue >= HPPercent();
        case eSKILL_CONDITION_TYPE::HPHigh: return condition_info.FloatValue <= HPPercent();
        default: return false;
    }
}

// With a skill the decision is wholly the skill's, even for a dead card. Without one, dead and
// frozen cards are refused.
bool Card::CanTargeting(SkillBase* skill) {
    return skill ? skill->CanTargeting(*this) : !IsDead() && !IsState(Freeze);
}

bool Card::HasSkillConditionState(SkillBase* skill) {
    return skill && !IsDead() && skill->HasConditionState(*this);
}

}  // namespace zqd
