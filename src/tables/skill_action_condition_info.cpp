/*
 * The constructor turns a condition's table text into typed values once, the condition type
 * choosing which list or percentage is filled while the others stay empty. Setup builds such a
 * test and puts it on the owner's or the target's side, replacing one that was set there before.
 */
#include "tables/skill_action_condition_info.h"

#include "core/xml_util.h"
#include "tables/function_types.h"

namespace zqd {
namespace {

// The members named in a text with commas, up to and including the first that `ends_list`.
template <class E>
List<E> ParseMembers(std::string_view text, bool (*ends_list)(E) = nullptr) {
    List<E> members;
    for (const std::string& piece : Split(text, ',')) {
        const E member = VRL::XMLUtil::SafeParse(piece, E::None);
        // Pieces that don't parse are dropped, so the list can be shorter than the text, or empty.
        if (member == E::None) continue;
        members.Add(member);
        if (ends_list && ends_list(member)) break;
    }
    return members;
}

}  // namespace

SkillActionConditionInfo::ConditionData::ConditionData(eSKILL_CONDITION_TYPE type, std::string value, int max_count,
                                                       bool is_owner)
    : ConditionType(type), TBL_Value(std::move(value)), MaxCount(max_count), IsOwner(is_owner) {
    // Reads TBL_Value because `value` has already been moved from.
    switch (type) {
        case eSKILL_CONDITION_TYPE::Race: RaceTypeList = ParseMembers<eCARD_RACE_TYPE>(TBL_Value); break;
        case eSKILL_CONDITION_TYPE::State:
            StateTypeList = ParseMembers(TBL_Value, &FunctionTypes::IsSpecialState);
            break;
        case eSKILL_CONDITION_TYPE::CardType: CardTypeList = ParseMembers<eCARD_TYPE>(TBL_Value); break;
        case eSKILL_CONDITION_TYPE::HPLow:
        case eSKILL_CONDITION_TYPE::HPHigh: FloatValue = VRL::XMLUtil::SafeParse(TBL_Value, 0.0f); break;
        default: break;
    }
}

// Looks at what was parsed, not at the type: an HP test whose text is unreadable falls back to 0
// and so passes every card.
bool SkillActionConditionInfo::ConditionData::PassesEveryCard() const {
    return RaceTypeList.IsEmpty() && StateTypeList.IsEmpty() && CardTypeList.IsEmpty() && FloatValue == 0;
}

void SkillActionConditionInfo::Setup(eSKILL_CONDITION_TYPE type, std::string value, int max_count, bool is_owner) {
    (is_owner ? OwnerCondition : TargetCondtion) =
        MakeShared<ConditionData>(type, std::move(value), max_count, is_owner);
}

}  // namespace zqd
