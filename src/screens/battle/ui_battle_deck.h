#pragma once

#include "base/list.h"
#include "base/shared.h"
#include "engine/scene/component.h"
#include "net/packets/battle_enums.h"
#include "screens/battle/page_battle.h"
#include "tables/skill_enums.h"

namespace zqd {

class ActiveSkillBase;
class CardDeck;
class UIBattle_Card;
class WaitEventDelegate;

// One side's deck on the board: its battle cards in their places, their entrance and leaving, the card actions of
// the whole deck, and which of its cards a command may aim at.
class UIBattle_Deck : public Component {
    ZQD_COMPONENT(UIBattle_Deck, Component);

public:
    // The scale of the deck's cards and of their texts.
    void Init(float scale);
    void UnInit();
    void Setup(Shared<CardDeck> deck, Ref<PAGE_Battle> page, bool is_enemy);
    // Gives every battle card back to the page's pool and forgets the deck.
    void UnSet();

    bool IsEnemy() const { return mIsEnemy; }
    void SetEnemyBattleDeck(Ref<UIBattle_Deck> enemy) { mEnemyBattleDeck = std::move(enemy); }
    const Ref<UIBattle_Deck>& EnemyBattleDeck() const { return mEnemyBattleDeck; }
    float DeckScale() const { return mScale; }
    const Shared<CardDeck>& GetCardDeck() const { return mCardDeck; }
    void AddBattleCard(Ref<UIBattle_Card> card);
    const List<Ref<UIBattle_Card>>& GetBattleCards() const { return mBattleCards; }
    // The battle card at that place in the deck, or none.
    Ref<UIBattle_Card> GetCard(int idx) const;
    Ref<UIBattle_Card> FindBattleCard(const Card& card) const;

    void Tick(float deltaTime);
    // A card's hit points changed: the side's totals follow.
    void OnCardHPChange(Ref<UIBattle_Card> card);
    // The card actions of every card, in their three phases; a waiter, when given, waits for what they play.
    void DoCardActions(const Shared<WaitEventDelegate>& wait);
    void DoPostCardActions(const Shared<WaitEventDelegate>& wait);
    void DoFinishCardActions(const Shared<WaitEventDelegate>& wait);

    void Spawn(const Shared<WaitEventDelegate>& wait, bool playEffect);
    void Begin(const Shared<WaitEventDelegate>& wait);
    // The beaten deck leaves the board.
    void DestroyDeck(const Shared<WaitEventDelegate>& wait, eBattleMode mode);
    // At the end of a battle: no card is selected, aimed at or dimmed any more.
    void ClearAll(const Shared<WaitEventDelegate>& wait);
    // Before a result: the cards' large views go back to the front's pool.
    void ReleaseAll();

    const PAGE_Battle::LoadEffectInfo& LoadEffectInfo() const { return mLoadEffectInfo; }
    // Refills the effects that the deck's cards and skills need.
    const PAGE_Battle::LoadEffectInfo& CollectEffectInfo();

    // Marks the cards that a command of this type may aim at and returns the one aimed at first.
    Ref<UIBattle_Card> TargetSelectionActive(eSKILL_TARGET_TYPE type, Ref<UIBattle_Card> owner,
                                             const Shared<ActiveSkillBase>& skill, Ref<UIBattle_Card> current);

protected:
    Ref<PAGE_Battle> mPageBattle;
    Shared<CardDeck> mCardDeck;
    bool mIsEnemy = false;
    float mScale = 1;
    Ref<UIBattle_Deck> mEnemyBattleDeck;
    List<Ref<UIBattle_Card>> mBattleCards;
    PAGE_Battle::LoadEffectInfo mLoadEffectInfo;
};

}  // namespace zqd
