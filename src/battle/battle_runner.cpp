/*
 * Drives a battle frame by frame until a finish record sets the outcome. Each tick advances the
 * clocks, looks for a fall or the next actor if no record is waiting, and then drains the records.
 * Answering a record may queue others, which the same drain picks up, so a whole turn can pass
 * within one tick.
 */
#include "battle/battle_runner.h"

#include "battle/active_skill.h"
#include "battle/battle.h"
#include "battle/battle_event.h"
#include "battle/card.h"
#include "battle/card_deck.h"

namespace zqd {

void BattleRunner::Begin(int step) {
    battle_->Begin(step);
    battle_->mBattlePlayTimeRealStart = true;
    Drain();
}

BattleRunner::Outcome BattleRunner::Run() {
    Begin();
    while (Tick()) continue;
    // Tick returns false only once the outcome is set, so value() cannot throw here.
    return outcome_.value();
}

bool BattleRunner::Tick(float delta) {
    if (outcome_) return false;
    Battle& battle = *battle_;
    if (battle.TickReal(delta)) battle.Tick(delta);

    // Waiting records have to be answered first, since they may still change the decks or end the
    // battle.
    if (!battle.HasBattleAction()) {
        const eBattleAllDeadType state = battle.CheckAllDead(false);
        // Looked up only when nobody fell, because finding the actor already fires its reactions
        // and may take a random draw.
        if (const Shared<Card> actor = state == eBattleAllDeadType::None ? battle.FindActivatedCard() : nullptr) {
            const Shared<BattleAction> action = battle.POP_BattleAction(actor.Get());
            action->action_type = eBattleActionType::CardActivated;
            battle.AddBattleAction(action);
        }
        // In the modes whose next deck comes from a server, none will come.
        if (state == eBattleAllDeadType::BattleFinished) {
            battle.ForcedBattleFinished(battle.GetPlayerDeck_2()->m_BattleIndex,
                                        eBATTLE_FORCED_FINISHED_REASON::AllDead);
        }
    }
    Drain();
    return !outcome_;
}

void BattleRunner::FireAutomatically(Battle& battle, Card& card) {
    Shared<ActiveSkill> skill;
    List<Shared<Card>> targets;
    card.FindAI_Fire(skill, targets);
    if (targets.IsEmpty()) return;
    // The bounds are inclusive, hence the minus one; the return above keeps an empty list from
    // giving a range of 0 to -1.
    Card& target = *targets[battle.RandomModule().NextRange(0, targets.Count() - 1)];
    skill ? battle.FireSkill(card, skill->Index(), &target) : battle.FireAttack(card, target);
}

void BattleRunner::Drain() {
    DrainCards();
    while (battle_->HasBattleAction() && !outcome_) {
        const Shared<BattleAction> action = battle_->BattleActionList().TakeFirst();
        on_battle_action(*action);
        Answer(*action);
        // Handed back for reuse only after the answer, which still reads its fields.
        battle_->PUSH_BattleAction(action);
        DrainCards();
    }
}

void BattleRunner::DrainCards() {
    // All decks, because a wave's last records come with the change to the next.
    for (const Battle::Decks* decks : {&battle_->MyCardDeckList(), &battle_->EnemyCardDeckList()}) {
        for (const Shared<CardDeck>& deck : *decks) {
            for (const Shared<Card>& card : deck->CardList()) {
                for (const Shared<CardAction>& action : card->CardActionList()) {
                    on_card_action(*card, *action);
                    card->PUSH_CardAction(action);
                }
                // Without this the next drain would report the recycled records again.
                card->ClearActions();
            }
        }
    }
}

void BattleRunner::Answer(const BattleAction& action) {
    Battle& battle = *battle_;
    const int own_side = battle.GetPlayerDeck_1()->m_BattleIndex;
    switch (action.action_type) {
        case eBattleActionType::CardActivated: {
            // A reaction to its being chosen may have felled it.
            const Shared<Card> card = battle.FindCard(action.owner_battle_index, action.owner_card_index);
            if (!card->IsDead()) FireAutomatically(battle, *card);
            break;
        }
        case eBattleActionType::NextBattle: return battle.NextBegin(action.owner_battle_index != own_side);
        case eBattleActionType::BattleEvent: battle.GetBattleEvent()->EventAccept(action.intValue, false); break;
        // Declining queues a finish record with the own side as loser, which the running drain
        // then turns into the outcome.
        case eBattleActionType::BattleContinueCheck:
            return battle.ForcedBattleFinished(own_side, eBATTLE_FORCED_FINISHED_REASON::AllDead);
        case eBattleActionType::BattleFinished:
            outcome_ = {action.owner_battle_index, eBATTLE_FORCED_FINISHED_REASON{action.intValue},
                        action.skill_invalid};
            break;
        default: break;
    }
}

}  // namespace zqd
