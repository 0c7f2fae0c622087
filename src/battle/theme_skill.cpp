/*
 * Splits a theme skill's work in two: reactions are first prepared for a target card, then
 * processed when the prepared list is taken.
 */
#include "battle/theme_skill.h"

#include "battle/card.h"

namespace zqd {

ThemeSkill::ThemeSkill(const std::string& id) : SkillBase(id, eSKILL_CLASS_TYPE::ThemeSkill, nullptr) {}

void ThemeSkill::ActSkillProcess(Card& target) {
    const auto grants = [](const Shared<SkillFunctionBase>& function) {
        return FunctionTypes::IsActSkill(function->FunctionType());
    };
    PriorityPreFire(mSkillFunctionList.FindAll(grants), target, nullptr, 0, 0);
}

void ThemeSkill::PriorityFire() {
    // Both cards of an entry are dereferenced here, so prepared data must hold them.
    for (const SkillTargetFireData& data : TakePrepared()) {
        data.m_Function->Process(
            {*data.m_OwnerCard, *data.m_TargetCard, data.m_ProcessValue, data.m_PreProcessAction, true});
    }
}

}  // namespace zqd
