/*
 * Gives a reward to the list item and sets the battle-event icon's alpha where there is one;
 * PlayActive then runs Setup, makes the reward root transparent and starts the clip.
 */
#include "ui/widgets/uipwdr_reward_result.h"

#include "engine/scene/describe.h"
#include "engine/toolkit/ui_sprite.h"
#include "engine/tween/clip_player.h"

namespace zqd {

ZQD_DESCRIBE(UIPWDR_RewardResult) {
    ZQD_FIELDS(m_Animation);
    ZQD_OPTIONAL_FIELDS(m_BattleEventIcon);
}

void UIPWDR_RewardResult::InitReward(const Shared<CS_RewardData>& reward, bool is_battle_event) {
    Init(reward);
    if (m_BattleEventIcon) m_BattleEventIcon->SetAlpha(is_battle_event ? 1.0f : 0.0f);
}

void UIPWDR_RewardResult::PlayActive(float /*delay*/) {
    Setup();
    m_RewardRoot->SetAlpha(0);
    m_Animation->Play();
}

}  // namespace zqd
