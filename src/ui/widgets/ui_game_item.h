#pragma once

#include "base/date_time.h"
#include "base/shared.h"
#include "ui/widgets/ui_base.h"

namespace zqd {

class ClickArea;
class GameItemInfo;
class UIIcon;
class UILabel;
class UISprite;
class UIWidget;

// A game item with its count. One that expires shows a clock, and in its last day a gauge of the time left.
class UI_GameItem : public UIBase {
    ZQD_COMPONENT(UI_GameItem, UIBase);

public:
    void ClickEnable(bool enable, Delegate<void(Ref<UIBase>)> clicked) override;
    void SetShow(bool show) override;

    void Setup(int item_idn, int count);
    // Without a row it empties itself.
    void Setup(const Shared<GameItemInfo>& info, int count);
    void SetuEmpty();
    void UpdateTimeGauge();
    void UpdateCount(int count);
    void CountRandom();
    void CountHide();

    int GameItemIDN() const { return mGameItemIDN; }

    Ref<UIWidget> m_RootWidget;
    Ref<UIIcon> m_Item;
    Ref<ClickArea> m_Collider;
    Ref<UILabel> m_Count;
    Ref<UISprite> m_TimeIcon;
    Ref<UISprite> m_TimeGauge;
    Ref<UIWidget> m_IMGGroup;

private:
    void OnClick();
    void Tooltip_Draw(bool show);
    void OnLateUpdate() override;

    Delegate<void(Ref<UIBase>)> mOnClickedCallback;
    int mGameItemIDN = 0;
    DateTime mDeleteTime = DateTime::MaxValue();
    float tmpCheckSeconds = 0;
};

}  // namespace zqd
