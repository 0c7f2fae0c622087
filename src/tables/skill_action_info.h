#pragma once

#include <optional>

#include "base/ref.h"
#include "tables/skill_action_condition_info.h"

namespace zqd {

class SkillInfo;
namespace VRL {
class XmlSelector;
}

// One effect of a skill: the columns of its row that end in the action's number.
class SkillActionInfo {
public:
    SkillActionInfo(SkillInfo& skill, const VRL::XmlSelector& row, int index);

    bool IsValid() const;
    // Defined by the battle. A trigger always can: its own reaction tests the condition.
    bool CanAction(Card* owner, Card* target, float value, int probability) const;
    // The marker or delete state that the action consumes, or None. A delete state sets `max_count`.
    eCARD_STATE_TYPE HasSpecialStateCondition(int& max_count) const;
    eCARD_STATE_TYPE HasSpecialStateCondition() const;

    // The target test, if it is one on card states.
    Shared<SkillActionConditionInfo::ConditionData> TargetStateCondition() const;
    // The skill that a trigger or timer fires; none for other actions.
    std::optional<int> ReferencedSkillIDN() const;

    int ActionIndex = 0;
    eSKILL_ACTION_TYPE ActionType{};
    eSKILL_TARGET_TYPE ActionTarget{};
    eFUNCTION_TYPE FunctionType{};
    float Value = 0;
    // The values that a skill addition may give.
    Shared<VRL::FloatValueRange> ValueRange;
    float ValueLvUp = 0;
    eFUNCTION_VALUE_TYPE ValueType{};
    // Seconds, or one of the `kDuration` values.
    float Duration = 0;
    float DurationLvUp = 0;
    eSKILL_BUFF_TYPE BuffType{};
    float TickTime = 1;
    int Priority = 0;
    // The skill owns its actions. Whoever keeps an action across a reload keeps the skill's row too.
    Ref<SkillInfo> m_SkillInfo;
    Shared<SkillActionConditionInfo> ActionCondition;
};

}  // namespace zqd
