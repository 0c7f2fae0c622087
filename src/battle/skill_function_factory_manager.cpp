/*
 * Builds the battle object that carries out one effect of a skill. The constructor goes through
 * the effect types once and `Register` ties each to a class, so later creation is a lookup by the
 * action's function type. `Create` then fills the new object with its skill, action and class type
 * before the extra link data is checked.
 */
#include "battle/skill_function_factory_manager.h"

#include "battle/functions/buff_functions.h"
#include "battle/functions/life_functions.h"
#include "battle/functions/skill_functions.h"

namespace zqd {

using enum eFUNCTION_TYPE;

SkillFunctionFactoryManager::SkillFunctionFactoryManager() {
    for (eFUNCTION_TYPE type : EnumValues<eFUNCTION_TYPE>()) Register(type);
}

void SkillFunctionFactoryManager::Register(eFUNCTION_TYPE type) {
    // The first test that holds decides, so a type that fits two of these groups gets the class of
    // the earlier one. The switch sees only types that fit none of them.
    if (FunctionTypes::IsAttackBase(type)) return AddFactory<SkillFuncAttackBase>(type);
    if (FunctionTypes::IsShieldFunction(type)) return AddFactory<SkillFuncShield>(type);
    if (FunctionTypes::IsCountBuffFunction(type)) return AddFactory<SkillFuncCountBuff>(type);
    if (FunctionTypes::IsMarkerSkill(type)) return AddFactory<SkillFuncMarkerBuff>(type);
    if (FunctionTypes::IsRemoveBuffFunction(type)) return AddFactory<SkillFuncRemoveBuff>(type);
    if (FunctionTypes::IsActSkill(type)) return AddFactory<SkillFuncActSkill>(type);
    switch (type) {
        case None: return;
        case Heal:
        case HealPercent: return AddFactory<SkillFuncHealBase>(type);
        case GainActive: return AddFactory<SkillFuncGainActive>(type);
        case Resurrection: return AddFactory<SkillFuncResurrection>(type);
        case AutoResurrection: return AddFactory<SkillFuncAutoResurrection>(type);
        case FinalLife: return AddFactory<SkillFuncFinalLife>(type);
        case Stun:
        case Sleep:
        case Silence:
        case Exhaust:
        case Freeze:
        case InstantKill:
        case Solidarity:
        case Sacrifice: return AddFactory<SkillFuncSetState>(type);
        case TimerActiveSkill: return AddFactory<SkillFuncTimerActiveSkill>(type);
        case AddCoolTime: return AddFactory<SkillFuncAddCoolTime>(type);
        // A new enum value lands here without notice unless a test or case above picks it up.
        default: return AddFactory<SkillFuncAddFunctionValue>(type);
    }
}

Shared<SkillFunctionBase> SkillFunctionFactoryManager::Create(Shared<SkillInfo> skill, Shared<SkillActionInfo> action,
                                                              eSKILL_CLASS_TYPE class_type,
                                                              Shared<SkillAdditionLinkData> link) {
    // Rows without an effect, or with a number outside the enum, give null, so callers must check
    // the result.
    if (action->FunctionType == None || !IsDefined(action->FunctionType)) return nullptr;
    const Shared<SkillFunctionBase> function = Create(action->FunctionType);
    function->m_SkillInfo = std::move(skill);
    function->m_ActionInfo = std::move(action);
    function->m_SkillClassType = class_type;
    // Runs last, when the skill, action and class type are already in place.
    function->CheckSkillAdditionData(std::move(link));
    return function;
}

}  // namespace zqd
