#include "ui/complete_notification.h"
#include "engine/scene/describe.h"
#include "engine/scene/time.h"
#include "engine/toolkit/ui_widget.h"
#include "engine/tween/clip_player.h"
#include "system/localize_text.h"
#include "ui/widgets/ui_icon.h"

namespace zqd {

ZQD_DESCRIBE(CompleteNotification) {
    ZQD_FIELDS(m_AniContaniner, m_Frame, m_AchieveIcon, m_MissionIcon, m_CompleteText, m_CompleteTitle,
               m_CompleteDescription, m_KeepShowTime, m_DeActivePosition);
}

void CompleteNotification::Init(delClosedHandler closedHandler) {
    mOnClosedHandler = std::move(closedHandler);
    Close(true);
}

void CompleteNotification::Setup(const CompleteNotificationData& data) {
    mNotificationIdx = data.m_Idx;
    const bool is_mission = data.m_Type == eNOTIFICATION_TYPE::Mission;
    m_MissionIcon->Object().SetActive(is_mission);
    m_AchieveIcon->Object().SetActive(!is_mission);
    is_mission ? m_MissionIcon->SetupMissionIcon(data.m_IconName)
               : m_AchieveIcon->SetupAchievementIcon(data.m_IconName);
    m_CompleteText->SetText(is_mission ? "COMMON_MissionCompleteNotify" : "COMMON_AchievementCompleteNotify");
    m_CompleteTitle->SetText(data.m_Title);
    m_CompleteDescription->SetText(data.m_Description);

    m_Frame->SetAlpha(1);
    mState = eNOTIFICATION_STATE::Appear;
    mTime = 0;
    m_AniContaniner->Play("Show", Bind(this, [this] { mState = eNOTIFICATION_STATE::KeepShow; }));
}

void CompleteNotification::OnLateUpdate() {
    if (mState != eNOTIFICATION_STATE::KeepShow) return;
    mTime += Time::UnscaledDelta();
    if (mTime < m_KeepShowTime) return;
    mState = eNOTIFICATION_STATE::Disappear;
    m_AniContaniner->Play("Hide", Bind(this, [this] { Close(false); }));
}

void CompleteNotification::Close(bool noCallback) {
    m_AniContaniner->Stop();
    mState = eNOTIFICATION_STATE::None;
    m_Frame->Object().SetLocalPosition(m_DeActivePosition->LocalPosition());
    m_Frame->SetAlpha(0);
    if (!noCallback) mOnClosedHandler(mNotificationIdx);
}

}  // namespace zqd
