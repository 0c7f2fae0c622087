#pragma once

#include "base/shared.h"
#include "engine/scene/component.h"
#include "net/packets/fwd.h"
#include "net/packets/reward_enums.h"
#include "net/packets/shop_enums.h"
#include "ui/widgets/ui_reward_list_item.h"

namespace zqd {

class GameTweenContainer;
class LocalizeText;
class PAGE_Shop;
class UIPageGachaShopGoodsContent;
class QJUI_ImageLoader;
class UIIcon;
class UILabel;
class UIProgressBar;
class UISprite;
class UISpriteMulti;
class UITweener;
class UIWidget;

// One product of the shop page: an item of a server shop, gacha goods or a row of the gold prices. It shows the
// name, picture, price with its discount, the sale band, how many may still be bought and the sold-out stamp, and
// starts the purchase.
class UIPageShopProductContent : public UIRewardListItem {
    ZQD_COMPONENT(UIPageShopProductContent, UIRewardListItem);

public:
    using GachaPurchaseHandler = Delegate<void(Shared<CS_GachaShopGoods>)>;

    using UIRewardListItem::Init;
    void Init(const Ref<PAGE_Shop>& page);
    void UnInit() override;
    void SetupProduct(const Shared<CS_ItemShopProduct>& product);
    void SetupGachaProduct(const Shared<CS_GachaShopGoods>& goods, GachaPurchaseHandler handler);
    void SetupPointProduct(ePOINT_TYPE point_type, const Shared<CS_PointChargePriceData>& price_row);
    void CheckSoldout(eItemShopPurchaseResult result, const Shared<CS_ItemShopBuyData>& buy_data, bool animate);
    void OnClick();
    void OnShowDetailClicked();

    const Shared<CS_ItemShopProduct>& Product() const { return mProduct; }

    Ref<UILabel> m_ProductTitle;
    Ref<UIIcon> m_PriceIcon;
    Ref<UILabel> m_Price;
    Ref<UIWidget> m_SoldOut;
    Ref<UIWidget> m_SoldOutCircle;
    Ref<UIPageGachaShopGoodsContent> m_GachaProductContent;
    Ref<UIWidget> m_ItemBG;
    Ref<QJUI_ImageLoader> m_ItemImage;
    Ref<UIWidget> m_GachaBG;
    Ref<UIWidget> m_ShowDetailBtn;
    Ref<UIWidget> m_ProgressRoot;
    Ref<UIProgressBar> m_Progress;
    Ref<UISpriteMulti> m_ProgressForeground;
    Ref<UISpriteMulti> m_ProgressIcon;
    Ref<UILabel> m_ProgressText;
    Ref<UITweener> m_ProgressIconTween;
    Ref<UIWidget> m_EventBand;
    Ref<UILabel> m_EventBandTextFull;
    Ref<UIWidget> m_EventBandSaleIcon;
    Ref<UILabel> m_EventBandSalesText;

private:
    void SetPriceText(int price, ePOINT_TYPE point_type, const SharedList<Shared<CS_ShopAddedData>>& added_list);
    void ShowItemImage(const std::string& image_id);
    void OnGoldPurchaseConfirmed(int button);
    void G2C_GoldChargeByGemAckHandler(const G2C_GoldChargeByGemAck& packet);

    Ref<PAGE_Shop> mPAGE_Shop;
    Shared<CS_ItemShopProduct> mProduct;
    Shared<CS_GachaShopGoods> mGachaProduct;
    Shared<CS_PointChargePriceData> mPointPriceProduct;
    ePOINT_TYPE mPointProductTarget = ePOINT_TYPE::None;
};

// A seller of the shop page's strip: the face, the name, the marks of the selected seller and of a newly opened shop,
// or a closed placeholder.
class UIPageShopSeller : public Component {
    ZQD_COMPONENT(UIPageShopSeller, Component);

public:
    void Init(const Ref<PAGE_Shop>& page);
    void UnInit();
    void Setup(const Shared<CS_ItemShop>& shop, bool selected);
    void SetNew(bool is_new);
    void OnClick();

    const Shared<CS_ItemShop>& CSItemShop() const { return mCSItemShop; }

    Ref<QJUI_ImageLoader> m_FaceImageLoader;
    Ref<UIWidget> m_Frame;
    Ref<UIWidget> m_FaceDefault;
    Ref<UIWidget> m_Close;
    Ref<LocalizeText> m_SellerName;
    Ref<UIWidget> m_NewIcon;
    Ref<GameTweenContainer> m_NewIconAnim;
    List<Ref<UIWidget>> m_SelectIcons;

private:
    Shared<CS_ItemShop> mCSItemShop;
    Ref<PAGE_Shop> mPAGE_Shop;
};

}  // namespace zqd
