#pragma once

#include <optional>

#include "base/shared.h"
#include "net/packets/fwd.h"
#include "net/packets/reward_enums.h"
#include "net/packets/shop_enums.h"
#include "player/record_lists.h"
#include "ui/framework/page_base.h"
#include "ui/widgets/ui_draggable_panel2.h"

namespace zqd {

class LocalizeText;
class UIPageGachaShopMileagePoint;
class UIPageShopProductContent;
class UITweener;
class UIWidget;

// The item shops. A strip of sellers shows the shops the player may visit, and the list beside it the goods of the
// one selected; the server owns the shops and their stock. Besides the server's shops the strip may hold the gacha
// goods and the gold prices. The selected shop counts down to its closing, after which the shops are asked for anew.
class PAGE_Shop : public PageBase {
    ZQD_COMPONENT(PAGE_Shop, PageBase);

public:
    Routine PostInit() override;
    ValueList ConvertShortcutParams(const std::string& text) override;
    void UnInit() override;
    void Begin() override;
    void Refresh() override;

    void OnClickedSeller(const Shared<CS_ItemShop>& shop);
    void OnProductClicked(const Ref<UIPageShopProductContent>& entry);
    void ShopRefreshClicked();
    void OnLeftSellerMove();
    void OnRightSellerMove();
    void OnPurchaseMileageProductClicked();
    void OnGachaMileageHelpTooTipClicked();
    void OnGachaPurchase(const Shared<CS_GachaShopGoods>& goods);
    // Draws again after a result, at the server's price.
    bool GachaPurchaseContinue(int gacha_type, int continue_count, int continue_price);
    // The gacha tutorial.
    void GachaDialogue_SetGacha();
    Ref<SceneObject> GachaDialogue_GetDialogueBtn(int gacha_type, bool focus);
    void OnDialogueTalkFinished(int talk_scene);

    const List<Ref<UIPageGachaShopMileagePoint>>& MileagePointList() const { return mMileagePointList; }
    const Shared<CS_ItemShop>& SelectedShop() const { return mCurrentSelectedShopData; }

    List<Ref<UIWidget>> m_LeftAndRightButton;
    List<Ref<UIWidget>> m_ProductArrows;
    List<Ref<UITweener>> m_ProductArrowTweens;
    Ref<UIDraggablePanel2> m_SellerScroll;
    Ref<UIDraggablePanel2> m_ProductScroll;
    Ref<UIWidget> m_WithRefreshRoot;
    Ref<UIWidget> m_RefreshButton;
    Ref<LocalizeText> m_WithRefreshSellerLeaveTime;
    Ref<UIWidget> m_WithoutRefreshRoot;
    // The hourglass before the countdown of a seller without a restock.
    Ref<UIWidget> m_WithoutRefreshClock;
    Ref<LocalizeText> m_WithoutRefreshLeaveTime;
    Ref<UIWidget> m_MileagNoneWidget;
    Ref<UIPageGachaShopMileagePoint> m_MileagePoint_One;
    List<Ref<UIPageGachaShopMileagePoint>> m_MileagePoint_Two;
    Ref<UIWidget> m_PurchaseMileageProductButton;
    Ref<UIWidget> m_MileageHelp;
    Ref<SceneObject> m_MileageHelpTooTipTransform;

private:
    using Items = UIDraggablePanel2::Items;

    void RefreshItemShop();
    void G2C_ItemShopOpenAckHandler(const G2C_ItemShopOpenAck& packet);
    void G2C_PointChargeConfigGetAckHandler(const G2C_PointChargeConfigGetAck& packet);
    void G2C_PointChargeConfigGetAckHandler2(const G2C_PointChargeConfigGetAck& packet);
    void G2C_ItemShopPurchaseAckHandler(const G2C_ItemShopPurchaseAck& packet);
    void G2C_ItemShopRefreshAckHandler(const G2C_ItemShopRefreshAck& packet);
    void G2C_GachaShopAckHandler(const G2C_GachaShopAck& packet);
    void OnBuyingPopupCloseHandler(int button, const ValueList& params);
    void OnPopupNeedRefreshHandler(int button);
    void ProductRefreshConfirm(int button);
    void OnEnoughCheckCallback(int button);
    void OnUnlockPopupCloseHandler(int button);

    void _DoMainRefresh();
    void CreateShopData();
    void UpdateGoldPriceList();
    void InitGachaMileage();
    void ShowGachaMileage(bool show);
    void RefreshMileagePoints();
    bool IsGoldConfigExpired() const;
    bool GachaPurchaseExecute(const Shared<CS_GachaShopGoods>& goods, int continue_count, int continue_price,
                              eITEM_SHOP_TYPE shop_type, int tbl_shop_idn, int product_idx);
    void ProductPurchaseFailed(eItemShopPurchaseResult result);
    void PlaySoldOut(eItemShopPurchaseResult result, eITEM_SHOP_TYPE shop_type, int tbl_shop_idn, int product_idx,
                     const Shared<CS_ItemShopBuyData>& buy_data);
    void UpdateCountdown();
    void UpdateProductArrows();
    void OnLateUpdate() override;

    void InitSeller(const Items& items);
    void ChangeSeller(const Items& items);
    void RemoveSeller(const Items& items);
    void InitProduct(const Items& items);
    void ChangeProduct(const Items& items);
    void RemoveProduct(const Items& items);

    List<Shared<CS_ItemShop>> mCS_ItemShop_List;
    Shared<CS_ItemShop> mCurrentSelectedShopData;
    Ref<LocalizeText> mCurrentLeaveTimeText;
    eITEM_SHOP_TYPE mSelectShopTypeInstant = eITEM_SHOP_TYPE::None;
    int mSelectShopIDNInstant = 0;
    bool mIsMileagePointInit = false;
    List<Ref<UIPageGachaShopMileagePoint>> mMileagePointList;
    List<Shared<CS_PointChargePriceData>> mGoldPriceDataList;
    float tmpCheckSeconds = 0;
    bool mCheckSecondsForceUpdate = false;
    std::optional<std::array<bool, 2>> tmpLastShouldMove;
    // The gacha draw that waits for its confirmation.
    struct PendingGacha {
        Shared<CS_GachaShopGoods> goods;
        int continue_count = 0;
        eITEM_SHOP_TYPE shop_type = eITEM_SHOP_TYPE::None;
        int tbl_shop_idn = 0;
        int product_idx = 0;
    };
    PendingGacha mPendingGacha;
    // The refresh that waits for the currency check.
    bool mRefreshConfirmed = false;
};

}  // namespace zqd
