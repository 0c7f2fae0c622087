#pragma once

#include "base/list.h"
#include "base/ref.h"
#include "base/routine.h"
#include "qjlib/engine/qjx_component_pool.h"

namespace zqd {

class Battle;
class PAGE_Battle;
class SceneObject;
class UIBattle_BattleFront;
class UIBattle_Buff;
class UIBattle_BuffEffect;
class UIBattle_Card;
class UIBattle_Deck;

// The battle's two deck views with their card views, and the pools from which card views, buff icons and buff effects
// are taken and to which they go back: which view shows which side, and the card actions that both decks play.
class BattleCardsController : public Trackable {
public:
    // The page's deck views (the own deck first) and the object under which pooled widgets wait.
    void Attach(const List<Ref<UIBattle_Deck>>& decks, Ref<SceneObject> pool_parent);

    // --- The deck views ---
    const List<Ref<UIBattle_Deck>>& Decks() const { return mDecks; }
    // The own deck's view: the first, unless the sides were swapped.
    Ref<UIBattle_Deck> GetSelfDeck() const;
    Ref<UIBattle_Deck> GetEnemyDeck() const;
    // The deck view whose card deck has this battle index: the server's index is not a position.
    Ref<UIBattle_Deck> GetBattleDeck(int idx) const;
    // The card view of a battle index and a card index, or none.
    Ref<UIBattle_Card> CardViewAt(int battle_index, int card_index) const;
    // Fills both views with a card view for each card of the battle's two player decks, each with its large card
    // from the front where there is one; the page is what the views answer to.
    void SetupDecks(const Battle& battle, const Ref<PAGE_Battle>& page, const Ref<UIBattle_BattleFront>& front);
    void TickDecks(float deltaTime);
    // Both decks' card actions at once, then their later and their last ones.
    void Do_DeckActions();
    Routine DoRoutine_DeckActions();

    // --- The pools ---
    // The card views' pool is made before the decks are filled, those of buffs and buff effects after.
    void MakeCardPool(const Ref<UIBattle_Card>& card_source);
    void MakeBuffPools(const Ref<UIBattle_Buff>& buff_source, const Ref<UIBattle_BuffEffect>& buff_effect_source);
    // Destroys the idle card views; buffs and buff effects go with the page.
    void DestroyCardPool();
    Ref<SceneObject> CallbackBattlePoolInstantiate(Ref<SceneObject> source);
    Ref<UIBattle_Card> PopBattleCard();
    void PushBattleCard(Ref<UIBattle_Card> card);
    Ref<UIBattle_Buff> PopBuff();
    void PushBuff(Ref<UIBattle_Buff> buff);
    Ref<UIBattle_BuffEffect> PopBuffEffect();
    void PushBuffEffect(Ref<UIBattle_BuffEffect> effect);

private:
    List<Ref<UIBattle_Deck>> mDecks;
    Ref<SceneObject> mPoolParent;
    QJX_ComponentPool<UIBattle_Card> mBattleCardPool;
    QJX_ComponentPool<UIBattle_Buff> mBuffPool;
    QJX_ComponentPool<UIBattle_BuffEffect> mBuffEffectPool;
};

}  // namespace zqd
