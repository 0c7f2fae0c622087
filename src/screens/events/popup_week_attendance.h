#pragma once

#include "base/date_time.h"
#include "net/packets/fwd.h"
#include "player/record_lists.h"
#include "screens/events/event_popup_parts.h"
#include "ui/framework/popup_base.h"
#include "ui/requests/events.h"

namespace zqd {

class ClipPlayer;
class POPUP_WeekAttendance;
class QJUI_ImageLoader;
class TweenRotation;
class TweenScale;
class UILabel;
class UIProgressBar;
class UIRewardListItem;
class UISprite;

// One day of a weekly attendance event: it pulses while the server lets it be taken and is marked once taken.
class UIPopupWeekAttendanceReward : public Component {
    ZQD_COMPONENT(UIPopupWeekAttendanceReward, Component);

public:
    // Without a reward the slot keeps its template look and takes nothing.
    void Init(const Ref<POPUP_WeekAttendance>& popup, const Shared<CS_PlayerEventData>& event,
              const Shared<CS_PlayerEventRewardData>& reward);
    void SetupEnable(bool taken, bool takeable);
    // A day that is not taken shows again whether it can be taken now, as a take elsewhere may have enabled it.
    void RedrawTakeable();
    void UnInit();
    void OnTakeClicked();

    const Shared<CS_PlayerEventRewardData>& Reward() const { return mRewardData; }

    Ref<UILabel> m_Day;
    Ref<UIRewardListItem> m_RewardListItem;
    Ref<QJUI_ImageLoader> m_RewardIMG;
    Ref<UILabel> m_RewardName;
    Ref<TweenScale> m_EanbleTakeAnim;
    Ref<UISprite> m_AlreadyCheckBG;
    Ref<UISprite> m_AlreadyCheck;
    Ref<ClipPlayer> m_AlreadyCheckAnim;
    List<Ref<UISprite>> m_Lights;
    List<Ref<TweenRotation>> m_LightTweens;

private:
    void SetLights(bool on);
    void RunTakeAnimation();
    void G2C_PlayerEventRewardTakeAckHandler(const G2C_PlayerEventRewardTakeAck& packet);
    Routine AppearReward(SharedRecords<CS_RewardData> real_reward_list, Shared<CS_RewardApplyData> reward_apply_data);

    Ref<POPUP_WeekAttendance> mPOPUP_WeekReward;
    Shared<CS_PlayerEventData> mEventData;
    Shared<CS_PlayerEventRewardData> mRewardData;
};

// A weekly attendance event: a reward for each day in fixed slots, of which the server marks the one to take today.
// Events with the time progress count down to the next day.
class POPUP_WeekAttendance : public PopupOf<PopupWeekAttendanceProperty> {
    ZQD_COMPONENT(POPUP_WeekAttendance, PopupBase);

public:
    static void OpenPopup(const Shared<CS_PlayerEventData>& event, delegatePopupCallback callback);

    void Init(int addedPanelDepth, const Shared<PopupProperty>& property) override;
    void UnInit() override;
    void Begin() override;

    void OnTaked();

    bool HasResetTime() const { return mHasResetTime; }

    Ref<UILabel> m_Title;
    Ref<UILabel> m_Description;
    Ref<UIProgressBar> m_TimeProgress;
    Ref<UILabel> m_TimeProgressText;
    List<Ref<UIPopupWeekAttendanceReward>> m_Rewards;

protected:
    void OnLateUpdate() override;

private:
    void CheckResetTime();
    void UpdateResetTime();
    EventPopupParts::Countdown ResetCountdown();

    Shared<CS_PlayerEventData> mWeekEventData;
    bool mHasResetTime = false;
    DateTime mHasPrevResetTime = DateTime::MinValue();
    DateTime mHasNextResetTime = DateTime::MinValue();
    float tmpSeconds = 0;
};

}  // namespace zqd
