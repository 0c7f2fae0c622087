/*
 * Passes its calls on to the one reward widget it holds and keeps no reward of its own.
 */
#include "ui/widgets/ui_multi_reward_item_list_content.h"

#include "engine/scene/describe.h"
#include "ui/widgets/ui_reward_list_item.h"

namespace zqd {

ZQD_DESCRIBE(UIMultiRewardItemListContent) {
    ZQD_FIELDS(m_Reward);
}

void UIMultiRewardItemListContent::Init(const List<eREWARD_TYPE>& ignore_rewards) {
    // The ignored types are fixed here with no reward yet; Setup supplies the reward later.
    m_Reward->Init(nullptr, ignore_rewards, false);
}

void UIMultiRewardItemListContent::UnInit() {
    m_Reward->UnInit();
}

void UIMultiRewardItemListContent::Setup(const Shared<CS_RewardData>& reward) {
    m_Reward->Setup(reward);
}

}  // namespace zqd
