#pragma once

#include "battle/skill_function_base.h"
#include "core/abstract_factory.h"

namespace zqd {

// Knows which class carries out each effect function.
class SkillFunctionFactoryManager
    : public VRL::AbstractFactory<eFUNCTION_TYPE, SkillFunctionBase, SkillFunctionFactoryManager> {
public:
    // From the server: reactions stay when the card that granted them dies.
    static inline bool g_ActSkillRemoveOnCardDeadLegacy = false;

    SkillFunctionFactoryManager();

    using AbstractFactory::Create;
    // None for a function that has no class.
    Shared<SkillFunctionBase> Create(Shared<SkillInfo> skill, Shared<SkillActionInfo> action,
                                     eSKILL_CLASS_TYPE class_type, Shared<SkillAdditionLinkData> link);

private:
    void Register(eFUNCTION_TYPE type);
};

}  // namespace zqd
