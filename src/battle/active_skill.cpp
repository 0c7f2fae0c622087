/*
 * Ties the cycle of cast, fire and cool time in `ActiveSkillBase` to the card that owns the skill.
 * The overrides let the base change the times first, then clear the owner's note of the skill
 * being cast and, where others must learn of it, add a card action with the new cool time.
 */
#include "battle/active_skill.h"

#include <algorithm>

#include "battle/battle.h"
#include "battle/card.h"
#include "battle/card_deck.h"
#include "net/packets/battle_card.h"
#include "tables/skill_info.h"

namespace zqd {

ActiveSkill::ActiveSkill(Card& owner, const std::string& id, eSkillFromType from_type, const Link& link)
    : ActiveSkillBase(id, eSKILL_CLASS_TYPE::ActiveSkill, link), OwnerCard(&owner) {
    m_SkillFromType = from_type;
    mLogCard = OwnerCard;
}

void ActiveSkill::Tick(float delta_time) {
    if (HasWaitTimeForFire()) _Tick(SkillTime(*OwnerCard, delta_time), OwnerCard.Get());
}

// Runs when the cast time has just run out. A dead target is replaced by another from the same
// deck; if there is none, the cast is cancelled without a cool time. That cancel must be forced,
// because the remaining cast time is already 0 and `ResetCasting` would otherwise return at once.
bool ActiveSkill::CheckSkillTargetForCasting() {
    if (!mSkillTargetForCasting || !mSkillTargetForCasting->IsDead()) return true;
    const Shared<Card> other = mSkillTargetForCasting->m_CardDeck->FindAI_Target(this, m_SkillInfo->TargetIsEnemy());
    if (other) {
        mSkillTargetForCasting = other.Get();
    } else {
        ResetCasting(false, true);
    }
    return other != nullptr;
}

void ActiveSkill::SetDead() {
    // The base calls its own `ResetCasting`, not the override below, so no cancel action is added
    // on death.
    ActiveSkillBase::SetDead();
    OwnerCard->ResetCastingSkill(this);
}

void ActiveSkill::ResetCasting(bool with_cooltime, bool forced) {
    // Repeats the base's test, since a return in there would not keep this method from announcing
    // a cancel that never happened.
    if (mRemainCastingTime == 0 && !forced) return;
    ActiveSkillBase::ResetCasting(with_cooltime, forced);
    OwnerCard->ResetCastingSkill(this);
    AddCoolTimeAction(*OwnerCard, eCardActionType::SkillCastingCancel);
}

void ActiveSkill::AddCooltime(float value, eFUNCTION_TYPE function_type) {
    // Leaves a ready skill (0) and a spent one (-1) as they are. A negative value shortens the
    // wait, down to 0 at the least: 3 with -5 gives 0.
    if (!(mRemainCoolTime > 0)) return;
    mRemainCoolTime = std::max(mRemainCoolTime + value, 0.f);
    const Shared<CardAction> action = AddCoolTimeAction(*OwnerCard, eCardActionType::SkillCoolTimeUpdate);
    action->floatValue2 = value;
    action->boolValue = true;
    action->function_type = function_type;
}

void ActiveSkill::Sync_CastingSkill_Action(float casting_time, Card* target) {
    ActiveSkillBase::Sync_CastingSkill_Action(casting_time, target);
    OwnerCard->CastingSkill = this;
}

void ActiveSkill::Sync_CastingCancel_Action(float cool_time) {
    ActiveSkillBase::Sync_CastingCancel_Action(cool_time);
    OwnerCard->ResetCastingSkill(this);
}

void ActiveSkill::Sync_FireSkill_Action(float remain_cool_time) {
    ActiveSkillBase::Sync_FireSkill_Action(remain_cool_time);
    OwnerCard->ResetCastingSkill(this);
    // Must follow the base call, which sets the flag to true regardless.
    mHasCooltimeWithServer = OwnerCard->GetBattle().WithServerSide();
}

Shared<CS_CardActiveSkillSync> ActiveSkill::GetSkillSync() const {
    // A spent skill has -1 here and so does get a record.
    if (mRemainCoolTime == 0) return nullptr;
    const auto record = MakeShared<CS_CardActiveSkillSync>();
    record->skill_idx = static_cast<uint8_t>(Index());
    record->floatValue = mRemainCoolTime;
    return record;
}

// A spent skill comes back ready, as on the servers.
void ActiveSkill::Sync_Skill(const CS_CardActiveSkillSync& record) {
    record.floatValue > 0 ? Sync_FireSkill_Action(record.floatValue) : Sync_SkillCooltimeUpdate_Action(0);
}

}  // namespace zqd
