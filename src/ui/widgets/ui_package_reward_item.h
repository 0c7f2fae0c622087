#pragma once

#include "ui/widgets/ui_reward_list_item.h"

namespace zqd {

// A reward of a package on offer: its icon, its name with when it is sent, its count and a bonus mark. A touch on it
// does nothing.
class UIPackageRewardItem : public UIRewardListItem {
    ZQD_COMPONENT(UIPackageRewardItem, UIRewardListItem);

public:
    using UIRewardListItem::Init;

    void Init(const Shared<CS_RewardData>& reward) override;
    void SetupReward(const Shared<CS_RewardData>& reward, bool bonus);
    // With `suffix` the name says when the reward is sent.
    void SetupPackageReward(const Shared<CS_IAPPackagePageRewardData>& reward, bool suffix);

    Ref<UILabel> m_Text;
    Ref<UILabel> m_Count;
    Ref<UISprite> m_BonusIcon;

private:
    Shared<CS_RewardData> mPackageRewardData;
};

}  // namespace zqd
