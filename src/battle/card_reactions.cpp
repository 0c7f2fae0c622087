// The reactions that a card holds, and their firing.
#include "battle/act_skill.h"
#include "battle/battle.h"
#include "battle/card.h"
#include "battle/card_deck.h"
#include "tables/card_info.h"
#include "tables/skill_info.h"

namespace zqd {
namespace {

// Three things together name a grant: who gave it, its trigger and its skill. The values are
// captured by copy, so the returned test can outlive this call.
auto IsGrant(const Card* granter, eFUNCTION_TYPE trigger, int skill_idn) {
    return [=](const Shared<ActSkill>& skill) {
        return skill->ActOwnerCard == granter && skill->ActType == trigger && skill->m_SkillInfo->IDN == skill_idn;
    };
}

// All that answer choose their targets before any of them takes effect.
void FireReactions(Card& holder, const List<Shared<ActSkill>>& skills, eFUNCTION_TYPE trigger, Card& target,
                   float value) {
    const int side = target.m_CardDeck->m_BattleIndex;
    holder.Log("* FireActSkill PRE ActType:{0} Target:{1}/{2} Count:{3} f_value:{4} ", trigger, side, target.m_Index,
               skills.Count(), value);
    List<Shared<ActSkill>> prepared;
    for (const Shared<ActSkill>& skill : skills) {
        if (!skill->CanAct(trigger, target)) continue;
        holder.Log("-- ActSkill PRE FIRE :{0}({1})", skill->m_SkillInfo->ID, skill->m_SkillInfo->IDN);
        // A reaction whose PreFire fails is left out of the real firing and of the death checks
        // after it.
        if (skill->PreFire(target, value, trigger)) prepared.Add(skill);
    }
    if (prepared.IsEmpty()) return;

    holder.Log("* FireActSkill REAL ActType:{0} Target:{1}/{2} Count:{3}", trigger, side, target.m_Index,
               prepared.Count());
    for (const Shared<ActSkill>& skill : prepared) {
        holder.Log("-- ActSkill REAL FIRE :{0}({1})", skill->m_SkillInfo->ID, skill->m_SkillInfo->IDN);
        skill->RealFire();
    }
    // Deaths are checked only once all effects have landed. CheckDieAct then fires a due death
    // reaction with the holder as its target, which comes back into FireActSkill on the card that
    // was hit.
    for (const Shared<ActSkill>& skill : prepared) {
        for (const Ref<Card>& hit : skill->TakeFireTargetCardList()) {
            holder.Log("-- ActSkill CHECK DEAD {0}/{1}", hit->m_CardDeck->m_BattleIndex, hit->m_Index);
            // Whoever raised the trigger checks its target.
            if (hit == &target) continue;
            holder.Log("---- CHECK DieAct");
            hit->CheckDieAct(&holder);
        }
    }
}

}  // namespace

void Card::AddActSkill(Shared<ActSkill> skill) {
    Log("# AddActSkill Name:{0}({1})", skill->m_SkillInfo->NameKey, mActSkillList.Count());
    mActSkillList.Add(std::move(skill));
}

// Takes out each match, not just the first. The local Shared keeps the skill alive until
// RemoveAct, the log and the removal are done.
void Card::RemoveActSkill(const Card* act_owner, eFUNCTION_TYPE act_type, int skill_idn) {
    while (const Shared<ActSkill> skill = mActSkillList.Find(IsGrant(act_owner, act_type, skill_idn))) {
        skill->RemoveAct();
        Log("# RemoveActSkill Name:{0}({1})", skill->m_SkillInfo->NameKey, mActSkillList.Count());
        mActSkillList.Remove(skill);
    }
}

// A null act_owner is allowed and matches reactions without an owner.
bool Card::IsActSkillExists(const Card* act_owner, eFUNCTION_TYPE func_type, int skill_idn) const {
    if (!mActSkillList.Exists(IsGrant(act_owner, func_type, skill_idn))) return false;
    Log("# IsActSkillExists Owner:{0} Type:{1} SkillIDN:{2}", act_owner ? act_owner->m_CardInfo->NameKey : "null",
        func_type, skill_idn);
    return true;
}

// Returns the first match or null; DoActSkillSync uses it to place a received record.
Shared<ActSkill> Card::FindActSkill(int main_skill_idn, int skill_idn) const {
    return mActSkillList.Find([&](const Shared<ActSkill>& skill) {
        return skill->MainSkillIDN == main_skill_idn && skill->m_SkillInfo->IDN == skill_idn;
    });
}

bool Card::HasPriorityDamageActWideSkill() const {
    return mActSkillList.Exists([](const Shared<ActSkill>& skill) { return skill->IsPriorityDamageActWideSkill(); });
}

// The whole list is passed on, not just the reactions that answer; CanAct picks among them in
// FireReactions. The lambda refers to locals, so FireNested has to run it before this call
// returns.
void Card::FireActSkill(eFUNCTION_TYPE act_type, Card& act_target, float f_value) {
    const auto answers = [&](const Shared<ActSkill>& skill) { return skill->AnswersTo(act_type); };
    // Leaves early when nothing answers, so no nested step is opened in vain; a mirror never fires
    // reactions itself.
    if (!mActSkillList.Exists(answers) || IsMirror()) return;
    // A copy, because reactions grant and remove reactions.
    mBattle->FireNested([&] { FireReactions(*this, List(mActSkillList), act_type, act_target, f_value); });
}

}  // namespace zqd
