// What a card does when nobody commands it.
#include "battle/active_skill.h"
#include "battle/battle.h"
#include "battle/card.h"
#include "battle/card_deck.h"
#include "tables/skill_info.h"

namespace zqd {

using enum eFUNCTION_TYPE;
using Cards = List<Shared<Card>>;

// Gathers each skill that can fire now together with its targets, then picks one of these options.
// With no option, as when the card is silenced, it falls back to a plain attack, whose target_list
// is empty if no enemy can be found.
eCOMMAND_TYPE Card::FindAI_Fire(Shared<ActiveSkill>& ai_skill, Cards& target_list) {
    struct Option {
        Shared<ActiveSkill> skill;
        Cards targets;
    };
    const bool chain = mBattle->CanAutoChainTarget() &&
                       (!m_CardDeck->CannotAIAutoChainDeck() || mBattle->CanMonsterDoAutoChainTarget());
    List<Option> options;
    for (const Shared<ActiveSkill>& skill : mActiveSkillList) {
        if (IsState(Silence) || !skill->IsValid() || skill->HasWaitTimeForFire()) continue;
        const bool is_first = mBattle->CanAutoFirstSkill() && UseAutoFirstSkill && skill == mAutoActiveFristSkill;
        const bool at_enemy = skill->m_SkillInfo->TargetIsEnemy();
        // An auto-first skill is searched without the HP threshold of the table, though the owner
        // rule in FindAI_TargetList still holds for it.
        const Cards targets = (at_enemy ? m_CardDeck->m_EnemyDeck : m_CardDeck)
                                  ->FindAI_TargetList(skill.Get(), at_enemy, !is_first, chain);
        if (targets.IsEmpty()) continue;
        // An auto-first skill with a target throws out what was gathered before it and ends the
        // search, so it is the sole option. Without a target it is passed over and the others
        // stay.
        if (is_first) options.Clear();
        options.Add({skill, targets});
        if (is_first) break;
    }

    if (options.IsEmpty()) {
        const Shared<Card> enemy = m_CardDeck->m_EnemyDeck->FindAI_Target(nullptr, true);
        ai_skill = nullptr;
        target_list = enemy ? Cards{enemy} : Cards();
        return eCOMMAND_TYPE::Attack;
    }

    const auto comes_next = [&](const Option& option) { return option.skill->Index() > mLastAIFireActiveSkillIdx; };
    // Ordered cards take the first option whose index lies above the last one fired, or option 0
    // if there is none: with indexes 1, 2, 3 and 2 fired last, 3 comes next, then 1. Other cards
    // draw at random.
    const int chosen = IsContainSecretValue(eCardSecretValueFlag::AISkillOrdered)
                           ? std::max(options.FindIndex(comes_next), 0)
                           : mBattle->RandomModule().NextRange(0, options.Count() - 1);
    ai_skill = options[chosen].skill;
    target_list = options[chosen].targets;
    mLastAIFireActiveSkillIdx = ai_skill->Index();
    return eCOMMAND_TYPE::Skill;
}

Cards CardDeck::FindAI_TargetList(ActiveSkill* skill, bool target_enemy, bool check_hp_by_table,
                                  bool auto_chain_target) const {
    const auto search = [&](bool check_hp) {
        return _FindAI_TargetList(skill, check_hp, target_enemy, auto_chain_target);
    };
    if (!skill) return search(check_hp_by_table);

    const float threshold = skill->m_SkillInfo->AI_HP;
    // Here the threshold is held against the owner's HP, whatever check_hp_by_table says, and the
    // targets' HP is not tested.
    if (skill->OwnerCard->IsContainSecretValue(eCardSecretValueFlag::AISkillOwnerHPUnder)) {
        return skill->OwnerCard->HPPercent() <= threshold ? search(false) : Cards();
    }
    if (!skill->m_SkillInfo->TargetIsAll() || !check_hp_by_table) return search(check_hp_by_table);

    int total = 0;
    int total_max = 0;
    CalcTotalHP(total, total_max, false);
    // A skill on all is judged by the deck's summed HP: 300 of 1000 gives 30, which passes a
    // threshold of 30. A total_max below 1 gives no targets and avoids a division by zero.
    return total_max >= 1 && static_cast<float>(total) / static_cast<float>(total_max) * 100 <= threshold
               ? search(false)
               : Cards();
}

Cards CardDeck::_FindAI_TargetList(ActiveSkill* skill, bool check_hp, bool target_enemy, bool auto_chain_target) const {
    const auto any_in = [&](eFUNCTION_TYPE state) {
        return mCardList.Exists([&](const Shared<Card>& card) { return card->IsState(state); });
    };
    const bool picks_one_enemy = target_enemy && !(skill && skill->m_SkillInfo->TargetIsAll());
    // States are looked up in the whole deck, so a taunting card counts even if it fails the
    // filter below.
    const bool taunted = picks_one_enemy && any_in(Taunt);
    const bool aimed = picks_one_enemy && any_in(Aim);
    const bool spares_sleepers =
        picks_one_enemy && mCardList.Exists([](const Shared<Card>& card) { return !card->IsState(Sleep); });

    const Cards possible = mCardList.FindAll([&](const Shared<Card>& card) {
        if (skill && skill->m_SkillInfo->TargetType == eSKILL_TARGET_TYPE::Self && skill->OwnerCard != card.Get())
            return false;
        if (skill && check_hp && !(card->HPPercent() <= skill->m_SkillInfo->AI_HP)) return false;
        return card->CanTargeting(skill);
    });
    const bool chains = auto_chain_target && skill;
    const Cards preferred = possible.FindAll([&](const Shared<Card>& card) {
        if (taunted || aimed) return card->IsState(Aim) || card->IsState(Taunt);
        return !spares_sleepers || !card->IsState(Sleep) || (chains && skill->HasConditionState(*card));
    });
    // Happens when, say, the taunting card cannot be targeted: the first possible card is then
    // taken instead of giving the skill up.
    if (preferred.IsEmpty()) return possible.IsEmpty() ? possible : possible.Range(0, 1);

    const auto holds_state = [&](const Shared<Card>& card) { return skill->HasConditionState(*card); };
    // With chains tested first, holds_state never meets a null skill.
    if (!chains || !picks_one_enemy || preferred.Count() < 2 || !preferred.Exists(holds_state)) return preferred;
    return preferred.FindAll([&](const Shared<Card>& card) { return card->HasSkillConditionState(skill); });
}

Shared<Card> CardDeck::FindAI_Target(ActiveSkill* skill, bool target_enemy) const {
    const Cards targets = FindAI_TargetList(skill, target_enemy, true, false);
    // An empty list returns before the draw, so the generator moves on only when there is a target
    // to choose.
    return targets.IsEmpty() ? nullptr : targets[mBattle->RandomModule().NextRange(0, targets.Count() - 1)];
}

bool CardDeck::HasExistAutoFirstSkill() const {
    return mCardList.Exists([](const Shared<Card>& card) { return card->GetAutoActvieFirstSkill() != nullptr; });
}

void CardDeck::SetupAutoFirstSkill(bool is_on) {
    // FindAI_Fire reads this switch together with the battle's own CanAutoFirstSkill; both must
    // allow it.
    for (const Shared<Card>& card : mCardList) card->UseAutoFirstSkill = is_on;
}

}  // namespace zqd
