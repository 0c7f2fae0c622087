#pragma once

#include "base/list.h"
#include "net/packets/fwd.h"
#include "player/record_lists.h"
#include "ui/framework/popup_base.h"
#include "ui/requests/shop.h"
#include "ui/widgets/ui_tabs.h"

namespace zqd {

class DP2ListItemBase;
class POPUP_PurchaseMileageProduct;
class UIDraggablePanel2;
class UIIcon;
class UILabel;
class UIRewardListItem;
class UISprite;

// One product of the mileage shop: its reward and its price in the mileage's points.
class UIPopupPurchaseMileageProductContent : public Component {
    ZQD_COMPONENT(UIPopupPurchaseMileageProductContent, Component);

public:
    void Init(const Ref<POPUP_PurchaseMileageProduct>& popup);
    void UnInit();
    void Setup(int mileage_idn, const Shared<CS_MileagePointProductData>& product);
    void OnPurchaseClicked();

    Ref<UIRewardListItem> m_RewardItem;
    Ref<UIIcon> m_PriceIcon;
    Ref<UILabel> m_Price;

private:
    int mMileageIDN = 0;
    Shared<CS_MileagePointProductData> mMileageProduct;
    Ref<POPUP_PurchaseMileageProduct> mPOPUP_PurchaseMileageProduct;
};

// The tab of one mileage kind: its icon and the points held.
class UIPopupPurchaseMileageProductTabButton : public UITabButton {
    ZQD_COMPONENT(UIPopupPurchaseMileageProductTabButton, UITabButton);

public:
    void Setup(int mileage_idn);
    void Refresh();
    void Selected(bool select, bool force) override;

    int MileageIDN = 0;
    Ref<UIIcon> m_Icon;
    Ref<UISprite> m_TargetDepthChange;
    int m_OnDepth = 0;
    int m_OffDpeth = 0;
};

// The mileage shop: a tab for each mileage kind, what that kind's points buy, and a description that turns every
// three seconds.
class POPUP_PurchaseMileageProduct : public PopupOf<PopupPurchaseMileageProductProperty> {
    ZQD_COMPONENT(POPUP_PurchaseMileageProduct, PopupBase);

public:
    // Nothing opens for an empty list.
    static void OpenPopup(const Records<CS_MileagePointShopData>& shops, delegatePopupCallback callback);

    void Init(int addedPanelDepth, const Shared<PopupProperty>& property) override;
    void UnInit() override;
    void Begin() override;

    void Refresh();
    void TabButtonClickedCallback(Ref<UITabButton> button, bool is_begin);
    void PurchaseProduct(const Shared<CS_MileagePointProductData>& product);

    Ref<UIPopupPurchaseMileageProductTabButton> m_TabButtonTamplate;
    Ref<UITabManager> m_TabManager;
    Ref<UIWidget> m_TabGrid;
    Ref<UIDraggablePanel2> m_ProductScrollView;
    Ref<UILabel> m_Description;

private:
    using Items = List<Shared<DP2ListItemBase>>;
    void OnInitProductCallback(const Items& items);
    void OnUnInitProductCallback(const Items& items);
    void OnChangeProductCallback(const Items& items);
    void OnLateUpdate() override;
    void G2C_MileageProductPurchaseAckHandler(const G2C_MileageProductPurchaseAck& packet);

    Records<CS_MileagePointShopData> mMileageShopList;
    Shared<CS_MileagePointShopData> mCurrentShop;
    float tmpCheckSeconds = 0;
    bool mForceLateUpdate = false;
    int mCurrentDescriptionIDN = 1;
};

}  // namespace zqd
