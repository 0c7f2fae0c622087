/*
 * Shows an attendance event as a set of day slots and lets the player take the days that are
 * enabled. Init pairs slots and rewards by position. A press goes through EventPopupParts to the
 * server, and the reply either shows the reward and then the check mark, or is refused and may
 * close the popup. After a take the slot calls OnTaked, which redraws the days not yet taken and
 * settles the countdown again. The slots read their flags from the event's shared records, so a
 * redraw needs no new data passed in.
 */
#include "screens/events/popup_week_attendance.h"

#include "screens/events/event_popup_parts.h"

#include "base/format.h"
#include "client/network.h"
#include "engine/scene/describe.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"
#include "engine/toolkit/controls/ui_progress_bar.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_sprite.h"
#include "engine/tween/clip_player.h"
#include "engine/tween/ui_tweens.h"
#include "net/packets/event.h"
#include "net/packets/reward.h"
#include "player/player_data.h"
#include "player/player_event_data.h"
#include "qjlib/engine/qjui_image_loader.h"
#include "shell/game_main.h"
#include "system/global_data.h"
#include "system/halv_time.h"
#include "ui/alarm_manager.h"
#include "ui/anim/sound_manager.h"
#include "ui/framework/popup_manager.h"
#include "ui/widgets/ui_reward_list_item.h"

namespace zqd {

ZQD_DESCRIBE(UIPopupWeekAttendanceReward) {
    ZQD_FIELDS(m_Day, m_RewardListItem, m_EanbleTakeAnim, m_AlreadyCheckBG, m_AlreadyCheck, m_AlreadyCheckAnim,
               m_Lights, m_LightTweens);
    // A slot may lack these two, so the code tests them before each use.
    ZQD_OPTIONAL_FIELDS(m_RewardIMG, m_RewardName);
    ZQD_HANDLERS(OnTakeClicked);
}

ZQD_DESCRIBE(POPUP_WeekAttendance) {
    ZQD_FIELDS(m_Title, m_Description, m_TimeProgress, m_TimeProgressText, m_Rewards);
}

// A day

void UIPopupWeekAttendanceReward::Init(const Ref<POPUP_WeekAttendance>& popup, const Shared<CS_PlayerEventData>& event,
                                       const Shared<CS_PlayerEventRewardData>& reward) {
    mPOPUP_WeekReward = popup;
    mEventData = event;
    mRewardData = reward;
    // A slot without a reward keeps the look of its layout, and a press finds no record in it.
    if (!reward) return;
    m_Day->SetText(reward->title);
    m_RewardListItem->Init(reward->key_reward);
    // A slot with its own name label prints the reward there, so the item shows just its icon. The
    // choice has to be made before the item's Setup.
    if (m_RewardName) {
        m_RewardListItem->SetIsIconOnly(true);
    } else {
        m_RewardListItem->m_IgnoreRewardValueAlign = true;
    }
    m_RewardListItem->Setup();
    SetupEnable(reward->already_taked, reward->take_enable);
    if (m_RewardIMG && !event->image_url.empty()) {
        const std::string save_path = GlobalData::WebImageSavePath(PlayerEventData::EVENT_IMAGE_PATH, event->image_url);
        // The tag is the address of the image already set, so the same picture is not loaded
        // twice. A different one is released before the new one is set up.
        if (m_RewardIMG->ImageTag() != event->image_url) {
            m_RewardIMG->UnSet();
            m_RewardIMG->Setup(event->image_url, event->image_url, save_path);
        }
    }
    if (m_RewardName) m_RewardName->SetText(GlobalData::GetRewardText(reward->key_reward, true));
    SetLights(reward->take_enable);
}

// Lights and their rotation switch together, so hidden lights do not keep turning.
void UIPopupWeekAttendanceReward::SetLights(bool on) {
    for (const Ref<UISprite>& light : m_Lights) light->SetAlpha(on ? 1 : 0);
    for (const Ref<TweenRotation>& tween : m_LightTweens) tween->SetEnabled(on);
}

void UIPopupWeekAttendanceReward::SetupEnable(bool taken, bool takeable) {
    m_EanbleTakeAnim->SetEnabled(takeable);
    // The animation may stop at any point of its scaling, so the size is put back to normal by
    // hand.
    if (!takeable) m_EanbleTakeAnim->Object().SetLocalScale({1, 1, 1});
    m_AlreadyCheckBG->SetAlpha(taken ? 1 : 0);
    m_AlreadyCheck->SetAlpha(taken ? 1 : 0);
}

void UIPopupWeekAttendanceReward::RedrawTakeable() {
    // Leaves taken days alone, so the check mark that is just being animated is not drawn over.
    if (!mRewardData || mRewardData->already_taked) return;
    SetupEnable(false, mRewardData->take_enable);
    SetLights(mRewardData->take_enable);
}

// Also has to work for a slot that never got a reward, so it relies on no record.
void UIPopupWeekAttendanceReward::UnInit() {
    mEventData = nullptr;
    mRewardData = nullptr;
    m_RewardListItem->UnInit();
    if (m_RewardIMG) m_RewardIMG->UnSet();
}

// The flags are read at the press, so a day that a reply has enabled since can be taken.
void UIPopupWeekAttendanceReward::OnTakeClicked() {
    EventPopupParts::TakeFromRow(mEventData, mRewardData, "POPUP_WeekAttendance_TakeResultAlarm_",
                                 Bind(this, &UIPopupWeekAttendanceReward::G2C_PlayerEventRewardTakeAckHandler));
}

void UIPopupWeekAttendanceReward::G2C_PlayerEventRewardTakeAckHandler(const G2C_PlayerEventRewardTakeAck& packet) {
    if (packet.result == ePlayerEventRewardTakeResult::Success) {
        StartRoutine(AppearReward(packet.real_reward_list, packet.reward_apply_data), "Reward");
        return;
    }
    // Only a refusal for which RefusedTake returns true closes the popup; after any other the slot
    // stays as it is.
    if (EventPopupParts::RefusedTake(packet, "POPUP_WeekAttendance_TakeResultAlarm_") && mPOPUP_WeekReward)
        mPOPUP_WeekReward->Close();
}

Routine UIPopupWeekAttendanceReward::AppearReward(SharedRecords<CS_RewardData> real_reward_list,
                                                  Shared<CS_RewardApplyData> reward_apply_data) {
    // The lights go out before the wait, so the day no longer looks open while its reward is being
    // shown.
    SetLights(false);
    if (real_reward_list) {
        co_await PlayerData::Instance().RealRewardProcess(real_reward_list, reward_apply_data, false,
                                                          eREWARD_EFFECT_ID::UI_GetItem);
    }
    RunTakeAnimation();
    // Comes last, once the slot is drawn as taken and the popup has redrawn the other days.
    GameMain::UnlockInput();
}

void UIPopupWeekAttendanceReward::RunTakeAnimation() {
    SetupEnable(true, false);
    // SetupEnable has just shown the mark at full strength. Hiding it again lets the clip bring it
    // in from nothing.
    m_AlreadyCheck->SetAlpha(0);
    m_AlreadyCheckAnim->Play();
    if (mPOPUP_WeekReward) mPOPUP_WeekReward->OnTaked();
}

// The popup

void POPUP_WeekAttendance::OpenPopup(const Shared<CS_PlayerEventData>& event, delegatePopupCallback callback) {
    const auto request = MakeShared<PopupWeekAttendanceProperty>();
    request->m_EventData = event;
    request->m_Callback = std::move(callback);
    PopupManager::Instance().OpenPopup(request);
}

void POPUP_WeekAttendance::Init(int addedPanelDepth, const Shared<PopupProperty>& property) {
    PopupBase::Init(addedPanelDepth, property);
    mWeekEventData = mProp->m_EventData;
    if (!mWeekEventData) return;
    m_Title->SetText(mWeekEventData->title);
    const List<Shared<CS_PlayerEventRewardData>>& rewards = OrEmpty(mWeekEventData->reward_list);
    // The number of slots is fixed by the layout. With seven slots and five rewards, slots 5 and 6
    // get null; rewards beyond the last slot are not shown.
    for (int i = 0; i < m_Rewards.Count(); ++i)
        m_Rewards[i]->Init(this, mWeekEventData, rewards.HasIndex(i) ? rewards[i] : nullptr);
    // The description and the progress bar exclude each other: an event with a bar shows no
    // description.
    if (mWeekEventData->use_time_progress) {
        m_Description->SetText("");
    } else {
        m_TimeProgress->Object().SetActive(false);
        m_Description->SetText(mWeekEventData->description);
    }
}

void POPUP_WeekAttendance::Begin() {
    PopupBase::Begin();
    CheckResetTime();
}

// The days that the take has enabled light up, and the countdown starts once nothing is left to take.
void POPUP_WeekAttendance::OnTaked() {
    for (const Ref<UIPopupWeekAttendanceReward>& slot : m_Rewards) {
        if (slot) slot->RedrawTakeable();
    }
    CheckResetTime();
}

// Does nothing for an event without the bar. One enabled day is enough to show the bar full with
// its notice; only when none is left does the countdown for today start.
void POPUP_WeekAttendance::CheckResetTime() {
    if (!mWeekEventData || !mWeekEventData->use_time_progress) return;
    const bool takeable =
        OrEmpty(mWeekEventData->reward_list).Exists([](const auto& reward) { return reward && reward->take_enable; });
    if (takeable) return ResetCountdown().ShowFull("POPUP_WeekAttendance_NowTakeEnable");
    ResetCountdown().StartToday();
}

EventPopupParts::Countdown POPUP_WeekAttendance::ResetCountdown() {
    // Built anew on each call, so what the countdown must remember between frames is kept in the
    // popup's own fields.
    return {mHasResetTime,   mHasPrevResetTime,   mHasNextResetTime,
            *m_TimeProgress, *m_TimeProgressText, "POPUP_WeekAttendance_NextRewardResetTime"};
}

void POPUP_WeekAttendance::UpdateResetTime() {
    ResetCountdown().Draw();
}

// Nothing is asked at the reset; the popup stays open.
void POPUP_WeekAttendance::OnLateUpdate() {
    ResetCountdown().Tick(tmpSeconds);
}

void POPUP_WeekAttendance::UnInit() {
    PopupBase::UnInit();
    // Runs even if Init left early for want of an event, so the slots must cope with not having
    // been set up.
    for (const Ref<UIPopupWeekAttendanceReward>& slot : m_Rewards) {
        if (slot) slot->UnInit();
    }
    mWeekEventData = nullptr;
}

}  // namespace zqd
