#pragma once

#include <string>

#include "base/shared.h"
#include "core/value_range.h"
#include "tables/card_enums.h"
#include "tables/skill_enums.h"

namespace zqd {

class Card;

// When a skill action takes effect: a test on its target, a test on its owner, and a chance.
class SkillActionConditionInfo {
public:
    static constexpr int kCertain = 10000;

    struct ConditionData {
        ConditionData(eSKILL_CONDITION_TYPE type, std::string value, int max_count, bool is_owner);

        // The first listed state, or None.
        eCARD_STATE_TYPE StateType() const { return StateTypeList.AtOr(0); }
        // Whether there is nothing to ask a card: no known type, no list or a percentage of 0.
        bool PassesEveryCard() const;

        eSKILL_CONDITION_TYPE ConditionType;
        // The value as the table writes it.
        std::string TBL_Value;
        List<eCARD_RACE_TYPE> RaceTypeList;
        List<eCARD_STATE_TYPE> StateTypeList;
        List<eCARD_TYPE> CardTypeList;
        // The percentage of the HP tests.
        float FloatValue = 0;
        // How many buffs a delete state consumes at most.
        int MaxCount;
        bool IsOwner;
    };

    SkillActionConditionInfo(int probability, Shared<VRL::IntValueRange> range)
        : Probability(probability), ProbabilityRange(std::move(range)) {}

    void Setup(eSKILL_CONDITION_TYPE type, std::string value, int max_count, bool is_owner);

    // The battle defines these two. An absent card or test passes. The second draws from the owner's
    // battle once, and only after both tests have passed.
    static bool CheckCondition(Card* card, const Shared<ConditionData>& data);
    bool CheckCondition(Card* owner, Card* target, int probability) const;

    Shared<ConditionData> TargetCondtion;
    Shared<ConditionData> OwnerCondition;
    // Out of `kCertain`.
    int Probability;
    // The chances that a skill addition may give.
    Shared<VRL::IntValueRange> ProbabilityRange;
};

}  // namespace zqd
