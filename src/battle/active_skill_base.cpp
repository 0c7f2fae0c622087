/*
 * Drives a skill from cast to firing to cool time. `_Fire` starts a cast or fires at once, `_Tick`
 * counts down first the cast and then the cool time, and `_RealFire` applies the effects and sets
 * the new cool time. A mirror stops before the effects and takes its times from the `Sync_`
 * methods instead.
 */
#include "battle/active_skill_base.h"

#include <algorithm>

#include "base/checked.h"
#include "battle/battle.h"
#include "battle/card.h"
#include "battle/card_deck.h"
#include "tables/skill_info.h"

namespace zqd {
namespace {

// A null target leaves just the owner's deck. If both cards share a deck, the operation runs on it
// twice.
void OnBothDecks(const Card& owner, const Card* target, void (CardDeck::*operation)()) {
    (*owner.m_CardDeck.*operation)();
    if (target) (*target->m_CardDeck.*operation)();
}

}  // namespace

float ActiveSkillBase::RemainCastingTimePercent() const {
    return Ratio(mRemainCastingTime, CastingTime());
}
float ActiveSkillBase::RemainCoolTimePercent() const {
    return Ratio(mRemainCoolTime, m_SkillInfo->CoolTime);
}

float ActiveSkillBase::SkillTime(const Card& card, float delta_time) {
    // Skill time never runs slower than half speed: a ratio of -0.8 would give 0.2 and is raised
    // to 0.5, while 0.5 gives 1.5 times the frame time.
    return std::max(1 + card.GetFunctionValue(eFUNCTION_TYPE::RatioSkillTime), 0.5f) * delta_time;
}

Shared<BattleAction> ActiveSkillBase::Announce(eBattleActionType type, Card& owner, Card* target) const {
    const Shared<BattleAction> action = owner.GetBattle().NewAction(type, &owner, target);
    action->skill_idx = static_cast<uint8_t>(Index());
    // Reads the current cast time, so `_Fire` sets it before announcing.
    if (type == eBattleActionType::CastingSkill) action->floatValue = mRemainCastingTime;
    if (type == eBattleActionType::FireSkill) action->intValue = m_SkillInfo->IDN;
    owner.GetBattle().AddBattleAction(action);
    return action;
}

Shared<CardAction> ActiveSkillBase::AddCoolTimeAction(Card& owner, eCardActionType type) const {
    const Shared<CardAction> action = owner.NewAction(type);
    action->skill_index = static_cast<uint8_t>(Index());
    action->floatValue = mRemainCoolTime;
    owner.AddCardAction(action);
    return action;
}

void ActiveSkillBase::_Fire(Card& owner, Card& target) {
    mSkillTargetForCasting = &target;
    mRemainCastingTime = CastingTime();
    if (!(mRemainCastingTime > 0)) return _RealFire(owner, &target);
    Announce(eBattleActionType::CastingSkill, owner, &target);
    owner.CastingSkill = this;
}

void ActiveSkillBase::_Tick(float tick_value, Card* owner) {
    if (mRemainCastingTime > 0) {
        if ((mRemainCastingTime -= tick_value) > 0) return;
        // Keeps the part of the tick beyond the cast: 0.1 left and a tick of 0.25 stores -0.15,
        // which `_RealFire` takes off the cool time, so 5 becomes 4.85.
        mNegativeCastingOvertimeForCooltime = std::exchange(mRemainCastingTime, 0);
        if (owner && CheckSkillTargetForCasting()) FinishCasting(*owner);
    } else if (mRemainCoolTime > 0) {
        // Spent skills, at -1, never get here and so never come back by ticking.
        if ((mRemainCoolTime -= tick_value) > 0) return;
        mRemainCoolTime = 0;
        if (owner) AddCoolTimeAction(*owner, eCardActionType::SkillCoolTimeUpdate);
        CoolTimeFinished();
    }
}

// An instant skill goes from `_Fire` straight to `_RealFire` and has neither this announcement nor
// the two resets around the firing.
void ActiveSkillBase::FinishCasting(Card& owner) {
    Card* target = mSkillTargetForCasting.Get();
    Announce(eBattleActionType::CastingEndSkill, owner, target);
    owner.ResetCastingSkill(this);
    OnBothDecks(owner, target, &CardDeck::ResetRemoveReservedFunctionValue);
    _RealFire(owner, target);
    OnBothDecks(owner, target, &CardDeck::ResetRemoveReservedFunctionValue);
}

void ActiveSkillBase::_RealFire(Card& owner, Card* target) {
    OnBothDecks(owner, target, &CardDeck::ClearResurrectionFlag);
    if (owner.IsMirror()) return;
    // Announced before the effects so that it comes ahead of the actions they add. The cool time
    // and the targets are known only later and are filled in through the same shared object.
    const Shared<BattleAction> action = Announce(eBattleActionType::FireSkill, owner, target);
    InternalFire(owner, target, 0);

    const float overtime = std::exchange(mNegativeCastingOvertimeForCooltime, 0);
    // The spent value must bypass the sum: -1 plus an overtime would be clamped to 0 and make the
    // skill ready again.
    mRemainCoolTime = m_SkillInfo->CoolTime == kSpent ? kSpent : std::max(m_SkillInfo->CoolTime + overtime, 0.f);
    action->floatValue = mRemainCoolTime;

    for (const Ref<Card>& card : TakeFireTargetCardList()) {
        card->CheckDieAct(&owner);
        const auto index = static_cast<uint8_t>(card->m_Index);
        // A card hit by several effects is listed once.
        if (!action->target_card_list.Contains(index)) action->target_card_list.Add(index);
    }
    owner.CheckDieAct(nullptr);
    OnBothDecks(owner, target, &CardDeck::ClearResurrectionFlag);
}

void ActiveSkillBase::SetDead() {
    // The qualified call skips the overrides, so a derived class does its own clean-up. A cast
    // broken off by death costs the full cool time.
    if (mRemainCastingTime > 0) ActiveSkillBase::ResetCasting(true, false);
}

void ActiveSkillBase::ResetCasting(bool with_cooltime, bool forced) {
    // `forced` lets a cancel through when the cast time has already reached 0.
    if (mRemainCastingTime == 0 && !forced) return;
    mRemainCastingTime = 0;
    if (with_cooltime) mRemainCoolTime = m_SkillInfo->CoolTime;
}

void ActiveSkillBase::DropCastOn(const Card& card) {
    if (!(mRemainCastingTime > 0) || mSkillTargetForCasting != &card) return;
    mSkillTargetForCasting = nullptr;
    // Calls the override, so the derived class can announce the cancel. Without a cool time, the
    // skill can be cast again at once.
    ResetCasting(false, false);
}

void ActiveSkillBase::Sync_CastingSkill_Action(float casting_time, Card* target) {
    mSkillTargetForCasting = target;
    mRemainCastingTime = casting_time;
}

void ActiveSkillBase::Sync_CastingCancel_Action(float cool_time) {
    mSkillTargetForCasting = nullptr;
    mRemainCastingTime = 0;
    mRemainCoolTime = cool_time;
}

void ActiveSkillBase::Sync_FireSkill_Action(float remain_cool_time) {
    // On a mirror `_RealFire` returns before it uses the overtime, so it is dropped here;
    // otherwise it would linger after the server's cool time has been taken over.
    mNegativeCastingOvertimeForCooltime = 0;
    mRemainCoolTime = remain_cool_time;
    mHasCooltimeWithServer = true;
}

void ActiveSkillBase::Sync_SkillCooltimeUpdate_Action(float remain_cool_time) {
    mRemainCoolTime = remain_cool_time;
    mHasCooltimeWithServer = false;
}

}  // namespace zqd
