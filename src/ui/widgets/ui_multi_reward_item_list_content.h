#pragma once

#include "base/list.h"
#include "base/shared.h"
#include "engine/scene/component.h"
#include "net/packets/fwd.h"
#include "net/packets/reward_enums.h"

namespace zqd {

class UIRewardListItem;

// One entry of a scrolling list of rewards, whose widgets take clicks.
class UIMultiRewardItemListContent : public Component {
    ZQD_COMPONENT(UIMultiRewardItemListContent, Component);

public:
    void Init(const List<eREWARD_TYPE>& ignore_rewards);
    void UnInit();
    void Setup(const Shared<CS_RewardData>& reward);

    Ref<UIRewardListItem> m_Reward;
};

}  // namespace zqd
