#pragma once

#include "engine/scene/component.h"

namespace zqd {

class UIBattle_Card;

// A speech bubble that follows a battle card.
class UIBattle_Talk : public Component {
    ZQD_COMPONENT(UIBattle_Talk, Component);

public:
    void SetBattleCard(Ref<UIBattle_Card> card) { mBattleCard = std::move(card); }
    const Ref<UIBattle_Card>& BattleCard() const { return mBattleCard; }

protected:
    Ref<UIBattle_Card> mBattleCard;
};

}  // namespace zqd
