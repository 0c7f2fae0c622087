#pragma once

#include "base/date_time.h"
#include "net/packets/fwd.h"
#include "player/record_lists.h"
#include "screens/events/event_popup_parts.h"
#include "ui/framework/popup_base.h"
#include "ui/requests/events.h"

namespace zqd {

class DP2ListItemBase;
class POPUP_Event;
class QJUI_ImageLoader;
class TweenRotation;
class UIButton;
class UIDraggablePanel2;
class UIGrid;
class UILabel;
class UIProgressBar;
class UIRewardListItem;
class UISprite;
class UISpriteMulti;

// One reward of a reward event: lit while it can be taken, stamped once taken. Its button takes it.
class UIEventRewardContents : public Component {
    ZQD_COMPONENT(UIEventRewardContents, Component);

public:
    void Init(const Ref<POPUP_Event>& popup);
    void Setup(const Shared<CS_PlayerEventData>& event, const Shared<CS_PlayerEventRewardData>& reward);
    void UnInit();
    void OnTakeClicked();

    const Shared<CS_PlayerEventRewardData>& Reward() const { return mRewardData; }

    Ref<UILabel> m_Title;
    Ref<UIRewardListItem> m_Reward;
    List<Ref<UISprite>> m_Lights;
    List<Ref<TweenRotation>> m_LightTweens;
    Ref<UISprite> m_TakedBG;
    Ref<UISprite> m_TakedCircle;
    // The claim button, gold while the reward can be claimed and quiet otherwise.
    Ref<UISpriteMulti> m_TakeButton;
    Ref<UILabel> m_TakeButtonText;

private:
    // The rays and the claim button's look say whether the reward can be claimed now.
    void SetLights(bool on);
    void G2C_PlayerEventRewardTakeAckHandler(const G2C_PlayerEventRewardTakeAck& packet);
    Routine AppearReward(SharedRecords<CS_RewardData> real_reward_list, Shared<CS_RewardApplyData> reward_apply_data);

    Shared<CS_PlayerEventData> mEventData;
    Shared<CS_PlayerEventRewardData> mRewardData;
    Ref<POPUP_Event> mPopup;
};

// The reward events, one page each: title, banner, description and rewards, with arrows and page dots between them.
// It opens on the first event that has a reward to take, and events that reset daily count down to midnight.
class POPUP_Event : public PopupOf<PopupEventProperty> {
    ZQD_COMPONENT(POPUP_Event, PopupBase);

public:
    static void OpenPopup(delegatePopupCallback callback);

    void Init(int addedPanelDepth, const Shared<PopupProperty>& property) override;
    void UnInit() override;
    void Begin() override;

    // The first event with a reward that the server lets be taken, or -1.
    int GetTakeEanbleEventIndex() const;
    // Shows that event; the one shown already is drawn again only with `redraw`.
    void UpdateChange(int index, bool redraw = false);
    void OnTaked();
    void OnLeftClicked();
    void OnRightClicked();

    const Records<CS_PlayerEventData>& Events() const { return mEventList; }
    bool HasResetTime() const { return mHasResetTime; }
    const List<Ref<UISpriteMulti>>& Dots() const { return mDotSpriteList; }

    Ref<UILabel> m_Title;
    Ref<QJUI_ImageLoader> m_ImageLoader;
    Ref<UIButton> m_LeftArrowBtn;
    Ref<UIButton> m_RightArrowBtn;
    Ref<UIGrid> m_DotsGrid;
    Ref<UISpriteMulti> m_DotTemplate;
    Ref<UILabel> m_Description;
    Ref<UIProgressBar> m_TimeProgress;
    Ref<UILabel> m_TimeProgressText;
    Ref<UIDraggablePanel2> m_RewardScroll;

protected:
    void OnLateUpdate() override;

private:
    using Items = List<Shared<DP2ListItemBase>>;

    void OnRewardItemsChanged(const Items& items);
    void CheckResetTime();
    void UpdateResetTime();
    EventPopupParts::Countdown ResetCountdown();

    List<Ref<UISpriteMulti>> mDotSpriteList;
    Records<CS_PlayerEventData> mEventList;
    Shared<CS_PlayerEventData> mCurrentSelectedEvent;
    int mCurrentSelectedIdx = -1;
    bool mHasResetTime = false;
    DateTime mHasPrevResetTime = DateTime::MinValue();
    DateTime mHasNextResetTime = DateTime::MinValue();
    float tmpCheckSeconds = 0;
};

}  // namespace zqd
