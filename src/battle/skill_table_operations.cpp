// The operations of the skill table's rows that need a card of a battle.
#include "battle/battle.h"
#include "battle/card.h"
#include "tables/function_types.h"
#include "tables/skill_action_info.h"
#include "tables/skill_info.h"

namespace zqd {

SkillCardStats SkillCardStats::Of(const Card& card) {
    return {card.AttackPower(), card.DefensePower(), card.m_HP(), card.HPMax()};
}

// Actions that grant reactions, and those without a condition, pass at once, so no random number
// is drawn for them.
bool SkillActionInfo::CanAction(Card* owner, Card* target, float, int probability) const {
    return FunctionTypes::IsActSkill(FunctionType) || !ActionCondition ||
           ActionCondition->CheckCondition(owner, target, probability);
}

bool SkillActionConditionInfo::CheckCondition(Card* card, const Shared<ConditionData>& data) {
    return !card || !data || data->PassesEveryCard() || card->IsConditionMatch(*data);
}

bool SkillActionConditionInfo::CheckCondition(Card* owner, Card* target, int probability) const {
    // The target is tested before the owner, and the roll comes only after both pass, so a failed
    // condition does not advance the battle's random sequence. The roll needs an owner, whose
    // battle supplies the numbers.
    if (!CheckCondition(target, TargetCondtion) || !CheckCondition(owner, OwnerCondition)) return false;
    return Ref<Card>(owner)->GetBattle().RandomModule().NextRange(1, kCertain) <= probability;
}

}  // namespace zqd
