#pragma once

#include "base/shared.h"
#include "engine/scene/component.h"

namespace zqd {

class Card;
class UIBattle_Card;

// The large picture of a battle card, which comes to the front of the board when the card acts.
class UIBattle_CardLarge : public Component {
    ZQD_COMPONENT(UIBattle_CardLarge, Component);

public:
    void Init(Ref<UIBattle_Card> owner);
    void UnInit();
    void Tick(float deltaTime);

protected:
    Ref<UIBattle_Card> mOwner;
};

}  // namespace zqd
