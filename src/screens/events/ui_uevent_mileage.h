#pragma once

#include "base/date_time.h"
#include "base/vector.h"
#include "net/packets/fwd.h"
#include "screens/events/uevent_object_list.h"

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
class UIUEventMileage : public UEventObjectList {
    ZQD_COMPONENT(UIUEventMileage, UEventObjectList);

public:
    void UnInit() override;
    void Setup(const Shared<CS_UEventDetailData>& detail);
    void RefreshViewList();
    void RefreshPointList();
    // Where a marker stands along an area of that width.
    static float MarkerX(float width, Vector2 margins, int complete_point, int max_point);

    Ref<UIProgressBar> m_PointProgress;
    Ref<UILabel> m_PointProgressValueText;
    Ref<QJUI_ImageLoader> m_ImageLoader;
    Ref<UIWidget> m_PointProductArea;
    Vector2 m_PointProductMinMax{24, 24};
    Ref<UIUEventMileagePointItem> m_PointItemTemplate;

protected:
    void OnShownFrame() override;
    void OnContentBuilt() override;
    void ReleaseContent() override;

private:
    void ScrollInitDelegate(const Items& items) override;
    void ScrollRemoveDelegate(const Items& items) override;
    void ScrollChangeIndexDelegate(const Items& items) override;

    List<Shared<CS_UEventObject_Mileage>> mObjectList;
    bool mHasDailyObject = false;
    DateTime mNextRefreshTimeForDailyObject = DateTime::MaxValue();
    List<Ref<UIUEventMileagePointItem>> mPointItemList;
};

}  // namespace zqd
