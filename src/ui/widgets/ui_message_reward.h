#pragma once

#include <string>

#include "ui/widgets/ui_reward_list_item.h"

namespace zqd {

// A row of the message popup that shows a reward or a price: its icon, a title that names it and the count, in red
// while the player holds fewer.
class UIMessageReward : public UIRewardListItem {
    ZQD_COMPONENT(UIMessageReward, UIRewardListItem);

public:
    using UIRewardListItem::Setup;

    void Setup(const Shared<CS_RewardData>& reward, const std::string& titleKey);
    void UIActive(bool active);

    Ref<UILabel> m_Title;
    Ref<UILabel> m_CountText;
};

}  // namespace zqd
