/*
 * Holds one side's cards and use items in a battle and passes ticks, deaths and resurrections on
 * to them. InitBattle has to come before ticks and searches for the next active card, because they
 * read the battle's flags and random numbers. In a tick the items go first, as their casts hold
 * the gauges of their users, then the cards, and then the shared item cooltime. Ticks and deaths
 * both end with a check that the living cards are not all frozen. Random choices use the battle's
 * generator, so the number of draws matters.
 */
#include "battle/card_deck.h"

#include <algorithm>
#include <climits>

#include "base/checked.h"
#include "battle/battle.h"
#include "battle/buff.h"
#include "battle/card.h"
#include "battle/use_item_skill.h"
#include "net/packets/card_data.h"
#include "net/packets/reward.h"
#include "tables/use_item_info.h"

namespace zqd {
namespace {

bool IsAlive(const Shared<Card>& card) {
    return !card->IsDead();
}
bool IsFrozen(const Shared<Card>& card) {
    return IsAlive(card) && card->IsState(eFUNCTION_TYPE::Freeze);
}

}  // namespace

CardDeck::CardDeck(int battle_idx, uint8_t deck_idx, eCardDeckType deck_type)
    : m_BattleIndex(battle_idx), m_DeckIndex(deck_idx), mDeckType(deck_type) {}

CardDeck::~CardDeck() = default;

void CardDeck::AddCard(Shared<Card> card) {
    // The index is the count before the card is added, so the third card gets 2. Adding it first
    // would shift the index by one.
    card->SetCardDeck(CardCount(), *this);
    mCardList.Add(std::move(card));
}

// Puts a card at a fixed position. The first call fills the list with max_count empty places, so
// positions not yet claimed hold null. A position claimed twice throws before the new card is
// changed.
void CardDeck::AddCardForcedIdx(Shared<Card> card, int card_idx, int max_count) {
    if (CardCount() != max_count) mCardList.AddRange(List<Shared<Card>>::Filled(max_count));
    if (mCardList[card_idx]) throw Error(Format("Two cards claim the deck position {0}", card_idx));
    card->SetCardDeck(card_idx, *this);
    mCardList[card_idx] = std::move(card);
}

void CardDeck::InitBattle(Battle& battle) {
    using enum eBATTLE_CARD_TYPE;
    mBattle = &battle;
    // The deck has its battle before the cards are set up, so they can reach it through the deck.
    for (const Shared<Card>& card : mCardList) card->InitBattle(battle);
    // One card of these types is enough to set the flag for the whole deck.
    mCannotAIAutoChainDeck = HasBattleCardType({Monster, MonsterEvent, MonsterBoss, RaidBoss, RaidBossSimulation});
    mIsFinish = false;
}

Shared<Card> CardDeck::GetCard(int idx) const {
    // Searches by the card's own index, and skips the empty places that AddCardForcedIdx can
    // leave.
    return mCardList.Find([&](const Shared<Card>& card) { return card && card->m_Index == idx; });
}

bool CardDeck::HasBattleCardType(std::initializer_list<eBATTLE_CARD_TYPE> card_types) const {
    return mCardList.Exists(
        [&](const Shared<Card>& card) { return std::ranges::count(card_types, card->m_BattleCardType) > 0; });
}

Shared<Card> CardDeck::FindAliveCard() const {
    return mCardList.Find(IsAlive);
}

// A dead card that is waiting for its automatic resurrection still keeps the deck in the battle.
bool CardDeck::CheckAllDead() const {
    return !mCardList.Exists(
        [](const Shared<Card>& card) { return IsAlive(card) || card->AutoResurrectionWaitTime() > 0; });
}

int CardDeck::GetAliveCount() const {
    return static_cast<int>(std::count_if(mCardList.begin(), mCardList.end(), IsAlive));
}

// Without is_all a dead card drops out of both sums, so the maximum shrinks as well. A card at 100
// of 200 and a dead one with a maximum of 300 give 100 of 200, or 100 of 500 with is_all.
void CardDeck::CalcTotalHP(int& total_hp, int& total_hp_max, bool is_all) const {
    total_hp = total_hp_max = 0;
    for (const Shared<Card>& card : mCardList) {
        if (!is_all && card->IsDead()) continue;
        total_hp = WrapAdd(total_hp, card->m_HP());
        total_hp_max = WrapAdd(total_hp_max, card->HPMax());
    }
}

int CardDeck::TotalHP() const {
    int total = 0;
    for (const Shared<Card>& card : mCardList) total = WrapAdd(total, card->m_HP());
    return total;
}

// A card has a function when its value is not zero, so negative values count too. One nonzero
// excluded function is enough to leave a card out. Unless dead cards are wanted, those expected to
// die from the current hit are left out as well.
List<Shared<Card>> CardDeck::GetHasFunctionCard(eFUNCTION_TYPE func_type, bool include_dead_card,
                                                std::initializer_list<eFUNCTION_TYPE> exclude_func) const {
    return mCardList.FindAll([&](const Shared<Card>& card) {
        const auto has = [&](eFUNCTION_TYPE type) { return card->GetFunctionValue(type) != 0; };
        return has(func_type) && (include_dead_card || (IsAlive(card) && !card->IsDeadPending())) &&
               std::ranges::none_of(exclude_func, has);
    });
}

void CardDeck::Tick(float delta_time) {
    // Runs before the cards' ticks, so that they see this tick's hold on their gauges.
    TickUseItems(delta_time);
    for (const Shared<Card>& card : mCardList) card->Tick(delta_time);
    if (mUseItemGlobalRemainCooltime > 0)
        mUseItemGlobalRemainCooltime = std::max(mUseItemGlobalRemainCooltime - delta_time, 0.f);
    CheckTargetAvailable();
}

// A card's gauge stands while an item that it uses is cast.
void CardDeck::TickUseItems(float delta_time) {
    if (mUseItemSkillList.IsEmpty()) return;
    const auto hold_user = [](const UseItemSkill& item) {
        if (item.RemainCastingTime() > 0 && item.ItemOwnerCard) item.ItemOwnerCard->IgnoreActiveTimeByUseItem = true;
    };
    for (const Shared<UseItemSkill>& item : mUseItemSkillList) {
        // Set before the item ticks, so that the hold is already there while the cast runs.
        hold_user(*item);
        item->Tick(delta_time);
    }
    // Every card, because a cast may also have been dropped between two ticks.
    for (const Shared<Card>& card : mCardList) card->IgnoreActiveTimeByUseItem = false;
    // Sets the hold again only for casts still running after the tick. A card whose cast has just
    // ended is free before its own tick.
    for (const Shared<UseItemSkill>& item : mUseItemSkillList) hold_user(*item);
}

// When the living cards are all frozen, one of them, picked at random, loses its Freeze buffs. A
// mirror battle does not do this and takes no draw. A single frozen card still takes one.
void CardDeck::CheckTargetAvailable() {
    const bool any_free = mCardList.Exists([](const Shared<Card>& card) { return IsAlive(card) && !IsFrozen(card); });
    if (any_free || mBattle->IsMirror()) return;
    const List<Shared<Card>> frozen = mCardList.FindAll(IsFrozen);
    if (frozen.IsEmpty()) return;
    frozen[mBattle->RandomModule().NextRange(0, frozen.Count() - 1)]->RemoveBuffByFunction(
        eFUNCTION_TYPE::Freeze, Buff::eRemoveType::Normal, true, INT_MAX);
}

// The tie rule differs from the battle's between the two decks, and the servers do the same.
Shared<Card> CardDeck::FindActivatedCard() const {
    // The widest time gap wins. On a tie the choice falls to is_weaker, or to chance if the battle
    // is set so.
    const bool by_chance = mBattle->HasGlobalConfigFlag(eGlobalBattleConfigFlag::CardActiveRandom);
    // Either a lower power or a lower HP is enough. A card with power 50 and HP 900 replaces one
    // with 40 and 1000, so among tied cards the list order matters.
    const auto is_weaker = [](const Card& card, const Card& other) {
        return card.m_CardData->fighting_power < other.m_CardData->fighting_power || card.m_HP() < other.m_HP();
    };
    Shared<Card> best;
    for (const Shared<Card>& card : mCardList) {
        if (!card->CanActivated() || (best && card->m_ActivatedTimeGap() < best->m_ActivatedTimeGap())) continue;
        if (!best || card->m_ActivatedTimeGap() > best->m_ActivatedTimeGap() || is_weaker(*card, *best)) best = card;
    }
    if (!best || !by_chance) return best;

    // The best card matches its own gap, so this list is never empty. The draw is taken only when
    // there are at least two cards.
    const List<Shared<Card>> tied = mCardList.FindAll([&](const Shared<Card>& card) {
        return card->CanActivated() && card->m_ActivatedTimeGap() == best->m_ActivatedTimeGap();
    });
    return tied.Count() < 2 ? best : tied[mBattle->RandomModule().NextRange(0, tied.Count() - 1)];
}

List<Shared<Card>> CardDeck::FindActivatedCardAll() const {
    return mCardList.FindAll([](const Shared<Card>& card) { return card->CanActivated(); });
}

// Returns how many cards died here; those already dead are neither counted nor announced again.
// The HP goes to zero before SetDead, and each card is named as its own killer.
int CardDeck::ForcedAllDead(eBattleAllDeadType dead_type) {
    int killed = 0;
    for (const Shared<Card>& card : mCardList) {
        if (card->IsDead()) continue;
        card->SetHP(0, false);
        card->SetDead(card.Get(), dead_type);
        ++killed;
    }
    return killed;
}

void CardDeck::AllSkillCastingReset(bool set_cooltime) {
    for (const Shared<Card>& card : mCardList) {
        if (IsAlive(card)) card->AllSkillCastingReset(set_cooltime);
    }
}

void CardDeck::OnDead(Card& dead_card) {
    for (const Shared<Card>& card : mCardList) {
        if (card.Get() != &dead_card) card->OnDead(dead_card);
    }
    for (const Shared<UseItemSkill>& item : mUseItemSkillList) item->OnDead(dead_card);
    // The death may have taken the last card that was not frozen.
    CheckTargetAvailable();
}

void CardDeck::OnResurrection(Card& resurrection_card) {
    for (const Shared<Card>& card : mCardList) {
        // Dead cards are not told of a resurrection, whereas OnDead reaches the other cards dead
        // or alive.
        if (card.Get() != &resurrection_card && IsAlive(card)) card->OnResurrection(resurrection_card);
    }
    for (const Shared<UseItemSkill>& item : mUseItemSkillList) item->OnResurrection(resurrection_card);
}

void CardDeck::ClearResurrectionFlag() {
    for (const Shared<Card>& card : mCardList) card->IsResurrection = false;
}

void CardDeck::ResetRemoveReservedFunctionValue() {
    for (const Shared<Card>& card : mCardList) card->ResetRemoveReservedFunctionValue();
}

void CardDeck::Respawn() {
    for (const Shared<Card>& card : mCardList) card->Respawn();
    mIsFinish = false;
}

void CardDeck::SetFinish(float time_playtotal, float time_activetotal, float time_playtotal_include_pause) {
    mBattleTime_PlayTotal = time_playtotal;
    mBattleTime_ActiveTotal = time_activetotal;
    mBattleTime_PlayTotalIncludePause = time_playtotal_include_pause;
    mIsFinish = true;
}

// Replaces the item list and clears the running cooltime. Items without a table row are skipped
// and leave no gap, because the index follows the number already accepted. Items with a count of
// zero stay in the list and are refused on use.
void CardDeck::SetUseItem(float global_cooltime, const List<Shared<CS_UseItemData>>& bag_item) {
    const auto empty = bag_item.FindAll([](const Shared<CS_UseItemData>& item) { return item->useitem_count < 1; });
    Log("# SetUseItem global_cooltime:{0} count:{1} empty:{2}", global_cooltime, bag_item.Count(), empty.Count());
    mUseItemGlobalCooltime = global_cooltime;
    mUseItemGlobalRemainCooltime = 0;
    mUseItemSkillList.Clear();
    for (const Shared<CS_UseItemData>& item : bag_item) {
        const auto row = UseItemInfoManager::Instance().GetInfoByIntKey(item->useitem_idn);
        if (!row) continue;
        const int index = USEITEM_INDEX_PREFIX_50 + mUseItemSkillList.Count();
        mUseItemSkillList.Add(MakeShared<UseItemSkill>(*this, row, item->useitem_count))->SetIndex(index);
    }
}

Shared<UseItemSkill> CardDeck::GetUseItemSkill(int idx, bool with_prefix) const {
    // Widened to 64 bits, so taking the prefix off a very low index cannot overflow.
    return mUseItemSkillList.AtOr(int64_t{idx} - (with_prefix ? USEITEM_INDEX_PREFIX_50 : 0));
}

// Refuses with false if the item is unknown or invalid, the target is null, a cooltime is running
// or none are left. Only a use that passes all of this starts the shared cooltime and is reported
// to the battle.
bool CardDeck::FireUseItemSkill(int useitem_idx, Card& owner_card, Card* target) {
    const Shared<UseItemSkill> item = GetUseItemSkill(useitem_idx, true);
    if (!item || !item->IsValid() || !target) return false;
    Log("* FireUseItemSkill Target:{0}/{1} UseItem:{2} Count:{3}", target->m_CardDeck->m_BattleIndex, target->m_Index,
        item->GetInfo()->ID, item->UseItemCount());
    if (mUseItemGlobalRemainCooltime > 0 || item->HasWaitTimeForFire()) {
        Log("-- Wait Global Cooltime");
        return false;
    }
    if (item->UseItemCount() < 1) {
        Log("-- Count Empty");
        return false;
    }
    item->Fire(owner_card, *target);
    SetUseItemGlobalCooltime();
    mBattle->OnUseItem(item->GetInfo()->IDN);
    return true;
}

float CardDeck::UseItemGlobalCooltimePercent() const {
    return Ratio(mUseItemGlobalRemainCooltime, mUseItemGlobalCooltime);
}

void CardDeck::WriteLog(std::string_view format, FormatArgs args) const {
    // Nothing is written until InitBattle has set the battle, so logging before that is allowed.
    if (mBattle && mBattle->_Log)
        mBattle->Log(Format("[{0}][deck:{1}] {2}", DateTime::Now(), m_BattleIndex, FormatList(format, args)));
}

}  // namespace zqd
