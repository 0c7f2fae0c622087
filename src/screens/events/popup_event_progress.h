#pragma once

#include "net/packets/fwd.h"
#include "player/record_lists.h"
#include "ui/framework/popup_base.h"
#include "ui/requests/events.h"

namespace zqd {

class DP2ListItemBase;
class LocalizeText;
class POPUP_EventProgress;
class UIDraggablePanel2;
class UIIcon;
class UILabel;
class UISprite;
class UISpriteMulti;

// One value event in the progress popup: its icon, name and how far its current goal, or the goal picked, has come.
class UIPopupEventProgressContent : public Component {
    ZQD_COMPONENT(UIPopupEventProgressContent, Component);

public:
    void Init(const Ref<POPUP_EventProgress>& popup);
    void UnInit();
    void Setup(const Shared<CS_PlayerEventData>& event);
    // None shows the event's current goal, or its first.
    void UpdateContentValue(const Shared<CS_PlayerEventValueData>& value);
    void SetSelected(bool selected);
    void OnClicked();

    int EventIDN() const { return mEventIDN; }

    Ref<UIIcon> m_Icon;
    Ref<UILabel> m_EventName;
    Ref<UILabel> m_Progress;
    Ref<UISprite> m_SelectedFrame;

private:
    Ref<POPUP_EventProgress> mPopup;
    int mEventIDN = 0;
    Shared<CS_PlayerEventData> mEventData;
};

// One goal of the selected value event, with its success or failure mark.
class UIPopupEventProgressValueContent : public Component {
    ZQD_COMPONENT(UIPopupEventProgressValueContent, Component);

public:
    void Init(const Ref<POPUP_EventProgress>& popup);
    void Setup(const Shared<CS_PlayerEventValueData>& value);
    void SetSelected(bool selected);
    void OnClicked();

    int RewardIDX() const { return mRewardIDX; }

    Ref<UILabel> m_Title;
    Ref<UISprite> m_Shinng;
    Ref<UISpriteMulti> m_Result;

private:
    Ref<POPUP_EventProgress> mPOPUP_EventProgress;
    int mRewardIDX = 0;
};

// The value events: the events on one side, the goals of the selected one on the other. Picking a goal shows its
// progress on the event's row. It asks the server nothing.
class POPUP_EventProgress : public PopupOf<PopupEventProgressProperty> {
    ZQD_COMPONENT(POPUP_EventProgress, PopupBase);

public:
    static void OpenPopup(delegatePopupCallback callback);
    // The icon of an event: its picture's name, or the one of value events.
    static void SetupIcon(UIIcon& icon, const CS_PlayerEventData& event);

    void Init(int addedPanelDepth, const Shared<PopupProperty>& property) override;
    void UnInit() override;
    void Begin() override;

    void OnSelectedEvent(const Ref<UIPopupEventProgressContent>& row);
    void OnSelectedValue(const Ref<UIPopupEventProgressValueContent>& row);

    int CurrentEventIDN() const { return mCurrentEventIDN; }
    int CurrentValueIDX() const { return mCurrentValueIDX; }

    Ref<LocalizeText> m_Title;
    Ref<UIDraggablePanel2> m_EventScrollView;
    Ref<UIDraggablePanel2> m_ValueScrollView;
    Ref<UIIcon> m_SelectedEventIcon;
    Ref<UILabel> m_Description;

private:
    using Items = List<Shared<DP2ListItemBase>>;

    void ChangeEventCallback(const Items& items);
    void ChangeValueCallback(const Items& items);
    Shared<CS_PlayerEventData> FindEvent(int event_idn) const;

    int mCurrentEventIDN = 0;
    int mCurrentValueIDX = 0;
    Records<CS_PlayerEventData> mEventList;
};

}  // namespace zqd
