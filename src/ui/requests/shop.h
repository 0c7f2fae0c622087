/*
 * Describes the popups of a purchase from offer to result. Confirmation requests carry the product
 * and its price, and result requests carry the drawn products together with the reward data that
 * the server applied. The three summoning results share most fields but are separate types, since
 * each names its own popup and adds different details. Package and store requests pick what to
 * show by id, by record or by point type.
 */
#pragma once

#include "net/packets/fwd.h"
#include "net/packets/reward_enums.h"
#include "net/packets/shop_enums.h"
#include "ui/requests/popup_property.h"

// The popup requests of summoning, shops and packages.

namespace zqd {

struct GachaPurchaseProperty : PopupProperty {
    // Opens POPUP_GachaShopPurchase; the struct's own name leaves out the shop.
    GachaPurchaseProperty() : PopupProperty("POPUP_GachaShopPurchase") {}

    std::string m_Title;
    std::string m_IconImage;
    ePOINT_TYPE m_PricePointType{};
    int m_Price = 0;
    std::string m_PricePrefix;
    eREWARD_TYPE m_IsRewardType{};
    // The goods being bought. Title, icon and price are separate fields that aren't derived from
    // it, so the opener fills them to match.
    Shared<CS_GachaShopGoods> m_GachaGood;
};

struct GachaShopCardResultNewProperty : PopupProperty {
    GachaShopCardResultNewProperty() : PopupProperty("POPUP_GachaShopCardResultNew") {}

    List<Shared<CS_GachaProductReward>> m_GachaProductList;
    Shared<CS_RewardApplyData> m_RewardApplyData;
    List<Shared<CS_RewardData>> m_BonusShowList;
    // Starts at 0, so a result opened without a discount doesn't claim one.
    float m_ContinueDiscount = 0;
    // Only this result request has a point type of its own; GachaShopCardResultProperty carries
    // the goods instead.
    ePOINT_TYPE m_PointType{};
    // The reply's flags, so that a continue the server has disabled is not offered.
    eGachaShopFlag m_GachaFlags{};
};

struct GachaShopCardResultProperty : PopupProperty {
    GachaShopCardResultProperty() : PopupProperty("POPUP_GachaShopCardResult") {}

    // Absent from the other two result requests, so code moved between them can't rely on it.
    Shared<CS_GachaShopGoods> m_GachaGoods;
    List<Shared<CS_GachaProductReward>> m_GachaProductList;
    Shared<CS_RewardApplyData> m_RewardApplyData;
    List<Shared<CS_RewardData>> m_BonusShowList;
    float m_ContinueDiscount = 0;
    // Starts false, so a popup that shows just the rewards must be asked for.
    bool m_RewardOnly = false;
    eGachaShopFlag m_GachaFlags{};
};

struct GachaShopItemResultProperty : PopupProperty {
    GachaShopItemResultProperty() : PopupProperty("POPUP_GachaShopItemResult") {}

    List<Shared<CS_GachaProductReward>> m_GachaProductList;
    Shared<CS_RewardApplyData> m_RewardApplyData;
    List<Shared<CS_RewardData>> m_BonusShowList;
    float m_ContinueDiscount = 0;
    eGachaShopFlag m_GachaFlags{};
};

struct PopupGachaProductProperty : PopupProperty {
    // The request opens POPUP_GachaProductDetail, a name that can't be derived from the struct's.
    PopupGachaProductProperty() : PopupProperty("POPUP_GachaProductDetail") {}

    std::string m_Title;
    std::string m_Description;
    Shared<CS_GachaProductDetailData> m_GachaProductDetailData;
};

struct PopupGachaRewardListProperty : PopupProperty {
    PopupGachaRewardListProperty() : PopupProperty("POPUP_GachaRewardList") {}

    eREWARD_TYPE m_RewardType{};
    int m_RewardValue = 0;
    std::string m_Title;
};

struct PopupGemConfirmProperty : PopupProperty {
    PopupGemConfirmProperty() : PopupProperty("POPUP_GemConfirm") {}

    Shared<CS_GemStoreIAPData> m_Product;
    std::string m_Currency;
};

struct PopupGemStoreProperty : PopupProperty {
    PopupGemStoreProperty() : PopupProperty("POPUP_GemStore") {}

    ePOINT_TYPE m_TargetPoint{};
};

struct PopupIAPPackageProperty : PopupProperty {
    struct PackagePopupPairData {
        // None for a package that is opened directly.
        Shared<CS_IAPPackagePopupData> m_PopupData;
        // Paired with the popup data in one entry so that the two can't drift apart, as they could
        // in two parallel lists. Check m_PopupData before reading it, since an entry may have this
        // part alone.
        Shared<CS_IAPPackagePageInfoData> m_InfoData;
    };

    PopupIAPPackageProperty() : PopupProperty("POPUP_IAPPackage") {}

    // A list, so one request can bring several packages; a package opened directly is an entry
    // without popup data.
    List<Shared<PackagePopupPairData>> m_PackagePopupPairList;
};

struct PopupPackageProperty : PopupProperty {
    PopupPackageProperty() : PopupProperty("POPUP_Package") {}

    int m_PackageIDN = 0;
};

struct PopupPurchaseItemProperty : PopupProperty {
    PopupPurchaseItemProperty() : PopupProperty("POPUP_PurchaseItem") {}

    eITEM_SHOP_TYPE m_ShopType{};
    // A number with 0 as its unset value, next to a product handle that starts unset; fill both
    // for the same product.
    int m_TBLShopIDN = 0;
    Shared<CS_ItemShopProduct> m_Product;
};

struct PopupPurchaseMileageProductProperty : PopupProperty {
    PopupPurchaseMileageProductProperty() : PopupProperty("POPUP_PurchaseMileageProduct") {}

    List<Shared<CS_MileagePointShopData>> m_ShopList;
};

}  // namespace zqd
