#pragma once

#include "base/date_time.h"
#include "base/vector.h"
#include "net/packets/fwd.h"
#include "ui/widgets/ui_draggable_panel2.h"

namespace zqd {

class LocalizeText;
class PAGE_UEvent;
class QJUI_ImageLoader;
class TweenScale;
class UIDisable;
class UILabel;
class UIProgressBar;
class UIRewardListItem;
class UISprite;
class UISpriteMulti;
class UIWidget;

// One objective of a mileage event: daily, once or repeated, worth its points, with its reward.
class UIUEventMileageItem : public Component {
    ZQD_COMPONENT(UIUEventMileageItem, Component);

public:
    void Init(const Ref<PAGE_UEvent>& page);
    void UnInit();
    void Setup(int event_idn, const Shared<CS_UEventObject_Mileage>& objective);
    void RefreshUI();
    void OnBtnClicked();

    Ref<UISpriteMulti> m_FlagSprite;
    Ref<LocalizeText> m_FlagText;
    Ref<UILabel> m_Title;
    Ref<LocalizeText> m_PointValue;
    Ref<UIProgressBar> m_Progress;
    Ref<UILabel> m_ProgressText;
    Ref<UIRewardListItem> m_Reward;
    Ref<UIDisable> m_BtnDisabler;
    Ref<UISpriteMulti> m_BtnSprite;
    Ref<UISpriteMulti> m_BtnIcon;
    Ref<UISprite> m_DisableWhenTaked;

private:
    int mEventIDN = 0;
    Shared<CS_UEventObject_Mileage> mData;
    Ref<PAGE_UEvent> mPage;
    bool mIsCompleted = false;
    bool mIsTaked = false;
};

// One point reward on the mileage bar. Once reached, a press on its reward takes it.
class UIUEventMileagePointItem : public Component {
    ZQD_COMPONENT(UIUEventMileagePointItem, Component);

public:
    void Init(const Ref<PAGE_UEvent>& page);
    void UnInit();
    void Setup(int event_idn, const Shared<CS_UEventMileagePointData>& data, float x, bool taken, bool reached);
    void SetInactive();
    void OnTooltipCallback(Ref<UIWidget> widget, Shared<CS_RewardData> reward);

    bool IsTakeEnabled() const { return mIsTakeEnabled; }

    Ref<UISpriteMulti> m_DotSprite;
    Ref<UILabel> m_PointText;
    Ref<UISprite> m_Disable;
    Ref<UISprite> m_Taked;
    Ref<UIRewardListItem> m_Reward;
    Ref<TweenScale> m_RewardTakeTween;

private:
    bool mIsTakeEnabled = false;
    Ref<PAGE_UEvent> mPage;
    Shared<CS_UEventMileagePointData> mData;
    int mEventIDN = 0;
};

// The detail of a mileage event: its picture, its objectives, and the bar of the points they earn with the point
// rewards along it. Daily objectives start again at midnight.
class UIUEventMileage : public Component {
    ZQD_COMPONENT(UIUEventMileage, Component);

public:
    void Init(const Ref<PAGE_UEvent>& page);
    void SetHide();
    void UnInit();
    void Setup(const Shared<CS_UEventDetailData>& detail);
    void RefreshViewList();
    void RefreshPointList();
    void UpdateRemainText();
    bool IsShow() const { return mIsShow; }
    // Where a marker stands along an area of that width.
    static float MarkerX(float width, Vector2 margins, int complete_point, int max_point);

    Ref<UIWidget> m_Root;
    Ref<UILabel> m_Title;
    Ref<UILabel> m_RemainTimeText;
    Ref<UIProgressBar> m_PointProgress;
    Ref<UILabel> m_PointProgressValueText;
    Ref<QJUI_ImageLoader> m_ImageLoader;
    Ref<UIDraggablePanel2> m_Scroll;
    Ref<UIWidget> m_PointProductArea;
    Vector2 m_PointProductMinMax{24, 24};
    Ref<UIUEventMileagePointItem> m_PointItemTemplate;

protected:
    void OnLateUpdate() override;

private:
    using Items = UIDraggablePanel2::Items;
    void ScrollInitDelegate(const Items& items);
    void ScrollRemoveDelegate(const Items& items);
    void ScrollChangeIndexDelegate(const Items& items);

    void SetUpContent();

    bool mUpdateEnable = false;
    bool mContentSetUp = false;
    Shared<CS_UEventDetailData> mData;
    List<Shared<CS_UEventObject_Mileage>> mObjectList;
    Ref<PAGE_UEvent> mPage;
    bool mHasDailyObject = false;
    DateTime mNextRefreshTimeForDailyObject = DateTime::MaxValue();
    List<Ref<UIUEventMileagePointItem>> mPointItemList;
    bool mIsShow = false;
    float mSeconds = 0;
};

}  // namespace zqd
