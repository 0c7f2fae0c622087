#pragma once

#include <cstdint>

#include "base/list.h"
#include "base/shared.h"
#include "engine/scene/component.h"
#include "net/packets/battle_enums.h"

namespace zqd {

class UIBattleDamageMeterCard;
class UIGrid;
class UILabel;
class UITabButton;
class UITabManager;
class UI_BattleDamageMeter;
struct C_BattleDamageMeterCardData;
struct C_BattleDamageMeterDeckData;

// One side of a damage meter: the player's name, tabs for the deck groups (waves) when there are several, and the
// card slots under its grid.
class UIBattleDamageMeterPlayer : public Component {
    ZQD_COMPONENT(UIBattleDamageMeterPlayer, Component);

public:
    void Init(Ref<UI_BattleDamageMeter> panel, const Shared<C_BattleDamageMeterDeckData>& record);
    void UnInit();
    void Refresh(eCardMeterTypeFlag type, bool first);
    void OnTabButtonChangeCallback(Ref<UITabButton> button, bool is_begin);
    // After the record's card list has changed: the shown cards follow it.
    void ReloadShownCards();

    const Shared<C_BattleDamageMeterDeckData>& DamageMeterData() const { return mDamageMeterDeckData; }
    const List<uint8_t>& DeckGroups() const { return mCurrentDeckGroupIDXList; }
    const List<Ref<UIBattleDamageMeterCard>>& Slots() const { return mPlayerCardObjs; }

    Ref<UILabel> m_PlayerName;
    Ref<UITabManager> m_PlayerDeckTabManager;
    List<Ref<UITabButton>> m_PlayerDeckTabButton;
    Ref<UIGrid> m_PlayerGrid;

private:
    void ShowGroup(uint8_t group);

    List<Ref<UIBattleDamageMeterCard>> mPlayerCardObjs;
    Shared<C_BattleDamageMeterDeckData> mDamageMeterDeckData;
    uint8_t mCurrentPlayerDeckGroupIDX = 1;
    Ref<UI_BattleDamageMeter> mBattleDamageMeter;
    List<Shared<C_BattleDamageMeterCardData>> mCurrentDeckGroupDamageMeterCardDataList;
    List<uint8_t> mCurrentDeckGroupIDXList;
};

}  // namespace zqd
