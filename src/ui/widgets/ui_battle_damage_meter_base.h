#pragma once

#include "base/list.h"
#include "base/shared.h"
#include "engine/scene/component.h"
#include "net/packets/battle_enums.h"

namespace zqd {

class UIBattleDamageMeterPlayer;
class UIWidget;
class UI_BattleDamageMeter;
struct C_BattleDamageMeterDeckData;

// A damage meter's layout: one side, or the player's and the enemy's side by side.
class UIBattleDamageMeterBase : public Component {
    ZQD_COMPONENT(UIBattleDamageMeterBase, Component);

public:
    void Init(Ref<UI_BattleDamageMeter> panel, const Shared<C_BattleDamageMeterDeckData>& player,
              const Shared<C_BattleDamageMeterDeckData>& enemy);
    void UnInit();
    void Refresh(eCardMeterTypeFlag type, bool first);
    // Puts the player's cards in the order that the players chose their rewards in; unknown entries are skipped.
    void SetPlayerCardsOrder(const List<int64_t>& order);

    Ref<UIWidget> m_Root;
    Ref<UIBattleDamageMeterPlayer> m_Player;
    Ref<UIBattleDamageMeterPlayer> m_Enemy;

private:
    Ref<UI_BattleDamageMeter> mBattleDamageMeter;
};

}  // namespace zqd
