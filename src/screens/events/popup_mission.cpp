/*
 * Lists the player's missions as scrolling rows, each of which can claim a reward or jump to the
 * mission's content. The popup asks the server for the missions, and its reply handler redraws
 * from PlayerMissionData, not from the packet. A press in a row goes up to the popup with the
 * mission's id, and the record is looked up again before anything is sent. The request, the reward
 * routine and the check in OnLateUpdate share dontCheckTime, which holds the check off while a
 * reply or a reward display is pending.
 */
#include "screens/events/popup_mission.h"

#include "base/format.h"
#include "client/network.h"
#include "engine/scene/describe.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"
#include "engine/toolkit/controls/ui_button.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_sprite.h"
#include "net/packets/mission.h"
#include "net/packets/reward.h"
#include "player/player_data.h"
#include "player/player_mission_data.h"
#include "shell/game_main.h"
#include "system/global_data.h"
#include "system/halv_time.h"
#include "system/localize_text.h"
#include "ui/anim/sound_manager.h"
#include "ui/framework/popup_manager.h"
#include "ui/ui_color.h"
#include "ui/widgets/icon_alarm_manager.h"
#include "ui/widgets/list_rows.h"
#include "ui/widgets/ui_draggable_panel2.h"
#include "ui/widgets/ui_icon.h"
#include "ui/widgets/ui_reward_list_item.h"
#include "ui/widgets/ui_sprite_multi.h"

namespace zqd {
ZQD_DESCRIBE(UIMissionContent) {
    ZQD_FIELDS(m_MissionIcon, m_MissionName, m_MissionDescription, m_MissionReward, m_Progress, m_TakeBtn,
               m_TakeBTNMulti, m_TakeBTNTXT, m_Reward, m_Disable);
    ZQD_HANDLERS(OnClickedTake);
}

ZQD_DESCRIBE(UIAccountLevelUp_Conents) {
    ZQD_FIELDS(m_WhatOpen, m_BG);
}

ZQD_DESCRIBE(POPUP_Mission) {
    ZQD_FIELDS(m_MissionScrollview, m_EmptyText);
}

// A row

void UIMissionContent::Init(const Ref<POPUP_Mission>& popup) {
    mPopupMission = popup;
    m_Reward->Init(nullptr);
}

void UIMissionContent::UnInit() {
    // Without this reference a later press does nothing, because OnClickedTake tests it first.
    mPopupMission = nullptr;
    m_Reward->UnInit();
}

// Writes every widget of the row, so nothing left by an earlier mission has to be cleared first.
// Of the record only the id is kept, and a press later goes by that id.
void UIMissionContent::Setup(const Shared<CS_MissionData>& mission) {
    mIDN = mission->mission_idn;
    m_MissionIcon->SetupMissionIcon(PlayerMissionData::GetMissionIconName(mIDN));
    m_MissionDescription->SetText(PlayerMissionData::GetMissionDescription(mIDN, mission->mission_value));
    m_MissionReward->SetText(GlobalData::GetLocalizeText("POPUP_Mission_RewardDesc",
                                                         {GlobalData::GetRewardText(mission->reward_info, true)}));
    m_Reward->Setup(mission->reward_info);
    // An unfinished mission passes an empty third part, so its name then ends in a space.
    m_MissionName->SetText(
        Format("{0} {1} {2}", GlobalData::GetLocalizeText("POPUP_Mission_" + EnumName(mission->cycle_type)),
               PlayerMissionData::GetMissionTitle(mIDN),
               mission->is_completed ? GlobalData::GetLocalizeText("POPUP_Mission_Complete") : std::string()));
    // Picture, caption and caption colour all follow is_completed and have to change together:
    // index 1 is for taking, index 0 for going to the content. is_taked is separate, and disables
    // the button and shows m_Disable at half strength.
    m_TakeBTNMulti->SetActiveIndex(mission->is_completed ? 1 : 0);
    m_TakeBTNTXT->SetText(mission->is_completed ? "POPUP_Mission_TakeEnable" : "POPUP_Mission_Link");
    m_TakeBTNTXT->Label()->SetColor(UIColor::GetButtonWordsColor(mission->is_completed));
    m_TakeBtn->SetIsEnabled(!mission->is_taked);
    // The progress shown is capped at the goal: 12 of 10 reads ( 10 / 10 ), while 3 of 10 reads (
    // 3 / 10 ).
    m_Progress->SetText(
        Format("( {0} / {1} )", std::min(mission->progress_value, mission->mission_value), mission->mission_value));
    m_Disable->SetAlpha(mission->is_taked ? 0.5f : 0);
}

void UIMissionContent::OnClickedTake() {
    if (mPopupMission) mPopupMission->OnClickedTake(mIDN);
}

void UIAccountLevelUp_Conents::Setup(const std::string& open_content_text, bool bg_enable) {
    m_WhatOpen->SetText(open_content_text);
    m_BG->SetAlpha(bg_enable ? 1 : 0);
}

// The popup

void POPUP_Mission::OpenPopup() {
    PopupManager::Instance().OpenPopup(MakeShared<PopupMissionProperty>());
}

void POPUP_Mission::Init(int addedPanelDepth, const Shared<PopupProperty>& property) {
    PopupBase::Init(addedPanelDepth, property);
    // The callback reads mMissionSortedList when it runs, so Refresh has to store the new list
    // before it refreshes the scroll view.
    InitRowList<UIMissionContent>(*m_MissionScrollview, this, Bind(this, [this](const Items& items) {
        FillFoundRows<UIMissionContent>(items, mMissionSortedList,
                                        [](UIMissionContent& row, const auto& mission) { row.Setup(mission); });
    }));
}

void POPUP_Mission::Begin() {
    PopupBase::Begin();
    GetMissionData();
}

void POPUP_Mission::OnReActive(const std::string&, bool) {
    // With no finished mission waiting, the list is left as it was and no request goes out.
    if (PlayerMissionData::Instance().HasCompleteMission()) GetMissionData();
}

void POPUP_Mission::GetMissionData() {
    // Set before asking, so that OnLateUpdate cannot send a second request while this one is under
    // way. The reply handler clears it.
    dontCheckTime = true;
    Network::Instance().Ask(C2G_MissionGet{}, Bind(this, &POPUP_Mission::G2C_MissionGetAckHandler));
}

void POPUP_Mission::G2C_MissionGetAckHandler(const G2C_MissionGetAck&) {
    dontCheckTime = false;
    IconAlarmManager::Instance().AllUpdate();
    Refresh();
}

void POPUP_Mission::Refresh() {
    mMissionSortedList = PlayerMissionData::Instance().GetSortedMissionList();
    m_MissionScrollview->Refresh(mMissionSortedList.Count());
    m_EmptyText->SetAlpha(mMissionSortedList.IsEmpty() ? 1 : 0);
}

void POPUP_Mission::OnClickedTake(int mission_idn) {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_B);
    // The state is read at the press and not taken from the row, which may have been drawn
    // earlier. An unknown or already taken mission ends here, and an unfinished one jumps only if
    // it has a shortcut.
    const Shared<CS_MissionData> mission = PlayerMissionData::Instance().GetMissionData(mission_idn);
    if (!mission || mission->is_taked) return;
    if (!mission->is_completed) {
        if (mission->shortcut_data) GameMain::Instance().ShortcutJump(mission->shortcut_data);
        return;
    }
    if (PlayerMissionData::IsRewardTakeAwaited()) return;
    C2G_MissionTakeReward request;
    request.mission_idn = mission_idn;
    // With this lock the reply handler owes an UnlockInput. It pays at once when there is no
    // reward data, and otherwise AppearMissionReward does so at its end. A new way out of either
    // must do the same, or input stays locked.
    Network::Instance().Ask(request, Bind(this, &POPUP_Mission::G2C_MissionTakeRewardAckHandler),
                            eAskLock::UntilHandlerUnlocks);
}

// The reward is applied and the mission marked by now.
void POPUP_Mission::G2C_MissionTakeRewardAckHandler(const G2C_MissionTakeRewardAck& packet) {
    if (!packet.reward_data) return GameMain::UnlockInput();
    StartRoutine(AppearMissionReward(packet.real_reward_list, packet.reward_data), "Reward");
}

// Both parameters are taken by value, so the coroutine keeps them alive across the wait even if
// the packet is gone by then.
Routine POPUP_Mission::AppearMissionReward(SharedRecords<CS_RewardData> real_reward_list,
                                           Shared<CS_RewardApplyData> reward_apply_data) {
    dontCheckTime = true;
    if (real_reward_list) {
        co_await PlayerData::Instance().RealRewardProcess(real_reward_list, reward_apply_data, false,
                                                          eREWARD_EFFECT_ID::UI_GetItem);
    }
    // The rows are redrawn before input comes back, so the player cannot press a button that still
    // shows the old state.
    Refresh();
    dontCheckTime = false;
    GameMain::UnlockInput();
}

void POPUP_Mission::OnLateUpdate() {
    if (dontCheckTime) return;
    // The count stands still while the check is held off. It restarts from zero and drops the
    // excess: two frames of 0.6 make 1.2, which runs the check and loses 0.2.
    tmpCheckSeconds += Time::UnscaledDelta();
    if (tmpCheckSeconds <= 1.0f) return;
    tmpCheckSeconds = 0;
    if (PlayerMissionData::Instance().IsNeedRefreshMission()) GetMissionData();
}

void POPUP_Mission::UnInit() {
    m_MissionScrollview->ItemDestroy();
    PopupBase::UnInit();
}

}  // namespace zqd
