#pragma once

#include "screens/results/event_dungeon_reward_panel.h"

namespace zqd {

// A won event-dungeon battle: the account's and the cards' experience, the rewards, and the ways on: the event
// dungeon, the lobby or the same dungeon again.
class UI_BattleResult_EventDungeon : public EventDungeonRewardPanel {
    ZQD_COMPONENT(UI_BattleResult_EventDungeon, EventDungeonRewardPanel);

public:
    void SetStageInfo(int dungeon_idn, uint8_t stage_idx);

    void OnWorldMapClick();
    void OnMainLobbyClick();
    void OnRetryClick();

protected:
    bool IsSweep() const override { return false; }
    void OnBackKey() override { OnWorldMapClick(); }

private:
    int mDungeonIndx = 0;
    uint8_t mStageIndex = 0;
};

}  // namespace zqd
