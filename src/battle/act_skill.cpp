/*
 * Runs a granted reaction in steps: `CanAct` decides whether a trigger may set it off, `PreFire`
 * collects the effects and starts the cool time, and `RealFire` carries out those still waiting.
 * The steps share state, so their order matters: `CanAct` may mark the next firing as one that
 * takes effects back, and `RealFire` uses up that mark and records whether the reaction now counts
 * as fired.
 */
#include "battle/act_skill.h"

#include <algorithm>

#include "battle/card.h"
#include "net/packets/battle_card.h"
#include "tables/skill_info.h"

namespace zqd {

// Holds the granting function through `shared_from_this`, so `source` must already be owned by a
// shared pointer.
ActSkill::ActSkill(SkillFunctionBase& source, Card& holder, Card& granter, const std::string& id, const Link& link)
    : ActiveSkillBase(id, eSKILL_CLASS_TYPE::ActSkill, link),
      SkillOwnerCard(&holder),
      ActOwnerCard(&granter),
      ActType(source.FunctionType()),
      MainSkillIDN(source.m_SkillInfo->IDN),
      mSourceFunctionBase(source.shared_from_this()) {
    mLogCard = SkillOwnerCard;
    for (const Shared<SkillFunctionBase>& function : mSkillFunctionList) function->m_ActSkillFunctionType = ActType;
}

void ActSkill::AddSubActType(eFUNCTION_TYPE type) {
    if (!mSubActTypeList.Contains(type)) mSubActTypeList.Add(type);
}

bool ActSkill::CanAct(eFUNCTION_TYPE trigger, Card& act_target) {
    // One that an earlier reaction to the same trigger has removed has no source.
    if (!IsValid() || !AnswersTo(trigger) || !mSourceFunctionBase) return false;
    const SkillActionInfo& grant = *mSourceFunctionBase->m_ActionInfo;
    // Without a condition, the cool time alone decides.
    if (!grant.ActionCondition) return mRemainCoolTime == 0;

    const bool holds = grant.ActionCondition->CheckCondition(SkillOwnerCard.Get(), &act_target,
                                                             mSourceFunctionBase->ActionConditionProbability());
    const auto log = [&](std::string_view format) { SkillOwnerCard->Log(format, m_SkillInfo->ID, m_SkillInfo->IDN); };
    if (grant.Duration == kDurationWhileConditionHolds) {
        // Acts only on a change: it fires when the condition starts to hold, and takes the effects
        // back when it stops holding after a firing. The other two cases do nothing.
        if (holds == mFiredForNegativeDuration) return false;
        if (!holds) {
            log("-- ActSkill FIRE negative duration -2 RemoveProcess :{0}({1})");
            // Returns true without looking at the cool time, so effects can be taken back while
            // the skill still cools down.
            return mRemoveProcessWhenFired = true;
        }
    } else if (grant.Duration == kDurationOnce && (!holds || mFiredForNegativeDuration)) {
        log("-- ActSkill FIRE negative duration -1 already fired :{0}({1})");
        return false;
    } else if (!holds) {
        log("-- ActSkill FIRE condition mismatch :{0}({1})");
        return false;
    }
    return mRemainCoolTime == 0;
}

bool ActSkill::PreFire(Card& act_target, float value, eFUNCTION_TYPE trigger) {
    // Must be stored before the effects are gathered, because `PriorityPreFire` passes it on to a
    // group that fires at once.
    mFireActType = trigger;
    InternalFire(*SkillOwnerCard, &act_target, value);
    mRemainCoolTime = m_SkillInfo->CoolTime;
    return !mPreFireDataList.IsEmpty();
}

// A group with a priority fires at once, and drops what an earlier one without left waiting.
void ActSkill::PriorityPreFire(const Functions& functions, Card& owner, Card* target, int priority, float value) {
    SkillBase::PriorityPreFire(functions, owner, target, priority, value);
    // Effects with priority 0 stay in the list until `RealFire`.
    if (priority == 0) return;
    mRemainCoolTime = m_SkillInfo->CoolTime;
    FirePrepared(mFireActType);
}

void ActSkill::RealFire() {
    const bool undoes = std::exchange(mRemoveProcessWhenFired, false);
    // Taking back clears the mark, so the reaction can fire again when its condition next holds.
    mFiredForNegativeDuration = !undoes;
    if (undoes) {
        mPreFireDataList.RemoveAll([](const SkillTargetFireData& data) { return !data.m_Function->IsDirect(); });
        for (SkillTargetFireData& data : mPreFireDataList) data.m_ProcessRemove = true;
    }
    FirePrepared(std::exchange(mFireActType, eFUNCTION_TYPE::None));
}

void ActSkill::FirePrepared(eFUNCTION_TYPE trigger) {
    for (SkillTargetFireData& data : mPreFireDataList) data.m_FireActType = trigger;
    // The qualified call is needed: this class overrides `PriorityFire` to do nothing, and a plain
    // call would leave the effects unfired.
    SkillBase::PriorityFire();
}

void ActSkill::Tick(float delta_time) {
    // Stops at exactly 0, which the readiness tests compare against: 0.3 left and a step of 0.5
    // gives 0, not -0.2. A negative cool time, as of a spent skill, is left alone and never
    // becomes ready.
    if (mRemainCoolTime > 0) mRemainCoolTime = std::max(mRemainCoolTime - SkillTime(*SkillOwnerCard, delta_time), 0.f);
}

bool ActSkill::IsPriorityDamageActWideSkill() const {
    using enum eFUNCTION_TYPE;
    const bool answers_attacks =
        ActType == HitActSkill || ActType == BlockActSkill || ActType == EvadeActSkill || ActType == CounterActSkill;
    return answers_attacks && IsValid() && mRemainCoolTime == 0 &&
           m_SkillInfo->TargetType == eSKILL_TARGET_TYPE::Friend_All;
}

void ActSkill::ProcessReset() {
    // Lets a reaction that fires once do so again. The cool time is not touched.
    mFiredForNegativeDuration = false;
    for (const Shared<SkillFunctionBase>& function : mSkillFunctionList) function->ProcessReset(*SkillOwnerCard);
}

// Only disarms the object: without a source `CanAct` refuses, and with a zero number
// `GetSkillSync` gives no record.
void ActSkill::RemoveAct() {
    mSourceFunctionBase = nullptr;
    MainSkillIDN = 0;
}

Shared<CS_CardActSkillSync> ActSkill::GetSkillSync() const {
    const auto record = MakeShared<CS_CardActSkillSync>();
    record->main_skill_idn = MainSkillIDN;
    record->skill_idn = m_SkillInfo->IDN;
    record->remain_cooltime = mRemainCoolTime;
    record->func_list = GetFunctionSync();
    // No record is made for a removed reaction, nor for one that is ready and has no function
    // state to send.
    return MainSkillIDN != 0 && (record->func_list || mRemainCoolTime != 0) ? record : nullptr;
}

void ActSkill::Sync_Skill(const CS_CardActSkillSync& record) {
    mRemainCoolTime = record.remain_cooltime;
    Sync_Function(record.func_list);
}

}  // namespace zqd
