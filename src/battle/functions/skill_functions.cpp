/*
 * Handles functions whose action value is the number of another skill, and one that shifts cool
 * times. SkillFuncWithSubSkill turns the value into a table row and a matching link, which the
 * other classes use to grant a reaction or to fire a skill from the target. For a grant, Undo is
 * the reverse of Apply. For the timed skill the two are alternatives: a direct function fires in
 * Apply, one with a buff fires in Undo.
 */
#include "battle/functions/skill_functions.h"

#include "base/checked.h"
#include "battle/act_skill.h"
#include "battle/active_skill.h"
#include "battle/battle.h"
#include "battle/buff.h"
#include "battle/card.h"
#include "battle/card_deck.h"
#include "tables/skill_addition_link_data.h"
#include "tables/skill_info.h"

namespace zqd {

using enum eSKILL_TARGET_TYPE;

int SkillFuncWithSubSkill::SubSkillIDN() const {
    return ToInt(ActionValue());
}
Shared<SkillInfo> SkillFuncWithSubSkill::SubSkill() const {
    return SkillInfoManager::Instance().GetInfoByIntKey(SubSkillIDN());
}

// The child link is looked up by skill number and action index together, so two actions of one
// skill can name the same sub-skill and still have separate links.
Shared<SkillAdditionLinkData> SkillFuncWithSubSkill::SubSkillLink() const {
    return m_SkillAdditionLink ? m_SkillAdditionLink->FindChild(SubSkillIDN(), m_ActionInfo->ActionIndex) : nullptr;
}

void SkillFuncActSkill::Apply(const Application& application) {
    Card& holder = application.target;
    const Shared<SkillInfo> row = SubSkill();
    if (!row) return holder.Log("- ActSkill Invalid Type:{0} ID:{1}", FunctionType(), ActionValue());
    // Owner, function type and skill number identify a grant. A repeat from the same owner adds
    // nothing, while another owner can grant the same reaction again.
    if (holder.IsActSkillExists(&application.owner, FunctionType(), row->IDN)) return;

    const auto skill = MakeShared<ActSkill>(*this, holder, application.owner, row->ID, SubSkillLink());
    // What a theme gives at the start, it gives again to a revived card.
    if (FunctionType() == eFUNCTION_TYPE::StartBattleActSkill && m_SkillClassType == eSKILL_CLASS_TYPE::ThemeSkill) {
        skill->AddSubActType(eFUNCTION_TYPE::ResurrectionActSkill);
    }
    holder.AddActSkill(skill);
}

// Removes by the same three keys that Apply checks, so grants from other owners stay. It needs
// only the number, not the table row.
void SkillFuncActSkill::Undo(const Application& application) {
    application.target.RemoveActSkill(&application.owner, FunctionType(), SubSkillIDN());
}

// A sub-skill that needs a single card must be able to take the owner for it.
bool SkillFuncTimerActiveSkill::CanProcess(const Card&, const Card& target) const {
    const Shared<SkillInfo> row = SubSkill();
    // A sub-skill with a casting time is refused, as is a number without a row.
    if (!row || row->CastingTime > 0) return false;
    const eSKILL_TARGET_TYPE own = m_SkillInfo->TargetType;
    // Here the target is the one who fires. If the function's own skill goes to friends or to its
    // user, the owner is on the target's side and cannot serve as its enemy; the next line is the
    // counterpart for friends.
    if (row->TargetType == Enemy && (own == Self || own == Friend || own == Friend_All)) return false;
    if (row->TargetType == Friend && (own == Self || m_SkillInfo->TargetIsEnemy())) return false;
    return CanTargeting(target);
}

void SkillFuncTimerActiveSkill::Apply(const Application& application) {
    // With a buff nothing happens yet: the sub-skill waits for Undo.
    if (!IsDirect()) return;
    AddFunctionAction(application.target, 0, application.value, eFUNCTION_VALUE_TYPE::None);
    FireSubSkill(application.owner, application.target);
}

void SkillFuncTimerActiveSkill::Undo(const Application& application) {
    // Only a buff that ends normally fires the sub-skill. One removed in another way ends without
    // it.
    if (application.buff && application.buff->RemoveType() == Buff::eRemoveType::Normal)
        FireSubSkill(application.owner, application.target);
}

// The sub-skill's aim, seen from the target as its user. Self and Friend_All aim at the target
// itself, and this is tested before the owner is considered. The owner is the aim if the
// function's skill goes to enemies, or if both skills go to friends. What remains takes a living
// card of the opposing deck. Null means that nothing is fired.
Card* SkillFuncTimerActiveSkill::ChooseAim(const SkillInfo& sub_skill, Card& owner, Card& target) const {
    const eSKILL_TARGET_TYPE own = m_SkillInfo->TargetType;
    const bool on_friends = own == Friend || own == Friend_All;
    if (!on_friends && own != Self && !m_SkillInfo->TargetIsEnemy()) return nullptr;
    if (sub_skill.TargetType == Self || sub_skill.TargetType == Friend_All) return &target;
    if (m_SkillInfo->TargetIsEnemy() || (on_friends && sub_skill.TargetType == Friend)) return &owner;
    return target.m_CardDeck->m_EnemyDeck->FindAliveCard().Get();
}

void SkillFuncTimerActiveSkill::FireSubSkill(Card& owner, Card& target) {
    const Shared<SkillInfo> row = SubSkill();
    if (!row) return;
    ActiveSkill skill(target, row->ID, eSkillFromType::Function, SubSkillLink());
    if (!skill.IsValid()) return;
    Battle& battle = target.GetBattle();
    // Puts the index in the range kept for skills created during battle, apart from the card's
    // own.
    skill.SetIndex(DYNAMIC_ACTIVE_SKILL_INDEX_PREFIX_200 + battle.DynamicActiveSkillIdx());
    // The lambda holds the skill and the aim by reference, and both are locals, so FireNested has
    // to run it before it returns.
    if (Card* aim = ChooseAim(*row, owner, target)) battle.FireNested([&] { skill.Fire(*aim); });
}

void SkillFuncAddCoolTime::Apply(const Application& application) {
    // Every active skill of the target gets the same change; the function type goes along for
    // AddCooltime to tell the cases apart.
    for (const Shared<ActiveSkill>& skill : application.target.ActiveSkillList())
        skill->AddCooltime(application.value, FunctionType());
}

}  // namespace zqd
