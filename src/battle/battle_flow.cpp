// The turns of a battle, its steps and its end.
#include "base/checked.h"
#include "battle/battle.h"
#include "battle/battle_event.h"
#include "battle/card.h"
#include "battle/card_deck.h"
#include "net/packets/card_data.h"

namespace zqd {
namespace {

// What the reactions after a command get as their value.
constexpr float kAfterAttack = 0;
constexpr float kAfterDefense = 1;
constexpr float kAfterSkill = 2;

// Battle records carry sides and card positions as bytes, so the deck's index is narrowed here in
// one place.
uint8_t SideOf(const CardDeck& deck) {
    return static_cast<uint8_t>(deck.m_BattleIndex);
}

// Runs at both ends of each command, so that values reserved during one command do not reach the
// next. A skill may have no target, and then only the owner's deck is reset.
void DropReservedValues(const Card& owner, const Card* target = nullptr) {
    owner.m_CardDeck->ResetRemoveReservedFunctionValue();
    if (target) target->m_CardDeck->ResetRemoveReservedFunctionValue();
}

}  // namespace

// Each deck holds a link to its opponent, and that link goes stale when an active deck is
// replaced. Begin and NextBegin therefore pair the decks before they start either one.
void Battle::PairDecks() {
    mPlayerCardDeck_1->SetEnemyDeck(mPlayerCardDeck_2.Get());
    mPlayerCardDeck_2->SetEnemyDeck(mPlayerCardDeck_1.Get());
}

// Starts the first wave in three stages: both decks begin, the BattleBegin record is queued, then
// both decks do their later part. What that later part queues for the battle thus follows the
// record.
void Battle::Begin(int curr_step) {
    PairDecks();
    mPlayerCardDeck_1->Begin(curr_step, false, false, true);
    mPlayerCardDeck_2->Begin(curr_step, true, false, true);

    const Shared<BattleAction> action = NewAction(eBattleActionType::BattleBegin);
    action->intValue = curr_step;
    // Tells the opening from a change of wave, for which NextBegin writes -1 into the same field.
    action->floatValue = 1;
    AddBattleAction(action);

    mPlayerCardDeck_1->BeginPost(curr_step);
    mPlayerCardDeck_2->BeginPost(curr_step);
}

// Starts the wave that an earlier ApplyNextBattle or AddEnemyDeckAndNextBattle put in place. The
// parameter names the side whose deck is new. Both decks begin again, each with the step of its
// own side, but only the arriving one runs BeginPost.
void Battle::NextBegin(bool is_player2) {
    PairDecks();
    const Shared<CardDeck> arriving = is_player2 ? mPlayerCardDeck_2 : mPlayerCardDeck_1;
    const Shared<CardDeck> staying = is_player2 ? mPlayerCardDeck_1 : mPlayerCardDeck_2;
    const int step = is_player2 ? CurrentEnemyStep() : CurrentMyDeckStep();
    arriving->Begin(step, true, false, false);
    staying->Begin(is_player2 ? CurrentMyDeckStep() : CurrentEnemyStep(), false, false, false);

    const Shared<BattleAction> action = NewAction(eBattleActionType::BattleBegin);
    action->owner_battle_index = SideOf(*arriving);
    action->intValue = step;
    action->floatValue = -1;
    AddBattleAction(action);

    arriving->BeginPost(step);
}

std::array<Shared<Card>, 2> Battle::FindActivatedCardBoth() const {
    return {mPlayerCardDeck_1->FindActivatedCard(), mPlayerCardDeck_2->FindActivatedCard()};
}

// Gives the card that acts next, or null when neither side has one ready. This is more than a
// query: the chosen card's reactions fire before it is returned, so it may come back dead and
// callers have to check.
Shared<Card> Battle::FindActivatedCard() {
    const auto [first, second] = FindActivatedCardBoth();
    const Shared<Card> chosen = first && second ? ChooseBetween(first, second) : first ? first : second;
    if (chosen) chosen->FireActSkill(eFUNCTION_TYPE::FireBeforeActSkill, *chosen, 0);
    return chosen;
}

// The larger time gap acts first: 0.03 beats 0.01. On equal gaps the weaker card goes first,
// unless the config flag leaves the tie to chance.
Shared<Card> Battle::ChooseBetween(const Shared<Card>& first, const Shared<Card>& second) {
    const double gap_1 = first->m_ActivatedTimeGap();
    const double gap_2 = second->m_ActivatedTimeGap();
    if (BATTLE_LOG_ENABLE) Log(Format("[Battle] FindActivatedCard p1:{0} p2:{1}", gap_1, gap_2));
    if (gap_1 != gap_2) return gap_1 > gap_2 ? first : second;

    if (!HasGlobalConfigFlag(eGlobalBattleConfigFlag::CardActiveRandom)) {
        // Pairs compare fighting power first and look at health only when that is equal. With 900
        // power each, a card with 400 health acts before one with 500.
        const auto strength = [](const Card& card) { return std::pair(card.m_CardData->fighting_power, card.m_HP()); };
        if (strength(*first) != strength(*second)) return strength(*first) < strength(*second) ? first : second;
    }
    // Both bounds can come up, so this is an even choice. The draw is made only on a remaining
    // tie, because an extra draw would shift the random numbers that later steps receive.
    return RandomModule().NextRange(1, 2) == 1 ? first : second;
}

void Battle::FireAttack(Card& owner, Card& target) {
    owner.ResetActiveTime();
    DropReservedValues(owner, &target);
    // Queued first, so that it is played back ahead of the reactions.
    const Shared<BattleAction> action = NewAction(eBattleActionType::FireAttack, &owner, &target);
    AddBattleAction(action);
    // The record is already queued and is completed through its shared handle, so this relies on
    // the queue holding the same object. If the attack reports false, the field keeps the value it
    // had from NewAction.
    if (owner.FireAttack(target)) action->floatValue = 1;
    owner.FireActSkill(eFUNCTION_TYPE::FireAfterActSkill, owner, kAfterAttack);
    DropReservedValues(owner, &target);
}

// The record is built after the defence here, unlike in FireAttack, because it reports the
// outcome: whether it worked, the buff and the cooltime.
void Battle::FireDefense(Card& owner) {
    owner.ResetActiveTime();
    DropReservedValues(owner);
    const bool defended = owner.FireDefense(DefenseCommandValue, false);

    const Shared<BattleAction> action = NewAction(eBattleActionType::FireDefense, &owner);
    action->skill_invalid = !defended;
    action->intValue = owner.FireDefenseBuffId();
    action->floatValue = owner.FireDefenseCooltime();
    AddBattleAction(action);

    owner.FireActSkill(eFUNCTION_TYPE::FriendTargetActSkill, owner, 0);
    owner.FireActSkill(eFUNCTION_TYPE::FireAfterActSkill, owner, kAfterDefense);
    DropReservedValues(owner);
}

// Indices from USEITEM_INDEX_PREFIX_50 upwards mean a use item, which the deck fires on the card's
// behalf; lower ones are the card's own skills. The reactions after the command run even when the
// skill failed.
void Battle::FireSkill(Card& owner, int skill_idx, Card* target) {
    owner.ResetActiveTime();
    DropReservedValues(owner, target);
    const bool fired = skill_idx >= USEITEM_INDEX_PREFIX_50
                           ? owner.m_CardDeck->FireUseItemSkill(skill_idx, owner, target)
                           : owner.FireSkill(skill_idx, target);
    // This method queues a record itself only for a failed skill, so that playback still learns of
    // the attempt.
    if (!fired) {
        const Shared<BattleAction> action = NewAction(eBattleActionType::FireSkill, &owner, target);
        action->skill_idx = static_cast<uint8_t>(skill_idx);
        action->skill_invalid = true;
        AddBattleAction(action);
    }
    owner.FireActSkill(eFUNCTION_TYPE::FireAfterActSkill, owner, kAfterSkill);
    DropReservedValues(owner, target);
}

void Battle::MarkFinished(CardDeck& deck) const {
    deck.SetFinish(Time_PlayTotal, Time_ActiveTotal, Time_PlayTotalIncludePause);
}

// Merely asks the decks. Unlike CheckAllDead it queues no record and brings in no further deck.
bool Battle::HasAllDeadDeck() const {
    return mPlayerCardDeck_1->CheckAllDead() || mPlayerCardDeck_2->CheckAllDead();
}

// Settles a fall on either side and moves the battle on: next deck, continue offer, event or
// finish. The own side is handled first. If it has another deck, that deck comes in at once, and
// an enemy that fell at the same moment is left for the next call.
eBattleAllDeadType Battle::CheckAllDead(bool ignore_continue) {
    using enum eBattleAllDeadType;
    // A deck already marked finished has been dealt with, and going on would queue its records
    // twice. With ignore_continue the check is passed over, so that Respawn can take up an enemy
    // deck that is already marked.
    if (!ignore_continue && (mPlayerCardDeck_1->IsFinish() || mPlayerCardDeck_2->IsFinish())) return BattleFinished;
    const bool own_fell = mPlayerCardDeck_1->CheckAllDead();
    const bool enemy_fell = mPlayerCardDeck_2->CheckAllDead();

    if (own_fell) {
        MarkFinished(*mPlayerCardDeck_1);
        if (mCurrentMyDeckIdx + 1 < mMyCardDeckList.Count()) {
            ApplyNextBattle(false);
            return NextBattle_Player1;
        }
    }
    if (!enemy_fell) return BattleFinishedCheck(ignore_continue, own_fell, false);

    // Read before ApplyNextBattle raises the index, so that the record and the event name the step
    // just cleared and not the one to come.
    const auto step = static_cast<float>(CurrentEnemyStep());
    const Shared<BattleAction> action = NewAction(eBattleActionType::BattleComplete);
    action->floatValue = step;
    AddBattleAction(action);
    MarkFinished(*mPlayerCardDeck_2);

    // Events at the end of a step are raised only while the own side stands. The arguments of the
    // finish check are kept for after the answer, and no further deck is brought in here.
    if (!own_fell && mBattleEvent &&
        mBattleEvent->CheckBattleEventActive(eBATTLE_EVENT_ACTIVE_TYPE::StepFinish, step)) {
        mBattleEvent->BattleFinishPending = {ignore_continue, false, true};
        return HasBattleEvent;
    }
    // In these two modes the next deck comes from a server.
    if (mBattleMode == eBattleMode::RaidGuildCrackBoss) return NextBattle_Player2;
    if (mBattleMode == eBattleMode::SoulTower)
        return own_fell ? BattleFinishedCheck(ignore_continue, true, true) : NextBattle_Player2;

    // On the last enemy deck the battle is over. With 3 decks, clearing the first or second goes
    // on below, and clearing the third ends here.
    if (!HasNextEnemyDeck()) return BattleFinishedCheck(ignore_continue, own_fell, true);
    ApplyNextBattle(true);
    // The enemy's new deck is standing by now, so false is passed for its side: a double fall
    // before the last wave is a defeat or a continue, not a draw.
    return own_fell ? BattleFinishedCheck(ignore_continue, true, false) : NextBattle_Player2;
}

// The result names the side that fell: Player_1 for a defeat, Player_2 for a victory, Draw for
// both, None when both stand. A continue is offered before a defeat or a draw is made final, and
// then no BattleFinished record is queued.
eBattleAllDeadType Battle::BattleFinishedCheck(bool ignore_continue, bool player_1_all_dead, bool player_2_all_dead) {
    using enum eBattleAllDeadType;
    if (!player_1_all_dead && !player_2_all_dead) return None;
    if (!ignore_continue && player_1_all_dead && IsContinueAvailable()) {
        AddBattleAction(NewAction(eBattleActionType::BattleContinueCheck));
        return BattleContinue;
    }

    const Shared<BattleAction> action = NewAction(eBattleActionType::BattleFinished);
    action->floatValue = Time_PlayTotal;
    // The owner of a finish record is the losing side. In a draw it is the enemy's, and
    // skill_invalid is what marks the draw.
    action->owner_battle_index = SideOf(player_2_all_dead ? *mPlayerCardDeck_2 : *mPlayerCardDeck_1);
    action->intValue = ToNumber(eBATTLE_FORCED_FINISHED_REASON::AllDead);
    action->skill_invalid = player_1_all_dead && player_2_all_dead;
    AddBattleAction(action);
    return !player_2_all_dead ? Player_1 : player_1_all_dead ? Draw : Player_2;
}

// The record has no field for a step, so the card index carries it, which limits steps to 255.
void Battle::AnnounceDeck(const CardDeck& deck, int step) {
    const Shared<BattleAction> action = NewAction(eBattleActionType::NextBattle);
    action->owner_battle_index = SideOf(deck);
    action->owner_card_index = static_cast<uint8_t>(step);
    AddBattleAction(action);
}

// The event check comes first, so that any event record it queues is answered ahead of the
// NextBattle record.
void Battle::AnnounceEnemyDeck() {
    if (mBattleEvent)
        mBattleEvent->CheckBattleEventActive(eBATTLE_EVENT_ACTIVE_TYPE::StepBegin,
                                             static_cast<float>(CurrentEnemyStep()));
    AnnounceDeck(*mPlayerCardDeck_2, CurrentEnemyStep());
}

// The caller must have made sure that a next deck exists, as the list is read without a check. The
// deck is only put in place here; it is paired and begun by NextBegin, once the NextBattle record
// is answered.
void Battle::ApplyNextBattle(bool is_player2_die) {
    if (is_player2_die) {
        mPlayerCardDeck_2 = mEnemyCardDeckList[mCurrentEnemyDeckIdx + 1];
        ++mCurrentEnemyDeckIdx;
        return AnnounceEnemyDeck();
    }
    mPlayerCardDeck_1 = mMyCardDeckList[mCurrentMyDeckIdx + 1];
    ++mCurrentMyDeckIdx;
    AnnounceDeck(*mPlayerCardDeck_1, CurrentMyDeckStep());
}

// Puts one side at a given step without queueing a record. Steps count from 1 and the list from 0,
// so step 3 selects index 2. If the list has no such deck, the index still changes but the active
// deck stays.
void Battle::Sync_NextBattle(int curr_step, bool is_enemy_die) {
    const int index = (is_enemy_die ? mCurrentEnemyDeckIdx : mCurrentMyDeckIdx) = SaturatingSub(curr_step, 1);
    const Decks& decks = is_enemy_die ? mEnemyCardDeckList : mMyCardDeckList;
    if (decks.HasIndex(index)) (is_enemy_die ? mPlayerCardDeck_2 : mPlayerCardDeck_1) = decks[index];
}

// Takes in an enemy deck that arrives during the battle. The index moves by one, so the current
// deck has to be the last of the list for it to meet the deck just added.
void Battle::AddEnemyDeckAndNextBattle(int step, Shared<CardDeck> deck) {
    deck->InitBattle(*this);
    deck->Step = step;
    mEnemyCardDeckList.Add(deck);
    ++mCurrentEnemyDeckIdx;
    // Must run before the active deck is replaced, since it corrects the outgoing one: when step 8
    // arrives, the old deck becomes step 7.
    if (IsResumedSoulTower()) mPlayerCardDeck_2->Step = SaturatingSub(step, 1);
    mPlayerCardDeck_2 = std::move(deck);
    AnnounceEnemyDeck();
}

// Does nothing unless the own deck is finished. If the enemy deck is finished too, both fell
// together, and its fall is settled now with the finished marks ignored.
void Battle::Respawn() {
    if (!mPlayerCardDeck_1->IsFinish()) return;
    ++CurrentContinueCount;
    AddBattleAction(NewAction(eBattleActionType::BattleRespawn));
    mPlayerCardDeck_1->Respawn();
    if (mPlayerCardDeck_2->IsFinish()) CheckAllDead(true);
}

// Queues the finish record alone and marks no deck as finished. The first index is the losing
// side; a negative target leaves that field as it was.
void Battle::ForcedBattleFinished(int battle_deck_idx, eBATTLE_FORCED_FINISHED_REASON reason, int target_deck_idx) {
    const Shared<BattleAction> action = NewAction(eBattleActionType::BattleFinished);
    action->owner_battle_index = static_cast<uint8_t>(battle_deck_idx);
    if (target_deck_idx >= 0) action->target_battle_index = static_cast<uint8_t>(target_deck_idx);
    action->floatValue = Time_PlayTotal;
    action->intValue = ToNumber(reason);
    AddBattleAction(action);
}

// Index 0 means mPlayerCardDeck_1 and any other value mPlayerCardDeck_2. The surviving deck has
// its skill castings reset.
void Battle::ForcedAllDead(int battle_deck_idx, eBattleAllDeadType dead_type) {
    (battle_deck_idx == 0 ? mPlayerCardDeck_1 : mPlayerCardDeck_2)->ForcedAllDead(dead_type);
    (battle_deck_idx == 0 ? mPlayerCardDeck_2 : mPlayerCardDeck_1)->AllSkillCastingReset(true);
}

}  // namespace zqd
