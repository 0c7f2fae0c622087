#pragma once

#include "base/delegate.h"
#include "base/list.h"
#include "base/shared.h"
#include "engine/scene/component.h"
#include "net/packets/battle_enums.h"
#include "net/packets/fwd.h"
#include "screens/battle/page_battle.h"
#include "tables/skill_enums.h"

namespace zqd {

class ActiveSkillBase;
class Card;
class CardDeck;
class SkillBase;
class UIBattle_Card;
class UIWidget;
class WaitEventDelegate;

// One side's deck on the board: its battle cards in their places, their entrance and leaving, the card actions of
// the whole deck, which of its cards a command may aim at, and the effects its cards need.
class UIBattle_Deck : public Component {
    ZQD_COMPONENT(UIBattle_Deck, Component);

public:
    // The deck's total hit points and their maximum, dead cards included.
    using delegateHPChange = Delegate<void(int hp, int hp_max)>;

    // The effect functions whose buff effects a deck loads ahead.
    static const List<eFUNCTION_TYPE>& BUFF_EFFECT_LIST();

    // The scale of the deck's cards and of their texts.
    void Init(float scale);
    void UnInit();
    void Setup(Shared<CardDeck> deck, Ref<PAGE_Battle> page, bool is_enemy);
    // Gives every battle card back to the page's pool and forgets the deck.
    void UnSet();

    const Ref<PAGE_Battle>& GetPageBattle() const { return mPageBattle; }
    bool IsEnemy() const { return mIsEnemy; }
    void SetIsEnemy(bool value) { mIsEnemy = value; }
    void SetEnemyBattleDeck(Ref<UIBattle_Deck> enemy) { mEnemyDeck = std::move(enemy); }
    const Ref<UIBattle_Deck>& EnemyBattleDeck() const { return mEnemyDeck; }
    const Ref<UIBattle_Deck>& EnemyDeck() const { return mEnemyDeck; }
    const Shared<CardDeck>& GetCardDeck() const { return mCardDeck; }
    void AddBattleCard(Ref<UIBattle_Card> card);
    // Puts the card into the place of its index.
    void SetParent(Ref<UIBattle_Card> card, bool uniform);
    void SetDeckPosition(Ref<UIBattle_Card> card);
    const List<Ref<UIBattle_Card>>& GetBattleCards() const { return mCards; }
    int CardCount() const { return mCards.Count(); }
    const List<Ref<SceneObject>>& CardParents() const { return mCardParent; }

    // --- Queries ---
    // The battle card at that place in the deck, or none.
    Ref<UIBattle_Card> GetCard(int idx) const;
    Ref<UIBattle_Card> GetRandomCard() const;
    Ref<UIBattle_Card> GetBossCard(eBattleMode mode) const;
    List<Ref<UIBattle_Card>> GetBattleCardList(const List<Shared<Card>>& cards) const;
    Ref<UIBattle_Card> FindBattleCard(const Card& card) const;
    bool HasSupportCard() const;
    bool HasSkillConditionState(SkillBase* skill, Ref<UIBattle_Card> owner) const;

    // --- What every card of the deck does ---
    void Tick(float deltaTime);
    void Spawn(const Shared<WaitEventDelegate>& wait, bool playEffect);
    void Respawn(const Shared<WaitEventDelegate>& wait, bool playEffect);
    void Begin(const Shared<WaitEventDelegate>& wait);
    void OnDead(Card& deadCard);
    void OnResurrection(Card& card);
    // The card actions of every card, in their three phases; a waiter, when given, waits for what they play.
    void DoCardActions(const Shared<WaitEventDelegate>& wait);
    void DoPostCardActions(const Shared<WaitEventDelegate>& wait);
    void DoFinishCardActions(const Shared<WaitEventDelegate>& wait);
    // At the end of a battle: no card is selected, aimed at or dimmed any more.
    void ClearAll(const Shared<WaitEventDelegate>& wait);
    void HideAll(bool hide);
    // Before a result: the cards' large views go back to the front's pool.
    void ReleaseAll();
    void SetHPMonitorCheck(bool check);
    // The beaten deck leaves the board.
    void DestroyDeck(const Shared<WaitEventDelegate>& wait, eBattleMode mode);
    // After a reconnect no living card stays active, selected or aimed at.
    void DeactiveAll();

    void SetHPChangeCallback(delegateHPChange callback) { mHPChangeCallback = std::move(callback); }
    // A card's hit points changed: the side's totals follow.
    void OnCardHPChange();
    void OnCardHPChange(Ref<UIBattle_Card> /*card*/) { OnCardHPChange(); }
    // A player's message goes into the speech bubble of that player's card.
    void OnBattleChat(const Shared<CS_Chatting>& chat);

    const PAGE_Battle::LoadEffectInfo& LoadEffectInfo() const { return mLoadEffectInfo; }
    PAGE_Battle::LoadEffectInfo& LoadEffectInfo() { return mLoadEffectInfo; }
    // Refills the effects that the deck's cards and skills need.
    const PAGE_Battle::LoadEffectInfo& CollectEffectInfo();
    void CollectFunctionEffect(const SkillBase& skill);

    // Marks the cards that a command of this type may aim at and returns the one aimed at first.
    Ref<UIBattle_Card> TargetSelectionActive(eSKILL_TARGET_TYPE type, Ref<UIBattle_Card> owner,
                                             const Shared<ActiveSkillBase>& skill, Ref<UIBattle_Card> lastTargeted);

    // A card sync of the guild crack boss's battle server.
    void ApplyRGCBCardSync(uint8_t phase, const Shared<SC_RGCB_SYNC_BASE_DATA>& data);

    // The place under which the card slots are laid out.
    Ref<UIWidget> m_Grid;

private:
    void CollectSkillEffect(const SkillBase& skill);
    Ref<SceneObject> MakeSlot(int index);

    Ref<PAGE_Battle> mPageBattle;
    Shared<CardDeck> mCardDeck;
    List<Ref<UIBattle_Card>> mCards;
    List<Ref<SceneObject>> mCardParent;
    Ref<UIBattle_Deck> mEnemyDeck;
    bool mIsEnemy = false;
    float mScale = 1;
    delegateHPChange mHPChangeCallback;
    PAGE_Battle::LoadEffectInfo mLoadEffectInfo;
    List<Ref<UIBattle_Card>> mTmpTargetingCards;
};

}  // namespace zqd
