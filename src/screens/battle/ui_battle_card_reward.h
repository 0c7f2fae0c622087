#pragma once

#include "base/delegate.h"
#include "base/vector.h"
#include "ui/widgets/ui_reward_list_item.h"

namespace zqd {

class ClipPlayer;
class SceneObject;

// One reward that a beaten card drops: it grows, flies down to the board and waits there until the page collects it
// into the HUD's counter.
class UIBattle_CardReward : public UIRewardListItem {
    ZQD_COMPONENT(UIBattle_CardReward, UIRewardListItem);

public:
    using delFinished = Delegate<void(Ref<UIBattle_CardReward>)>;

    static constexpr float REWARD_DROP_DISTANCE = 0.5f;

    // Where a drop of `rewardIdx` out of `total_count` lands, across from the card's x.
    static float LandingX(float from_x, int total_count, int rewardIdx);

    void PlayDrop(Vector3 fromPosition, int total_count, int rewardIdx, float delay);
    // Returns when it arrives.
    float TakePlay(Vector3 takePosition, float delayTime, delFinished finishedCallback);

    Ref<SceneObject> m_RewardPosition;
    float m_ScaleAnimDuration = 0.3f;
    float m_CurveAnimDuration = 0.3f;
    float m_TakeAnimDuration = 0.2f;

private:
    void OnDropFinished();
    void OnTakeAnimFinished();
    Ref<ClipPlayer> OwnAnimation() const;

    delFinished mFinishedCallback;
};

}  // namespace zqd
