#pragma once

#include "ui/widgets/ui_reward_list_item.h"

namespace zqd {

class PWDM_DungeonIcon;

// The reward of a dungeon's achievement step, beside its icon on the map. Once the step is complete a touch takes
// the reward; before, it shows the reward's tooltip.
class UIWorldDungeonMapRewardIcon : public UIRewardListItem {
    ZQD_COMPONENT(UIWorldDungeonMapRewardIcon, UIRewardListItem);

public:
    using UIRewardListItem::Init;
    void Init(const Ref<PWDM_DungeonIcon>& dungeon_icon, const Shared<CS_RewardData>& reward);
    void UnInit() override;
    void OnClick();

    bool HasReward() const { return mHasReward; }

    Ref<UIWidget> m_Widget;
    bool m_isComplete = false;

private:
    Ref<PWDM_DungeonIcon> mParent;
    bool mHasReward = false;
};

}  // namespace zqd
