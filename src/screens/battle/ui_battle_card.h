#pragma once

#include "base/list.h"
#include "base/shared.h"
#include "base/vector.h"
#include "engine/scene/component.h"
#include "net/packets/battle_enums.h"
#include "net/packets/fwd.h"

namespace zqd {

class ActiveSkill;
class Card;
class PAGE_Battle;
class UIBattle_CardLarge;
class UIBattle_Deck;
class UIWidget;
class WaitEventDelegate;

// One card of a deck on the board: its picture, bars, gauge and buffs, and the card actions that the model queued on
// it, played in the order of their phases.
class UIBattle_Card : public Component {
    ZQD_COMPONENT(UIBattle_Card, Component);

public:
    void Init(Shared<Card> card, Ref<UIBattle_Deck> deck, Ref<PAGE_Battle> page, Ref<UIBattle_CardLarge> large);
    void UnInit();
    // Gives the card's widgets back to their pools; the deck view then gives the card back to the page.
    void DestroyCard();

    const Shared<Card>& GetCard() const { return mCard; }
    const Ref<UIBattle_Deck>& GetDeck() const { return mDeck; }
    const Ref<UIBattle_CardLarge>& CardLarge() const { return mCardLarge; }
    bool IsEnemy() const;
    Vector3 WorldPosition() const;
    // The widget that guides and the target curve point at.
    Ref<UIWidget> MiddleRoot() const;

    void Tick(float deltaTime);
    void SetSelected(bool selected);
    void SetTarget(bool targeted);
    bool IsTargeted() const { return mIsTarget; }
    bool TargetSelectionEnabled() const { return mTargetSelectionEnabled; }
    void SetTargetSelectionEnabled(bool enabled) { mTargetSelectionEnabled = enabled; }

    // The automatic player's choice for this card, with the targets as card views.
    eCOMMAND_TYPE FindAI_Fire(Shared<ActiveSkill>& ai_skill, List<Ref<UIBattle_Card>>& ai_targetList);

    // The card actions that the model queued on the card, in their three phases. Each adds what it plays to the waiter.
    void DoCardActions(const Shared<WaitEventDelegate>& wait);
    void DoPostCardActions(const Shared<WaitEventDelegate>& wait);
    void DoFinishCardActions(const Shared<WaitEventDelegate>& wait);

    // Puts the card in front of the board, in the left or right place, alone or beside another.
    void SetFrontPosition(Ref<SceneObject> parent, bool pos_right, bool is_single);

    void OnClickCard();
    // In a raid: whether the card's player is connected.
    void SetNetworkState(bool connected) { mIsConnected = connected; }

    // A card state that a stored battle or a server sent.
    void SyncClient_CardInfo(const CS_CardBattleSyncClient& sync);

protected:
    Shared<Card> mCard;
    Ref<UIBattle_Deck> mDeck;
    Ref<PAGE_Battle> mPageBattle;
    Ref<UIBattle_CardLarge> mCardLarge;
    bool mIsSelected = false;
    bool mIsTarget = false;
    bool mTargetSelectionEnabled = false;
    bool mIsConnected = true;
};

}  // namespace zqd
