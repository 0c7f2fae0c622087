/*
 * Builds one action from the columns of a skill row that carry its number, then derives what the
 * row leaves out. Function and duration decide a missing action type, so they are read before it
 * is settled. The condition stays null when the row gives no test, no range and a certain chance.
 * The queries work on the stored fields, and those about card states share TargetStateCondition.
 */
#include "tables/skill_action_info.h"

#include "base/checked.h"
#include "tables/columns.h"
#include "tables/function_types.h"
#include "tables/skill_info.h"

namespace zqd {
namespace {

// Of the negative markers only the endless one lasts: -100 gives true, -1 and -2 give false.
bool Lasts(float duration) {
    return duration > 0 || duration == kDurationEndless;
}

// The type and value columns each hold "target|owner".
Shared<SkillActionConditionInfo> LoadCondition(const VRL::XmlSelector& row, int index) {
    constexpr int kCertain = SkillActionConditionInfo::kCertain;
    const auto text = [&](std::string_view prefix) { return Column<std::string>(row, Numbered(prefix, index)); };

    const int max_count = Column<int>(row, Numbered("Action_ConditionMaxCount_", index));
    int probability = kCertain;
    const auto range = VRL::IntValueRange::Parse(text("Action_ConditionProb_"), probability, kCertain);
    const List<std::string> types = Split(text("Action_ConditionType_"), '|');
    const List<std::string> values = Split(text("Action_ConditionValue_"), '|');

    Shared<SkillActionConditionInfo> condition;
    for (int side : {0, 1}) {
        const auto type = VRL::XMLUtil::SafeParse(types.AtOr(side), eSKILL_CONDITION_TYPE::None);
        // A side without a test is skipped only if the chance is certain and has no range. With a
        // type for the target alone, a chance of 10000 leaves the owner's test null, while 5000
        // gives the owner a test of type None.
        if (!range && type == eSKILL_CONDITION_TYPE::None && probability == kCertain) continue;
        if (!condition) condition = MakeShared<SkillActionConditionInfo>(probability, range);
        condition->Setup(type, values.AtOr(side), max_count, side == 1);
    }
    return condition;
}

}  // namespace

SkillActionInfo::SkillActionInfo(SkillInfo& skill, const VRL::XmlSelector& row, int index)
    : ActionIndex(index), m_SkillInfo(&skill) {
    const auto read = [&](std::string_view prefix, auto& field) { ReadColumn(row, Numbered(prefix, index), field); };
    read("Action_Type_", ActionType);
    read("Action_Target_", ActionTarget);
    read("Action_Function_", FunctionType);
    ValueRange = VRL::FloatValueRange::Parse(Column<std::string>(row, Numbered("Action_Value_", index)), Value, 0);
    read("Action_ValueLvUp_", ValueLvUp);
    read("Action_ValueType_", ValueType);
    read("Action_Duration_", Duration);
    read("Action_DurationLvUp_", DurationLvUp);
    read("Action_BuffType_", BuffType);
    read("Action_TickTime_", TickTime);
    read("Action_Priority_", Priority);
    ActionCondition = LoadCondition(row, index);

    constexpr int kResurrectionPriority = -10;
    // Replaces whatever the priority column held.
    if (FunctionType == eFUNCTION_TYPE::Resurrection) Priority = kResurrectionPriority;
    // A type given in the row wins. Otherwise a duration of 5 leaves the choice to the function,
    // while 0 or -1 makes the action Direct.
    if (ActionType == eSKILL_ACTION_TYPE::None) {
        ActionType =
            Lasts(Duration) ? FunctionTypes::GetDurationActionType(FunctionType, Duration) : eSKILL_ACTION_TYPE::Direct;
    }
    if (ValueType == eFUNCTION_VALUE_TYPE::None) ValueType = FunctionTypes::GetValueType(FunctionType);
}

// Ticking and continuous actions need a duration that lasts; a Direct one passes with any.
bool SkillActionInfo::IsValid() const {
    if (ActionType == eSKILL_ACTION_TYPE::None || FunctionType == eFUNCTION_TYPE::None) return false;
    return (ActionType != eSKILL_ACTION_TYPE::Tick && ActionType != eSKILL_ACTION_TYPE::Continue) || Lasts(Duration);
}

// Only the first state counts: a plain state followed by a marker gives None. `max_count` keeps
// the caller's value unless that first state is a delete state.
eCARD_STATE_TYPE SkillActionInfo::HasSpecialStateCondition(int& max_count) const {
    const auto test = TargetStateCondition();
    if (!test || !FunctionTypes::IsSpecialState(test->StateType())) return eCARD_STATE_TYPE::None;
    if (FunctionTypes::IsDeleteState(test->StateType())) max_count = test->MaxCount;
    return test->StateType();
}

eCARD_STATE_TYPE SkillActionInfo::HasSpecialStateCondition() const {
    int max_count = -1;
    return HasSpecialStateCondition(max_count);
}

Shared<SkillActionConditionInfo::ConditionData> SkillActionInfo::TargetStateCondition() const {
    if (!ActionCondition) return nullptr;
    const auto& test = ActionCondition->TargetCondtion;
    return test && test->ConditionType == eSKILL_CONDITION_TYPE::State ? test : nullptr;
}

// For these functions the value column holds the IDN of a skill. It is kept as a float, which is
// exact for whole numbers up to 16777216.
std::optional<int> SkillActionInfo::ReferencedSkillIDN() const {
    if (!FunctionTypes::IsActSkill(FunctionType) && !FunctionTypes::IsSubSkillIncludeFunction(FunctionType)) return {};
    return ToInt(Value);
}

}  // namespace zqd
