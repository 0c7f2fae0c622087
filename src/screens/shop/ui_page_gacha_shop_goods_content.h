#pragma once

#include "base/date_time.h"
#include "base/delegate.h"
#include "base/shared.h"
#include "base/vector.h"
#include "engine/scene/component.h"
#include "net/packets/fwd.h"

namespace zqd {

class LocalizeText;
class QJUI_ImageLoader;
class UIIcon;
class UILabel;
class UIProgressBar;
class UISprite;
class UISpriteMulti;
class UITweener;
class UIWidget;

// One gacha product: its name and picture, the price or the free draw, the free draws left or the countdown to the
// next, a cool-time bar that holds the price back, and the way to its contents. The gacha page shows one in each row
// of its list, and the shop page one in each cell that sells gacha goods.
class UIPageGachaShopGoodsContent : public Component {
    ZQD_COMPONENT(UIPageGachaShopGoodsContent, Component);

public:
    using PurchaseHandler = Delegate<void(Shared<CS_GachaShopGoods>)>;

    void Init(PurchaseHandler handler);
    void Setup(const Shared<CS_GachaShopGoods>& goods) { Setup(goods, mGachaPurchaseHandler); }
    void Setup(const Shared<CS_GachaShopGoods>& goods, PurchaseHandler handler);
    void Refresh();
    void UnSet();
    void UnInit();

    void OnPurchaseClicked();
    void OnClick() { OnPurchaseClicked(); }
    void OnShowGachaListClicked();

    const Shared<CS_GachaShopGoods>& GachaGoods() const { return mGachaGoods; }
    bool IsFreeGachaTimer() const { return mIsFreeGachaTimer; }
    bool HasResetTime() const { return mHasResetTime; }

    Ref<UILabel> m_Title;
    Ref<QJUI_ImageLoader> m_GachaIcon;
    Ref<UIWidget> m_DescriptionBG;
    Ref<UILabel> m_Description;
    Ref<UILabel> m_InfoText;
    // The box's height for one text and for two.
    Vector2 m_DescriptionHeight{50, 82};
    Ref<UILabel> m_Price;
    Ref<UIIcon> m_PointIcon;
    Ref<UIWidget> m_PriceDisable;
    Ref<UIWidget> m_ShowDetailDisable;
    Ref<UIWidget> m_ProgressRoot;
    Ref<UIProgressBar> m_Progress;
    Ref<UISpriteMulti> m_ProgressForeground;
    Ref<UISpriteMulti> m_ProgressIcon;
    Ref<UILabel> m_ProgressText;
    Ref<UITweener> m_ProgressIconTween;

private:
    void OnLateUpdate() override;
    void UpdateDescription(const std::string& description, const std::string& info);
    void UpdateCooltime();
    void ClearCooltime();
    std::string LeftCountText() const;
    std::string LeftTimeText(DateTime now) const;
    void G2C_GachaProductDetailGetAckHandler(const G2C_GachaProductDetailGetAck& packet);

    Shared<CS_GachaShopGoods> mGachaGoods;
    PurchaseHandler mGachaPurchaseHandler;
    std::string mFreeTextColor;
    bool mIsFreeGachaTimer = false;
    DateTime mNextFreeGachaTime;
    bool mHasResetTime = false;
    DateTime mHasPrevResetTime = DateTime::MinValue();
    DateTime mHasNextResetTime = DateTime::MinValue();
    float tmpCheckSeconds = 0;
    DateTime mLastCheckTime = DateTime::Now();
};

}  // namespace zqd
