/*
 * Fills the two deck views with pooled card views, tells which view belongs to which side or
 * battle index, and runs card actions on both views in step. Attach comes first, because the
 * lookups, the clone callback and the Push methods read the views and the pool parent it stores.
 * The card pool must be made before SetupDecks takes a view from it for each card. Pop methods
 * hand out activated widgets, and the matching Push methods put them back under the pool parent.
 */
#include "screens/battle/battle_cards_controller.h"

#include "battle/battle.h"
#include "battle/card.h"
#include "battle/card_deck.h"
#include "net/packets/raid_room.h"
#include "player/player_data.h"
#include "screens/battle/ui_battle_battle_front.h"
#include "screens/battle/ui_battle_buff.h"
#include "screens/battle/ui_battle_buff_effect.h"
#include "screens/battle/ui_battle_card.h"
#include "screens/battle/ui_battle_deck.h"
#include "ui/anim/wait_event_delegate.h"

namespace zqd {

namespace {

constexpr int kBattleCardsMadeAhead = 6;
constexpr int kBuffsMadeAhead = 15;
constexpr int kBuffEffectsMadeAhead = 5;

}  // namespace

// The list must hold two views: the lookups, SetupDecks and TickDecks index 0 and 1 without
// checking the count.
void BattleCardsController::Attach(const List<Ref<UIBattle_Deck>>& decks, Ref<SceneObject> pool_parent) {
    mDecks = decks;
    mPoolParent = std::move(pool_parent);
}

// --- The deck views ---

Ref<UIBattle_Deck> BattleCardsController::GetSelfDeck() const {
    // Only the first view is asked for its side; the second is taken to be the opposite. If the
    // first reports enemy, this returns mDecks[1] and GetEnemyDeck returns mDecks[0], so the two
    // never return the same position.
    return mDecks[0]->IsEnemy() ? mDecks[1] : mDecks[0];
}

Ref<UIBattle_Deck> BattleCardsController::GetEnemyDeck() const {
    return mDecks[0]->IsEnemy() ? mDecks[0] : mDecks[1];
}

Ref<UIBattle_Deck> BattleCardsController::GetBattleDeck(int idx) const {
    const Shared<CardDeck>& first = mDecks[0]->GetCardDeck();
    // The second view is the fallback for every index that the first does not match, and also when
    // the first has no card deck yet. If the first deck's battle index is 3, then 3 gives
    // mDecks[0] while 4 and 9 both give mDecks[1], so a result does not prove that the index
    // exists.
    return first && first->m_BattleIndex == idx ? mDecks[0] : mDecks[1];
}

Ref<UIBattle_Card> BattleCardsController::CardViewAt(int battle_index, int card_index) const {
    const Ref<UIBattle_Deck> deck = GetBattleDeck(battle_index);
    return deck ? deck->GetCard(card_index) : nullptr;
}

void BattleCardsController::SetupDecks(const Battle& battle, const Ref<PAGE_Battle>& page,
                                       const Ref<UIBattle_BattleFront>& front) {
    const eBattleMode mode = battle.BattleMode();
    const int64_t own_player = PlayerData::Instance().AccountPlayerIdx();
    const std::pair<int, Shared<CardDeck>> decks[] = {{0, battle.GetPlayerDeck_1()}, {1, battle.GetPlayerDeck_2()}};
    for (const auto& [view_idx, card_deck] : decks) {
        const Ref<UIBattle_Deck>& deck_view = mDecks[view_idx];
        // The position decides the side here: player deck 2 goes to the second view, the only one
        // that gets true as the last argument.
        deck_view->Setup(card_deck, page, view_idx == 1);
        for (const Shared<Card>& card : card_deck->CardList()) {
            const Ref<UIBattle_Card> battle_card = PopBattleCard();
            battle_card->Init(card, deck_view, page, front ? front->PopBattleCardLarge() : nullptr);
            deck_view->AddBattleCard(battle_card);
            if (view_idx == 0 && mode == eBattleMode::Raid) {
                // In a raid the first view can hold cards of several players. The state is true
                // only for cards whose player index is this account's; card data of another type
                // gives false.
                const auto raid_card = As<CS_RaidPlayerCardData>(card->m_CardData);
                battle_card->SetNetworkState(raid_card && raid_card->player_idx == own_player);
            }
        }
    }
    // The views are linked to each other only after both have been filled.
    mDecks[0]->SetEnemyBattleDeck(mDecks[1]);
    mDecks[1]->SetEnemyBattleDeck(mDecks[0]);
}

void BattleCardsController::TickDecks(float deltaTime) {
    mDecks[0]->Tick(deltaTime);
    mDecks[1]->Tick(deltaTime);
}

void BattleCardsController::Do_DeckActions() {
    // Each phase runs on both decks before the next begins, so no deck's later actions precede the
    // other deck's first ones. The null argument means that nothing is waited for between phases.
    for (const Ref<UIBattle_Deck>& deck_view : mDecks) deck_view->DoCardActions(nullptr);
    for (const Ref<UIBattle_Deck>& deck_view : mDecks) deck_view->DoPostCardActions(nullptr);
    for (const Ref<UIBattle_Deck>& deck_view : mDecks) deck_view->DoFinishCardActions(nullptr);
}

Routine BattleCardsController::DoRoutine_DeckActions() {
    // One wait event serves both decks and all three phases: a phase starts only once the event no
    // longer reports waiting, so the slower deck sets the pace. It is released after the last
    // wait, because the decks are handed it again in each phase.
    const Shared<WaitEventDelegate> wait = WaitEventDelegate::POP();
    for (const Ref<UIBattle_Deck>& deck_view : mDecks) deck_view->DoCardActions(wait);
    while (wait->IsWaitting()) co_await NextFrame();
    for (const Ref<UIBattle_Deck>& deck_view : mDecks) deck_view->DoPostCardActions(wait);
    while (wait->IsWaitting()) co_await NextFrame();
    for (const Ref<UIBattle_Deck>& deck_view : mDecks) deck_view->DoFinishCardActions(wait);
    while (wait->IsWaitting()) co_await NextFrame();
    WaitEventDelegate::Release(wait);
}

// --- The pools ---

void BattleCardsController::MakeCardPool(const Ref<UIBattle_Card>& card_source) {
    // New views are cloned through the callback, which dereferences mPoolParent, so Attach must
    // have run by then.
    mBattleCardPool = QJX_ComponentPool<UIBattle_Card>(
        Ref<SceneObject>(&card_source->Object()), Bind(this, &BattleCardsController::CallbackBattlePoolInstantiate),
        kBattleCardsMadeAhead);
}

void BattleCardsController::MakeBuffPools(const Ref<UIBattle_Buff>& buff_source,
                                          const Ref<UIBattle_BuffEffect>& buff_effect_source) {
    const auto instantiate = Bind(this, &BattleCardsController::CallbackBattlePoolInstantiate);
    mBuffPool =
        QJX_ComponentPool<UIBattle_Buff>(Ref<SceneObject>(&buff_source->Object()), instantiate, kBuffsMadeAhead);
    mBuffEffectPool = QJX_ComponentPool<UIBattle_BuffEffect>(Ref<SceneObject>(&buff_effect_source->Object()),
                                                             instantiate, kBuffEffectsMadeAhead);
}

void BattleCardsController::DestroyCardPool() {
    mBattleCardPool.Destroy();
}

Ref<SceneObject> BattleCardsController::CallbackBattlePoolInstantiate(Ref<SceneObject> source) {
    // The copy goes onto the layer of its new parent.
    const Ref<SceneObject> copy = source->Clone(mPoolParent);
    copy->SetLayerRecursively(mPoolParent->Layer());
    return copy;
}

Ref<UIBattle_Card> BattleCardsController::PopBattleCard() {
    const Ref<UIBattle_Card> card = mBattleCardPool.POP();
    card->Object().SetActive(true);
    return card;
}

void BattleCardsController::PushBattleCard(Ref<UIBattle_Card> card) {
    if (!card) return;
    // Moved out of its deck view's hierarchy before the pool may hand it out again.
    card->Object().SetParent(mPoolParent);
    mBattleCardPool.Release(card);
}

Ref<UIBattle_Buff> BattleCardsController::PopBuff() {
    const Ref<UIBattle_Buff> buff = mBuffPool.POP();
    buff->Object().SetActive(true);
    return buff;
}

void BattleCardsController::PushBuff(Ref<UIBattle_Buff> buff) {
    if (!buff) return;
    // Clears the disabled state, so that the next user of this icon does not inherit it.
    buff->SetDisable(false);
    buff->Object().SetParent(mPoolParent);
    buff->Object().SetLayer(mPoolParent->Layer());
    mBuffPool.Release(buff);
}

Ref<UIBattle_BuffEffect> BattleCardsController::PopBuffEffect() {
    const Ref<UIBattle_BuffEffect> effect = mBuffEffectPool.POP();
    effect->Object().SetActive(true);
    return effect;
}

void BattleCardsController::PushBuffEffect(Ref<UIBattle_BuffEffect> effect) {
    if (!effect) return;
    effect->Object().SetParent(mPoolParent);
    // The layer is set back to the pool parent's, as the clone callback set it, whatever layer the
    // effect was shown on.
    effect->Object().SetLayer(mPoolParent->Layer());
    mBuffEffectPool.Release(effect);
}

}  // namespace zqd
