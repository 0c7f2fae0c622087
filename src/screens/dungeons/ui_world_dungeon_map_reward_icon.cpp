/*
 * Shows a step's reward and sends a touch either to the dungeon icon or to the tooltip. Init
 * clears m_isComplete, so it must be set after Init, not before. After UnInit both the parent and
 * the reward are gone, and a touch does nothing.
 */
#include "screens/dungeons/ui_world_dungeon_map_reward_icon.h"

#include "engine/scene/describe.h"
#include "engine/toolkit/ui_widget.h"
#include "screens/dungeons/pwdm_dungeon_icon.h"

namespace zqd {

ZQD_DESCRIBE(UIWorldDungeonMapRewardIcon) {
    ZQD_FIELDS(m_Widget, m_isComplete);
    ZQD_HANDLERS(OnClick);
}

void UIWorldDungeonMapRewardIcon::Init(const Ref<PWDM_DungeonIcon>& dungeon_icon, const Shared<CS_RewardData>& reward) {
    UIRewardListItem::Init(reward, {}, true);
    mHasReward = reward != nullptr;
    m_isComplete = false;
    m_Widget->SetAlpha(1);
    mParent = dungeon_icon;
}

void UIWorldDungeonMapRewardIcon::UnInit() {
    mHasReward = false;
    UIRewardListItem::UnInit();
    m_Widget->SetAlpha(0);
    mParent = nullptr;
}

void UIWorldDungeonMapRewardIcon::OnClick() {
    if (m_isComplete && mParent) return mParent->OnRewardIconClicked();
    if (mHasReward) DrawTooltip(true);
}

}  // namespace zqd
