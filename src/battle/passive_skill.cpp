/*
 * Applies and undoes a card's passive skill and reports which of its functions are spent. Both
 * entry points set members that say how to fire, then go through the shared pre-fire to the
 * `PriorityFire` override here. That override calls `Process` or `ProcessRemove` directly, which
 * bypasses the buff path of `Fire`.
 */
#include "battle/passive_skill.h"

#include "battle/card.h"
#include "battle/card_deck.h"
#include "battle/skill_function_factory_manager.h"
#include "net/packets/battle_card.h"
#include "tables/skill_info.h"

namespace zqd {

using enum eSKILL_TARGET_TYPE;

PassiveSkill::PassiveSkill(Card& owner, const std::string& id, eSkillFromType from_type, const Link& link)
    : SkillBase(id, eSKILL_CLASS_TYPE::PassiveSkill, link), OwnerCard(&owner) {
    m_SkillFromType = from_type;
}

void PassiveSkill::PassiveProcess(bool remove, bool act_skill_only, bool is_resurrection) {
    // A card keeps its own reactions through its death.
    const bool still_granted = is_resurrection && m_SkillInfo->TargetType == Self &&
                               !SkillFunctionFactoryManager::g_ActSkillRemoveOnCardDeadLegacy;
    const Functions selected = mSkillFunctionList.FindAll([&](const Shared<SkillFunctionBase>& function) {
        return FunctionTypes::IsActSkill(function->FunctionType()) ? act_skill_only && !still_granted : !act_skill_only;
    });
    mIsProcessRemoved = remove;
    // The selected functions go as one group, whatever their priorities. With no target given,
    // only skills aimed at the owner or at a whole side find cards.
    PriorityPreFire(selected, *OwnerCard, nullptr, 0, 0);
}

void PassiveSkill::PassiveProcessToTarget(Card& target, bool is_resurrection) {
    const bool is_friend = target.m_CardDeck->m_BattleIndex == OwnerCard->m_CardDeck->m_BattleIndex;
    // A friend is passed over by a skill for all enemies, an enemy by one for all friends.
    if (m_SkillInfo->TargetType == Self || m_SkillInfo->TargetType == (is_friend ? Enemy_All : Friend_All)) return;
    mIsProcessRemoved = false;
    if (is_resurrection) m_ResurrectionTarget = &target;
    InternalFire(*OwnerCard, &target, 0);
}

void PassiveSkill::PriorityFire() {
    const Ref<Card> only = std::exchange(m_ResurrectionTarget, nullptr);
    // Read before the loop, since an effect may come back to this skill and change the flag while
    // others still wait.
    const bool remove = mIsProcessRemoved;
    for (const SkillTargetFireData& data : TakePrepared()) {
        if (only && only != data.m_TargetCard) continue;
        const SkillFunctionBase::Application application{*OwnerCard, *data.m_TargetCard, data.m_ProcessValue,
                                                         data.m_PreProcessAction, true};
        remove ? data.m_Function->ProcessRemove(application) : data.m_Function->Process(application);
    }
}

Shared<CS_CardPassiveSkillSync> PassiveSkill::GetSkillSync() const {
    const auto record = MakeShared<CS_CardPassiveSkillSync>();
    record->skill_idn = m_SkillInfo->IDN;
    record->from_type = m_SkillFromType;
    record->func_list = GetFunctionSync();
    // With no spent function the list is null, and so is the whole record.
    return record->func_list ? record : nullptr;
}

void PassiveSkill::Sync_Skill(const CS_CardPassiveSkillSync& record) {
    Sync_Function(record.func_list);
}

}  // namespace zqd
