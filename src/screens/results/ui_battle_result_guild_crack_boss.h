#pragma once

#include "screens/results/panel_widgets.h"
#include "screens/results/reward_row_panel.h"

namespace zqd {

// A battle against the guild's crack boss: the boss, whether it fell, the damage dealt and the rewards.
class UI_BattleResult_GuildCrackBoss : public RewardRowPanel {
    ZQD_COMPONENT(UI_BattleResult_GuildCrackBoss, RewardRowPanel);

public:
    void Setup(int raid_idn, bool is_defeat, int64_t damage);
    void SetReward(const SharedList<Shared<CS_RewardData>>& rewards);

    Ref<UILabel> m_TextLeft;
    Ref<UILabel> m_TextRight;
    Ref<UILabel> m_DamageMeter;

protected:
    Routine Reveal() override;
};

}  // namespace zqd
