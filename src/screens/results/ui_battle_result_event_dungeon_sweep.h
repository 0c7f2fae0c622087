#pragma once

#include "screens/results/event_dungeon_reward_panel.h"

namespace zqd {

// A swept event dungeon: the account's and the cards' experience and the rewards, closed by one button.
class UI_BattleResult_EventDungeonSweep : public EventDungeonRewardPanel {
    ZQD_COMPONENT(UI_BattleResult_EventDungeonSweep, EventDungeonRewardPanel);

public:
    static constexpr float LEVELUP_COUNTING_TIME = 0.2f;

    void OnOkClick();

protected:
    bool IsSweep() const override { return true; }
    void OnBackKey() override { OnOkClick(); }

private:
    // Never set by this panel.
    Shared<BattleData::PrevStageInfo> mPrevStageInfo;
};

}  // namespace zqd
