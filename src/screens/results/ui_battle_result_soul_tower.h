#pragma once

#include "screens/results/panel_widgets.h"
#include "screens/results/reward_row_panel.h"

namespace zqd {

// A climb of the first tower that ended: the floor reached and its time, the rewards with the tower's buffs, a new
// card's own presentation, and the news that the second tower has opened.
class UI_BattleResult_SoulTower : public RewardRowPanel {
    ZQD_COMPONENT(UI_BattleResult_SoulTower, RewardRowPanel);

public:
    void SetClearInfo(int floor, float time);
    void SetReward(const SharedList<Shared<CS_RewardData>>& rewards, const Shared<CS_RewardApplyData>& apply_data);

    void OnCheckTower2Unlock(int button, const ValueList& params);
    void OnCloseUnlockPopup(int button, const ValueList& params);

    Ref<UILabel> m_Floor;
    Ref<UILabel> m_Time;

protected:
    Routine Reveal() override;

private:
    void CheckUnlocked(bool at_fade_end);

    Shared<CS_RewardApplyData> mRewardApplyData;
};

}  // namespace zqd
