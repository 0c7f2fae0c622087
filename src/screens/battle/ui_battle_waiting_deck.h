#pragma once

#include "base/shared.h"
#include "engine/scene/component.h"

namespace zqd {

class CardDeck;
class WaitEventDelegate;

// A panel beside the board with the cards of a side that wait for their turn in an arena-type battle.
class UIBattle_WaitingDeck : public Component {
    ZQD_COMPONENT(UIBattle_WaitingDeck, Component);

public:
    void Init();
    void UnInit();
    void SetupDeck(const Shared<CardDeck>& deck);
    void Open(const Shared<WaitEventDelegate>& wait);
    void Close(const Shared<WaitEventDelegate>& wait);
};

}  // namespace zqd
