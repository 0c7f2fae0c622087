/*
 * Draws one step of an achievement as a reward with its star count and lets the player take it.
 * Init fills in the fixed parts and leaves the step unmarked; CheckRefresh then compares it with
 * the player's record and sets the flag that OnClick goes by. Taking is passed to the owning
 * dungeon group, which sends the request.
 */
#include "screens/dungeons/pwdm_zuriredir_achieve_reward.h"

#include "engine/scene/describe.h"
#include "engine/toolkit/ui_sprite.h"
#include "engine/tween/ui_tweens.h"
#include "net/packets/reward.h"
#include "player/player_achieve_data.h"
#include "screens/dungeons/pwdm_zuriredir_dungeon_info.h"
#include "system/localize_text.h"
#include "tables/achievement_info.h"

namespace zqd {

ZQD_DESCRIBE(PWDM_ZuriredirAchieveReward) {
    ZQD_FIELDS(m_StarTable, m_StepCountText, m_TakeEnableTween, m_FinishedIcon);
    ZQD_HANDLERS(OnClick);
}

void PWDM_ZuriredirAchieveReward::Init(eACHIEVE_GROUP_TYPE group, const Shared<AchievementStepInfo>& step,
                                       const Ref<PWDM_ZuriredirDungeonInfo>& owner) {
    mAchieveGroupType = group;
    mAchieveData = step;
    mDungeonInfo = owner;
    m_RewardRoot->SetAlpha(1);
    UIRewardListItem::Init(MakeShared<CS_RewardData>(step->RewardType, step->RewardValue, step->RewardCount), {}, true);
    m_TooltipEnabled = true;
    m_StepCountText->SetText("PAGE_WorldDungeonMap_Reward_ClearStar", {step->AchieveValue});
    mIsTakeEnable = false;
    m_FinishedIcon->SetAlpha(0);
    m_TakeEnableTween->SetEnabled(false);
}

// Steps below the player's current one are taken; the current one pulses once its stars are there.
void PWDM_ZuriredirAchieveReward::CheckRefresh() {
    mIsTakeEnable = false;
    const auto row = AchievementInfoManager::Instance().GetInfoByGroupType(mAchieveGroupType);
    const auto record = row ? PlayerAchieveData::Instance().GetAchievementData(row->IDN) : nullptr;
    // With no record to compare, the step cannot be taken and its pictures stay as last drawn.
    if (!row || !record || !mAchieveData) return;
    // With the record at step 3 and not finished, steps 1 and 2 fall through to the finished mark,
    // step 3 pulses if completed, and step 4 stays plain. A finished record marks the last step
    // too, though its number is not below the current one.
    if (!record->m_IsFinished && mAchieveData->AchieveStep >= record->achieve_step) {
        mIsTakeEnable = record->achieve_step == mAchieveData->AchieveStep && record->is_completed;
        m_FinishedIcon->SetAlpha(0);
        m_TakeEnableTween->SetEnabled(mIsTakeEnable);
        // Disabling stops the pulse where it is, so the scale is put back to its start.
        if (!mIsTakeEnable) m_TakeEnableTween->ResetToBeginning();
        return;
    }
    m_TakeEnableTween->SetEnabled(false);
    m_TakeEnableTween->ResetToBeginning();
    m_FinishedIcon->SetAlpha(1);
}

void PWDM_ZuriredirAchieveReward::OnClick() {
    if (mIsTakeEnable && mDungeonInfo) return mDungeonInfo->TakeAchievement(mAchieveGroupType);
    DrawTooltip(true);
}

}  // namespace zqd
