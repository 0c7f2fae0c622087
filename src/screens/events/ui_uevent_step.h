#pragma once

#include "base/date_time.h"
#include "net/packets/fwd.h"
#include "player/record_lists.h"
#include "screens/events/uevent_object_list.h"

namespace zqd {

class LocalizeText;
class PAGE_UEvent;
class UIDisable;
class UIIcon;
class UILabel;
class UIProgressBar;
class UIRewardListItem;
class UISprite;
class UISpriteMulti;
class UIWidget;

// One step of a step event: locked until the step before it is done and its time has come, then open, done and taken.
class UIUEventStepItem : public Component {
    ZQD_COMPONENT(UIUEventStepItem, Component);

public:
    void Init(const Ref<PAGE_UEvent>& page);
    void UnInit();
    void Setup(int event_idn, const Shared<CS_UEventObject_Step>& step, bool show_information);
    void RefreshUI();
    void OnBtnClicked();

    bool IsLocked() const { return mIsLocked; }
    bool IsCompleted() const { return mIsCompleted; }

    Ref<UIIcon> m_MainIcon;
    Ref<UILabel> m_Title;
    Ref<UIProgressBar> m_Progress;
    Ref<UILabel> m_ProgressText;
    Ref<UIRewardListItem> m_Reward;
    Ref<UIDisable> m_BtnDisabler;
    Ref<UISpriteMulti> m_BtnSprite;
    Ref<UISpriteMulti> m_BtnIcon;
    Ref<LocalizeText> m_BtnText;
    Ref<UISprite> m_Disable;
    Ref<UISprite> m_Lock;
    Ref<UISprite> m_Completed;
    Ref<UILabel> m_DisableWaitTimeText;

protected:
    void OnLateUpdate() override;

private:
    void ShowOwnLook();

    int mEventIDN = 0;
    Shared<CS_UEventObject_Step> mData;
    Ref<PAGE_UEvent> mPage;
    bool mIsLocked = false;
    bool mIsCompleted = false;
    bool mIsTaked = false;
    bool mIsInfoShow = false;
    bool mHasUnlockTime = false;
    DateTime mUnlockTime = DateTime::MaxValue();
    float mSeconds = 0;
};

// The detail of a step event: its steps in the server's order, the next one to work on in the middle.
class UIUEventStep : public UEventObjectList {
    ZQD_COMPONENT(UIUEventStep, UEventObjectList);

public:
    void UnInit() override;
    void Setup(const Shared<CS_UEventDetailData>& detail);
    void RefreshViewList();

    Ref<UILabel> m_Description;

private:
    void ScrollInitDelegate(const Items& items) override;
    void ScrollRemoveDelegate(const Items& items) override;
    void ScrollChangeIndexDelegate(const Items& items) override;

    List<Shared<CS_UEventObject_Step>> mObjectList;
};

}  // namespace zqd
