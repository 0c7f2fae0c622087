/*
 * Shows the steps of one achievement group as a scrolling list and lets the player take the reward
 * of the completed step. Init looks up the group, keeps its steps and gives the scroll view the
 * callbacks that prepare, fill and release rows; Refresh then sets the row count, the progress
 * text and the centred step. A tap on a takeable row goes up to the panel, which sends the
 * request, and the reply refreshes the list and runs the reward routine. Progress is read from
 * PlayerAchieveData each time and not kept here, so Init has to come before Refresh to set the
 * group and the steps.
 */
#include "screens/soul_tower/ui_soul_tower2_achievement.h"

#include <algorithm>

#include "base/format.h"
#include "client/network.h"
#include "engine/scene/describe.h"
#include "engine/toolkit/controls/ui_progress_bar.h"
#include "engine/toolkit/ui_basic_sprite.h"
#include "engine/toolkit/ui_rect.h"
#include "engine/toolkit/ui_widget.h"
#include "engine/tween/ui_tweens.h"
#include "net/packets/mission.h"
#include "net/packets/reward.h"
#include "player/player_achieve_data.h"
#include "player/player_data.h"
#include "shell/game_main.h"
#include "system/localize_text.h"
#include "tables/achievement_info.h"
#include "ui/anim/sound_manager.h"
#include "ui/widgets/list_rows.h"
#include "ui/widgets/ui_disable.h"

namespace zqd {

ZQD_DESCRIBE(UISoulTowerAchievementContent) {
    ZQD_FIELDS(m_StarTable, m_StarLabel, m_ScaleTween, m_Disable, m_ReceivedMark, m_TakeEnable);
    ZQD_OPTIONAL_FIELDS(m_RotationTweens);
    ZQD_HANDLERS(OnClick);
}

ZQD_DESCRIBE(UISoulTower2Achievement) {
    ZQD_FIELDS(m_Root, m_Title, m_StarTable, m_StarCount, m_ScrollView);
    // Both may be missing: the code tests the scroll bar, and each rect in the list, before using
    // them.
    ZQD_OPTIONAL_FIELDS(m_NeedUpdateAchors, m_ScrollBar);
}

// A step

void UISoulTowerAchievementContent::Init(const Ref<UISoulTower2Achievement>& owner) {
    UIRewardListItem::Init(nullptr, {}, true);
    m_TooltipEnabled = true;
    // OnClick reaches the panel through this reference, so a row that has not been through Init
    // plays its sound but takes nothing.
    mSoulTowerAchievement = owner;
}

// Every flag writes both its on and its off state, so a row that is filled again for another step
// keeps nothing from the earlier one.
void UISoulTowerAchievementContent::Setup(const AchievementStepInfo& step, bool received, bool disabled,
                                          bool take_enabled) {
    mIsEnableTake = take_enabled;
    // A step that needs 30 stars reads "x30".
    m_StarLabel->SetText(Format("x{0}", step.AchieveValue));
    // The star row lines itself up again after the change.
    m_ReceivedMark->SetAlpha(received ? 1 : 0);
    m_Disable->SetDisable(disabled);

    m_TakeEnable->SetAlpha(take_enabled ? 1 : 0);
    for (const Ref<TweenRotation>& tween : m_RotationTweens) {
        if (tween) tween->SetEnabled(take_enabled);
    }
    m_ScaleTween->SetEnabled(take_enabled);
    if (take_enabled) {
        m_ScaleTween->PlayForward();
    } else {
        // Stopping the tween in mid-pulse could leave the row at an odd size, so the scale is put
        // back to 1 by hand.
        m_ScaleTween->Object().SetLocalScale({1, 1, 1});
    }
    UIRewardListItem::Setup(step.RewardType, step.RewardValue, step.RewardCount);
}

// A row whose reward cannot be taken shows its tooltip instead. The panel checks the state again
// before it asks the server, so a tap on an outdated row sends nothing.
void UISoulTowerAchievementContent::OnClick() {
    if (!mIsEnableTake) return DrawTooltip(true);
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_A);
    if (mSoulTowerAchievement) mSoulTowerAchievement->OnTakeReward();
}

// The panel

void UISoulTower2Achievement::Init(eACHIEVE_GROUP_TYPE group) {
    const Shared<AchievementInfo> info = AchievementInfoManager::Instance().GetInfoByGroupType(group);
    if (!info) return;
    // Stored only after the lookup succeeds, so an unknown group leaves the earlier group, steps
    // and callbacks in place.
    mAchievementGroupType = group;
    UpdateWidgetsAchors();
    if (m_ScrollBar) {
        const Ref<UIWidget> background = m_ScrollBar->GetComponent<UIWidget>();
        // The bar's foreground takes its width from the widget on the scroll bar's own object.
        if (m_ScrollBar->foreground && background) m_ScrollBar->foreground->SetWidth(background->Width());
    }
    m_Title->SetText(info->NameKey);
    mAchievementStepInfoList = info->StepList();
    // Starts with no rows; the callbacks have to be in place before Refresh sets the real count.
    m_ScrollView->Init(0, Bind(this, &UISoulTower2Achievement::OnInitAchievement),
                       Bind(this, &UISoulTower2Achievement::OnUnInitAchievement),
                       Bind(this, &UISoulTower2Achievement::OnChangeAchievement));
    Refresh(true);
}

void UISoulTower2Achievement::Refresh(bool instant) {
    m_ScrollView->Refresh(mAchievementStepInfoList.Count());
    const Shared<AchievementClientData> state = PlayerAchieveData::Instance().GetAchievementData(mAchievementGroupType);
    int value = 0;
    int maximum = 0;
    if (state) {
        // Without a record for the player the text falls back on the table, so a group with a
        // maximum of 30 reads "0 / 30". If the table has no row either, it reads "0 / 0".
        value = state->progress_value;
        maximum = state->progress_max;
    } else if (const auto info = AchievementInfoManager::Instance().GetInfoByGroupType(mAchievementGroupType)) {
        maximum = info->GetProgressMax();
    }
    m_StarCount->SetText(Format("{0} / {1}", value, maximum));
    // The star row lines itself up again after the change.
    // A step outside the table (0 before the server counted any) centres the nearest end.
    if (state && !mAchievementStepInfoList.IsEmpty()) {
        // Steps count from 1 and rows from 0. With 10 steps, step 4 centres row 3, step 0 gives -1
        // and is raised to row 0, and step 11 gives 10 and is lowered to row 9. The list must not
        // be empty here, because std::clamp needs an upper bound that is not below the lower one.
        m_ScrollView->UpdateHeadIndexMoveOnCenter(
            std::clamp(state->achieve_step - 1, 0, mAchievementStepInfoList.Count() - 1), instant);
    }
}

void UISoulTower2Achievement::UnInit() {
    m_ScrollView->ItemDestroy();
}

void UISoulTower2Achievement::SetShow(bool show) {
    // Hides by alpha and leaves the object active, so showing the panel again needs no new Init.
    m_Root->SetAlpha(show ? 1 : 0);
}

void UISoulTower2Achievement::UpdateWidgetsAchors() {
    for (const Ref<UIRect>& rect : m_NeedUpdateAchors) {
        if (rect) rect->UpdateAnchors();
    }
}

void UISoulTower2Achievement::OnInitAchievement(const Items& items) {
    EachRow<UISoulTowerAchievementContent>(items, [this](UISoulTowerAchievementContent& row) { row.Init(this); });
}

// Turns the player's progress into the three flags of each row. At step 3, rows 1 and 2 are
// received and covered, row 3 is uncovered, and takeable once completed, and rows from 4 on are
// covered but not received.
void UISoulTower2Achievement::OnChangeAchievement(const Items& items) {
    const Shared<AchievementClientData> state = PlayerAchieveData::Instance().GetAchievementData(mAchievementGroupType);
    const bool finished = state && state->m_IsFinished;
    const bool completed = state && state->is_completed;
    // A player without a record is treated as working on step 1, which stays uncovered but cannot
    // be taken.
    const int step = state ? state->achieve_step : 1;
    FillFoundRows<UISoulTowerAchievementContent>(
        items, mAchievementStepInfoList,
        [&](UISoulTowerAchievementContent& entry, const Shared<AchievementStepInfo>& row) {
            // Once the whole group is finished, every row counts as received whatever achieve_step
            // says; comparing with the step could still leave the last row open.
            if (finished) {
                entry.Setup(*row, true, true, false);
            } else {
                entry.Setup(*row, row->AchieveStep < step, row->AchieveStep != step,
                            completed && row->AchieveStep == step);
            }
        });
}

void UISoulTower2Achievement::OnUnInitAchievement(const Items& items) {
    EachRow<UISoulTowerAchievementContent>(items, [](UISoulTowerAchievementContent& row) { row.UnInit(); });
}

// Repeats the conditions of a takeable row against the current data, since the row may have been
// filled earlier. The last test stops a second tap from sending another request while a reward is
// still awaited.
void UISoulTower2Achievement::OnTakeReward() {
    const Shared<AchievementClientData> state = PlayerAchieveData::Instance().GetAchievementData(mAchievementGroupType);
    if (!state || state->m_IsFinished || !state->is_completed || PlayerAchieveData::IsRewardTakeAwaited()) return;
    C2G_AchievementTakeReward request;
    request.achievement_idn = state->achievement_idn;
    Network::Instance().Ask(request, Bind(this, &UISoulTower2Achievement::G2C_AchievementTakeRewardAckHandler));
}

void UISoulTower2Achievement::G2C_AchievementTakeRewardAckHandler(const G2C_AchievementTakeRewardAck& packet) {
    // Refresh reads PlayerAchieveData, so the next step appears here only if that data has already
    // taken in the reply. Unlike the first positioning in Init, this one is not instant.
    Refresh(false);
    if (packet.reward_data) StartRoutine(TakeRewardProcess(packet.real_reward_list, packet.reward_data));
}

// The parameters are taken by value because a coroutine keeps its own copies of them across a
// suspension, while the packet they come from may be gone by then.
Routine UISoulTower2Achievement::TakeRewardProcess(SharedRecords<CS_RewardData> real_reward_list,
                                                   Shared<CS_RewardApplyData> reward_data) {
    co_await PlayerData::Instance().RealRewardProcess(std::move(real_reward_list), std::move(reward_data), false,
                                                      eREWARD_EFFECT_ID::UI_GetItem);
}

}  // namespace zqd
