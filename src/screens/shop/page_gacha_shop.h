#pragma once

#include "base/date_time.h"
#include "net/packets/fwd.h"
#include "player/record_lists.h"
#include "ui/framework/page_base.h"
#include "ui/widgets/ui_draggable_panel2.h"

namespace zqd {

class UIPageGachaShopDot;
class UIPageGachaShopMileagePoint;
class UIWidget;

// The gacha: a carousel of banners that moves on by itself, the goods that can be drawn, and the mileage that draws
// earn. A draw runs from a goods row through the confirmation to the result reveal that the server's reply asks for,
// and a reveal may ask for the next draw of the same gacha at the server's price.
class PAGE_GachaShop : public PageBase {
    ZQD_COMPONENT(PAGE_GachaShop, PageBase);

public:
    static constexpr char BANNER_PATH[] = "gachabanner";
    static constexpr int DIALOGUE_GACHA_TYPE = 9001;

    Routine PostInit() override;
    void UnInit() override;
    void Refresh() override;
    void Begin() override;

    void OnDotClicked(int index);
    void BannerSwipeChangeIndex(int index, bool begin, bool finished);
    void OnPressBanner(bool pressed);
    void OnGachaPurchaseHandler(const Shared<CS_GachaShopGoods>& goods);
    bool GachaPurchase(int gacha_type, int continue_count, int continue_price);
    // For the gacha tutorial: the row of the first goods of that type, if it is live.
    Ref<SceneObject> GetDialogueBtn(int gacha_type, bool focus);
    void OnPurchaseMileageProductClicked();
    void OnHelpTooTipClicked();
    void RefreshMileagePoint();

    bool IsButtonLock() const { return mIsButtonLock; }
    void SetIsButtonLock(bool lock) { mIsButtonLock = lock; }
    const List<Shared<CS_GachaShopBanner>>& BannerList() const { return mBannerList; }
    const List<Ref<UIPageGachaShopDot>>& DotsList() const { return mDotsList; }
    const List<Ref<UIPageGachaShopMileagePoint>>& MileagePointList() const { return mMileagePointList; }

    int BANNER_NEXT_TIME_SECOND = 10;

    Ref<UIDraggablePanel2> m_BannerScrollView;
    Ref<UIDraggablePanel2> m_GoodsScrollView;
    Ref<UIWidget> m_DotGrid;
    Ref<UIPageGachaShopDot> m_DotTemplate;
    Ref<UIWidget> m_MileagNoneWidget;
    Ref<UIPageGachaShopMileagePoint> m_MileagePoint_One;
    List<Ref<UIPageGachaShopMileagePoint>> m_MileagePoint_Two;
    Ref<UIWidget> m_PurchaseMileageProductButton;
    Ref<UIWidget> m_HelpTooTipButton;

private:
    using Items = UIDraggablePanel2::Items;

    void OnLateUpdate() override;
    void G2C_GachaShopInfoGetAckHandler(const G2C_GachaShopInfoGetAck& packet);
    void G2C_GachaShopAckHandler(const G2C_GachaShopAck& packet);
    void OpenResult(const G2C_GachaShopAck& packet);
    void MakeDots();
    void SetupMileage();
    void InitBanner(const Items& items);
    void UnInitBanner(const Items& items);
    void ChangeBanner(const Items& items);
    void InitGoods(const Items& items);
    void UnInitGoods(const Items& items);
    void ChangeGoods(const Items& items);

    List<Ref<UIPageGachaShopDot>> mDotsList;
    List<Shared<CS_GachaShopBanner>> mBannerList;
    List<Ref<UIPageGachaShopMileagePoint>> mMileagePointList;
    DateTime mLastBannerMoveTime = DateTime::MinValue();
    bool mIsButtonLock = false;
    bool mIsBannerReleased = true;
};

}  // namespace zqd
