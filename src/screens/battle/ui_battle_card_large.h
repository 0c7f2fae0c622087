#pragma once

#include "base/list.h"
#include "base/shared.h"
#include "base/vector.h"
#include "battle/battle_types.h"
#include "engine/scene/component.h"

namespace zqd {

class Card;
class UIBattle_Buff;
class UIBattle_Card;
class WaitEventDelegate;

// The large picture of a battle card, which comes to the front of the board when the card acts.
class UIBattle_CardLarge : public Component {
    ZQD_COMPONENT(UIBattle_CardLarge, Component);

public:
    void Init(Ref<UIBattle_Card> owner);
    void UnInit();
    void Tick(float deltaTime);

    // The twins of the small card's buff icons.
    void AddBuff(Ref<UIBattle_Buff> buff);
    void RemoveBuff(int buff_id, eBuffRemoveType type, const Shared<WaitEventDelegate>& wait, bool card_is_large);
    void ClearBuff();
    const List<Ref<UIBattle_Buff>>& Buffs() const { return mBuffs; }

    void HideHPLight();
    void FlashHPLight(float duration);
    void SetFrontPosition(const Ref<SceneObject>& front_position, bool pos_right, bool is_single);
    void SetDeckPosition(Vector3 deck_position);
    void MoveToBattle(const Shared<WaitEventDelegate>& wait);
    void MoveToDeck(const Shared<WaitEventDelegate>& wait);
    void SetDead(const Shared<WaitEventDelegate>& wait, bool card_is_large);
    void SetHidden(bool hidden);

protected:
    void OnBuffRemoved(Ref<UIBattle_Buff> buff);

    Ref<UIBattle_Card> mOwner;
    List<Ref<UIBattle_Buff>> mBuffs;
};

}  // namespace zqd
