/*
 * Declares the popup of a time event and its reward row, which work as a pair. The popup chooses
 * the open and the next reward and hands the result to the rows; a row keeps a reference back, to
 * pause the popup's timed check during a take and refresh it afterwards. Both hold shared
 * references to the event's records.
 */
#pragma once

#include "base/date_time.h"
#include "net/packets/fwd.h"
#include "player/record_lists.h"
#include "screens/events/event_popup_parts.h"
#include "ui/framework/popup_base.h"
#include "ui/requests/events.h"

namespace zqd {

class ClipPlayer;
class DP2ListItemBase;
class LocalizeText;
class POPUP_TimeEvent;
class UIDraggablePanel2;
class UILabel;
class UIProgressBar;
class UIRewardListItem;
class UISprite;
class UISpriteMulti;
class UITable;

// One reward of a time event with its window of the day: open now, the next one, or past and then taken or missed.
class UIPopupTimeEventContent : public Component {
    ZQD_COMPONENT(UIPopupTimeEventContent, Component);

public:
    void Init(const Ref<POPUP_TimeEvent>& popup);
    void UnInit();
    // The reward must not be null, while its window may be missing. The flags should be worked out
    // for the same moment as now.
    void Setup(DateTime now, const Shared<CS_PlayerEventData>& event, const Shared<CS_PlayerEventRewardData>& reward,
               bool past, bool open, bool next);
    void SetupTakeButton(bool enable);
    void SetupResultCircle(bool show, bool taken);
    void PlayTakeRewardAnimation();
    void OnTakeButtonClicked();

    const Shared<CS_PlayerEventRewardData>& Reward() const { return mRewardData; }

    List<Ref<UISpriteMulti>> m_NextFrames;
    Ref<UISpriteMulti> m_TimeIcon;
    Ref<LocalizeText> m_TimeText;
    Ref<UIRewardListItem> m_Reward;
    Ref<UISpriteMulti> m_TakeButton;
    Ref<UILabel> m_TakeButtonText;
    Ref<UISpriteMulti> m_ResultCircle;
    Ref<ClipPlayer> m_RewardCircleAnim;
    Ref<UISprite> m_Disable;

private:
    void G2C_PlayerEventRewardTakeAckHandler(const G2C_PlayerEventRewardTakeAck& packet);
    Routine AppearReward(SharedRecords<CS_RewardData> real_reward_list, Shared<CS_RewardApplyData> reward_apply_data);

    Shared<CS_PlayerEventData> mEventData;
    Shared<CS_PlayerEventRewardData> mRewardData;
    // Set by Setup and cleared by a take; a press relies on it without asking the clock.
    bool mEnable_Take = false;
    Ref<POPUP_TimeEvent> mPopup_TimeEvent;
};

// A daily time event: its rewards with their windows of the day, the one open now marked, the next one pointed at and
// a countdown to it. A reward can be taken as soon as its window opens.
class POPUP_TimeEvent : public PopupOf<PopupTimeEventProperty> {
    ZQD_COMPONENT(POPUP_TimeEvent, PopupBase);

public:
    // Lists up to this length are put back to their start instead of being moved to the open
    // reward.
    static constexpr int SCROLL_CENTER_COUNT = 3;

    static void OpenPopup(const Shared<CS_PlayerEventData>& event, delegatePopupCallback callback);

    void Init(int addedPanelDepth, const Shared<PopupProperty>& property) override;
    void UnInit() override;
    void Begin() override;

    // The focus matters only with more than SCROLL_CENTER_COUNT rewards and one of them open.
    void Refresh(bool focus);
    // Restarts the one-second count whichever way the check is switched.
    void SetIsTimeCheck(bool check);

    const Shared<CS_PlayerEventRewardData>& CurrentReward() const { return mCurrentReward; }
    const Shared<CS_PlayerEventRewardData>& NextReward() const { return mNextReward; }
    bool IsTimeCheck() const { return mIsTimeCheck; }

    Ref<UILabel> m_Title;
    Ref<UITable> m_NextRewardTable;
    Ref<LocalizeText> m_NextRewardText;
    Ref<UILabel> m_NextRewardTimeText;
    Ref<UILabel> m_Description;
    Ref<UIDraggablePanel2> m_TimeRewardScrollView;
    Ref<UIProgressBar> m_TimeProgress;
    Ref<UILabel> m_TimeProgressText;

protected:
    void OnLateUpdate() override;

private:
    using Items = List<Shared<DP2ListItemBase>>;

    void OnRowsChanged(const Items& items);
    void UpdateNextTime();
    void UpdateTimeProgress();
    EventPopupParts::Countdown NextRewardCountdown();
    Shared<CS_PlayerEventRewardData> FirstTakeable(DateTime now) const;

    Shared<CS_PlayerEventData> mEventData;
    bool mIsTimeCheck = false;
    // The first reward in list order that the time allows, taken or not. Null while no window is
    // open.
    Shared<CS_PlayerEventRewardData> mCurrentReward;
    // The reward with the following idx while one is open, otherwise the one whose window begins
    // soonest. Null if there is none.
    Shared<CS_PlayerEventRewardData> mNextReward;
    // While true, OnLateUpdate draws the bar and leaves the time text alone.
    bool mHasResetTime = false;
    DateTime mHasPrevResetTime = DateTime::MinValue();
    DateTime mHasNextResetTime = DateTime::MinValue();
    float tmpCheckSeconds = 0;
};

}  // namespace zqd
