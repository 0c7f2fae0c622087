#pragma once

#include "ui/widgets/ui_reward_list_item.h"

namespace zqd {

class ClipPlayer;

// A reward in the row of a result panel, which comes in with its own animation, and may carry the mark of a battle
// event.
class UIPWDR_RewardResult : public UIRewardListItem {
    ZQD_COMPONENT(UIPWDR_RewardResult, UIRewardListItem);

public:
    void InitReward(const Shared<CS_RewardData>& reward, bool is_battle_event);
    // Shows the reward given to Init and brings it in. Callers space the items themselves: the delay is not applied.
    void PlayActive(float delay);

    Ref<ClipPlayer> m_Animation;
    Ref<UISprite> m_BattleEventIcon;
};

}  // namespace zqd
