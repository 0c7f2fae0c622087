/*
 * Fills the entries of the shop page and starts what a touch on them asks for. A product entry
 * holds one of three sources at a time, a server shop product, gacha goods or a point price row;
 * each setup method stores its own and clears the other two, and the click handlers choose their
 * path by which one is set. Server products are bought through the page and gacha goods through
 * the nested gacha content, while gold is bought here: a confirm popup, a request, then the reply
 * that updates the player's data. Seller entries show a shop or a closed placeholder and report
 * the chosen shop to the page.
 */
#include "screens/shop/ui_page_shop_entries.h"

#include "base/format.h"
#include "battle/game_calculator.h"
#include "client/network.h"
#include "client/network_handler.h"
#include "engine/scene/describe.h"
#include "engine/toolkit/controls/ui_progress_bar.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_widget.h"
#include "engine/tween/ui_tweener.h"
#include "net/packets/common.h"
#include "net/packets/currency.h"
#include "net/packets/reward.h"
#include "net/packets/shop.h"
#include "player/player_data.h"
#include "player/player_shop_data.h"
#include "qjlib/engine/qjui_image_loader.h"
#include "screens/shop/page_shop.h"
#include "screens/shop/ui_page_gacha_shop_goods_content.h"
#include "shell/game_main.h"
#include "system/global_data.h"
#include "system/localize_text.h"
#include "system/url_data.h"
#include "ui/anim/game_tween_container.h"
#include "ui/anim/motion_tweens.h"
#include "ui/anim/sound_manager.h"
#include "ui/framework/popup_manager.h"
#include "ui/framework/popup_reward_item.h"
#include "ui/requests/card.h"
#include "ui/requests/shop.h"
#include "ui/ui_color.h"
#include "ui/widgets/ui_icon.h"
#include "ui/widgets/ui_sprite_multi.h"

namespace zqd {

ZQD_DESCRIBE(UIPageShopProductContent) {
    ZQD_FIELDS(m_ProductTitle, m_PriceIcon, m_Price, m_SoldOut, m_SoldOutCircle, m_GachaProductContent, m_ItemBG,
               m_ItemImage, m_GachaBG, m_ShowDetailBtn, m_ProgressRoot, m_Progress, m_ProgressForeground,
               m_ProgressIcon, m_ProgressText, m_ProgressIconTween, m_EventBand, m_EventBandTextFull,
               m_EventBandSaleIcon, m_EventBandSalesText);
    ZQD_HANDLERS(OnClick, OnShowDetailClicked);
}

ZQD_DESCRIBE(UIPageShopSeller) {
    ZQD_FIELDS(m_FaceImageLoader, m_Frame, m_FaceDefault, m_Close, m_SellerName, m_NewIcon, m_NewIconAnim,
               m_SelectIcons);
    ZQD_HANDLERS(OnClick);
}

namespace {

void Sound(eSoundPreload sound) {
    SoundManager::Instance().PlayOneShot(sound);
}

constexpr const char* kNewIconAnim = "NewIconAnim";

// Works through alpha alone, and passes over a widget that is not set.
template <class W>
void SetShown(const Ref<W>& widget, bool shown) {
    if (widget) widget->SetAlpha(shown ? 1.0f : 0.0f);
}

// Gives an empty string when there is no discount, so callers can put it before the price without
// a check. With several discount entries the last one wins.
std::string DiscountPrefix(const SharedList<Shared<CS_ShopAddedData>>& added_list) {
    std::string prefix;
    for (const auto& added : OrEmpty(added_list)) {
        if (added->add_type == eShopAddType::HasDiscount) {
            prefix = GlobalData::GetLocalizeText("PAGE_Shop_PriceDiscountPrefix", static_cast<int>(added->value));
        }
    }
    return prefix;
}

void ShowImage(const Ref<QJUI_ImageLoader>& loader, const std::string& image_id) {
    const URLData::Image image = URLData::GetUIImage(image_id);
    // The same picture is not loaded again when an entry is set up anew; a different one is unset
    // first, so the old picture does not stay up while the new one loads.
    if (loader->ImageTag() == image.tag) return;
    loader->UnSet();
    loader->Setup(image.tag, image.url, image.file_path);
}

}  // namespace

// A product

void UIPageShopProductContent::Init(const Ref<PAGE_Shop>& page) {
    mPAGE_Shop = page;
    m_GachaProductContent->Init({});
    m_ValueWithName = false;
    UIRewardListItem::Init(nullptr);
}

void UIPageShopProductContent::UnInit() {
    mPAGE_Shop = nullptr;
    mProduct = nullptr;
    mGachaProduct = nullptr;
    mPointPriceProduct = nullptr;
    m_ItemImage->UnSet();
    m_GachaProductContent->UnInit();
    UIRewardListItem::UnInit();
}

// A price of 0 means free: the text is centred without a currency icon, and the discount prefix is
// left out. Any other price is set to the right beside its icon, with the prefix in front.
void UIPageShopProductContent::SetPriceText(int price, ePOINT_TYPE point_type,
                                            const SharedList<Shared<CS_ShopAddedData>>& added_list) {
    const std::string prefix = DiscountPrefix(added_list);
    if (price != 0) {
        m_PriceIcon->SetupPointIcon(point_type);
        SetShown(m_PriceIcon, true);
        m_Price->SetAlignment(UILabel::Alignment::Right);
        m_Price->SetText(prefix + ToText(price, "N0"));
    } else {
        m_Price->SetAlignment(UILabel::Alignment::Center);
        m_Price->SetText(GlobalData::GetLocalizeText("PAGE_Shop_FreePurchase"));
        SetShown(m_PriceIcon, false);
    }
}

void UIPageShopProductContent::ShowItemImage(const std::string& image_id) {
    ShowImage(m_ItemImage, image_id);
}

// A product that wraps gacha goods is drawn by the nested gacha content but still stored as
// mProduct, so a click on it goes to the page. That is why the nested content gets an empty
// purchase handler here, unlike in SetupGachaProduct.
void UIPageShopProductContent::SetupProduct(const Shared<CS_ItemShopProduct>& product) {
    mProduct = product;
    mGachaProduct = nullptr;
    mPointPriceProduct = nullptr;
    if (product->gachashop_good) {
        SetShown(m_ItemBG, false);
        m_ItemImage->UnSet();
        SetShown(m_GachaBG, true);
        m_GachaProductContent->Setup(product->gachashop_good, {});
    } else {
        m_GachaProductContent->UnSet();
        SetShown(m_ItemBG, true);
        SetShown(m_GachaBG, false);
        // The base entry is filled first, because the lines below then replace parts of what it
        // shows: the icon gives way to a product picture, and the value text may be cleared.
        UIRewardListItem::Setup(product->product_type, product->product_value, product->count);
        if (product->icon_image_id.empty()) {
            m_ItemImage->UnSet();
        } else {
            ShowItemImage("goods_" + product->icon_image_id);
            SetShown(m_RewardIcon, false);
        }
        // Only whole cards turn this on, which matches OnShowDetailClicked: there a plain product
        // of any other type does nothing.
        bool detail = false;
        switch (product->product_type) {
            case eREWARD_TYPE::CardIDN:
                detail = true;
                m_ProductTitle->SetText(
                    GlobalData::GetRewardNameText(eREWARD_TYPE::CardIDN, true, product->product_value));
                break;
            case eREWARD_TYPE::CardPieceIDN:
                // A card piece is titled with the name of its card, so product_value is looked up
                // as a card here.
                m_ProductTitle->SetText(
                    GlobalData::GetRewardNameText(eREWARD_TYPE::CardIDN, true, product->product_value));
                break;
            default:
                // For rewards that are points, the title already carries the amount, for instance
                // a count of 500, so the separate value text is emptied rather than showing it
                // twice.
                if (GameCalculator::Reward2Point(product->product_type) != ePOINT_TYPE::None) {
                    m_ProductTitle->SetText(GlobalData::GetRewardText(product->product_type, 0, product->count));
                    m_RewardValue->SetText("");
                } else {
                    m_ProductTitle->SetText(
                        GlobalData::GetRewardNameText(product->product_type, true, product->product_value));
                }
                break;
        }
        SetShown(m_ShowDetailBtn, detail);
        SetPriceText(product->price, product->price_point_type, product->shop_added_data_list);
    }
    // The band is hidden first and comes back only for a HasSale entry, so a recycled entry does
    // not keep the band of an earlier product. If there are several such entries, the text of the
    // last one stays.
    SetShown(m_EventBand, false);
    for (const auto& added : OrEmpty(product->shop_added_data_list)) {
        if (added->add_type != eShopAddType::HasSale) continue;
        SetShown(m_EventBand, true);
        SetShown(m_EventBandTextFull, false);
        SetShown(m_EventBandSaleIcon, true);
        m_EventBandSalesText->SetText(GlobalData::GetLocalizeText("PAGE_Shop_EventBandSaleValue", added->value));
    }
    // A recycled entry must not keep the limit of the product it showed before.
    SetShown(m_ProgressRoot, false);
    // Success is passed because no purchase has been made: here only the buy data and the
    // product's own flag can mark it sold out. The stamp appears at once, as the animation is for
    // a sale that happens while the entry is on view.
    CheckSoldout(eItemShopPurchaseResult::Success, product->buy_data, false);
}

// The handler goes straight to the nested gacha content, which OnClick later calls to start the
// purchase; the page is not asked in this case.
void UIPageShopProductContent::SetupGachaProduct(const Shared<CS_GachaShopGoods>& goods, GachaPurchaseHandler handler) {
    mGachaProduct = goods;
    mProduct = nullptr;
    mPointPriceProduct = nullptr;
    SetShown(m_ItemBG, false);
    m_ItemImage->UnSet();
    SetShown(m_GachaBG, true);
    m_GachaProductContent->Setup(goods, std::move(handler));
    SetShown(m_SoldOut, false);
    SetShown(m_EventBand, false);
}

// Shows one price row as a product whose amount is charge_count_per. The target point type is kept
// beside the row because OnClick sells only gold this way.
void UIPageShopProductContent::SetupPointProduct(ePOINT_TYPE point_type,
                                                 const Shared<CS_PointChargePriceData>& price_row) {
    mPointPriceProduct = price_row;
    mPointProductTarget = point_type;
    mProduct = nullptr;
    mGachaProduct = nullptr;
    m_GachaProductContent->UnSet();
    SetShown(m_ItemBG, true);
    SetShown(m_GachaBG, false);
    SetShown(m_SoldOut, false);
    SetShown(m_EventBand, false);
    SetShown(m_ShowDetailBtn, false);
    SetShown(m_ProgressRoot, false);
    const eREWARD_TYPE reward = GameCalculator::Point2Reward(point_type);
    m_ProductTitle->SetText(GlobalData::GetRewardText(reward, 0, price_row->charge_count_per));
    UIRewardListItem::Setup(reward, 0, price_row->charge_count_per);
    // Gold swaps the base icon and value for a picture chosen by the row's icon_id; other point
    // types keep what the base entry shows.
    if (point_type == ePOINT_TYPE::Gold) {
        SetShown(m_RewardIcon, false);
        m_RewardValue->SetText("");
        ShowItemImage("goods_gold_" + (price_row->addition_data ? price_row->addition_data->icon_id : std::string()));
    }
    SetPriceText(price_row->price, price_row->point_type, price_row->shop_added_data_list);
}

// Updates the purchase limit and the sold-out stamp, both at setup and after a purchase. Without
// buy_data the limit display is left as it is, and only the result or the product's flag can mark
// the entry sold out.
void UIPageShopProductContent::CheckSoldout(eItemShopPurchaseResult result, const Shared<CS_ItemShopBuyData>& buy_data,
                                            bool animate) {
    bool sold_out = false;
    if (buy_data) {
        // The product is shared, so whoever else holds it sees the new counts as well.
        if (mProduct) mProduct->buy_data = buy_data;
        SetShown(m_ProgressRoot, true);
        // The bar shows the part already bought while the text shows what is left. With buy_max 5
        // and buy_count 2 the bar stands at 0.4 and the text reads "3 / 5"; at 5 bought they are
        // 1.0 and "0 / 5", and the entry is sold out. The check on buy_max avoids a division by
        // zero.
        m_Progress->SetValue(buy_data->buy_max > 0
                                 ? static_cast<float>(buy_data->buy_count) / static_cast<float>(buy_data->buy_max)
                                 : 0.0f);
        m_ProgressForeground->SetActiveIndex(1);
        m_ProgressIcon->SetActiveIndex(1);
        m_ProgressText->SetText(Format("{0} / {1}", buy_data->buy_max - buy_data->buy_count, buy_data->buy_max));
        // Rewinding before disabling leaves the icon still in its starting pose instead of halfway
        // through a swing.
        m_ProgressIconTween->ResetToBeginning();
        m_ProgressIconTween->SetEnabled(false);
        sold_out = buy_data->buy_count == buy_data->buy_max;
    }
    if (!sold_out) {
        // The server's answer or the product's flag can still mark it sold out when the counts do
        // not, or when there are none.
        sold_out = result == eItemShopPurchaseResult::ProductAlreadySoldout || (mProduct && mProduct->is_sold_out);
    }
    if (!sold_out) {
        SetShown(m_SoldOut, false);
        return;
    }
    SetShown(m_SoldOut, true);
    if (!animate) {
        SetShown(m_SoldOutCircle, true);
        return;
    }
    const auto container = m_SoldOutCircle->Object().GetComponent<GameTweenContainer>();
    if (container && container->GetAnim("SoldOut")) {
        // Hidden before the animation starts, so that the finished stamp is not seen ahead of it.
        SetShown(m_SoldOutCircle, false);
        container->Play("SoldOut");
    }
}

// The order of the checks matters little as long as the setup methods keep a single source set. An
// entry with none set, such as one after UnInit, ignores the click.
void UIPageShopProductContent::OnClick() {
    if (mProduct) {
        Sound(eSoundPreload::UI_Button_A);
        if (mPAGE_Shop) mPAGE_Shop->OnProductClicked(this);
        return;
    }
    if (mGachaProduct) {
        m_GachaProductContent->OnPurchaseClicked();
        return;
    }
    if (!mPointPriceProduct || mPointProductTarget != ePOINT_TYPE::Gold) return;
    // As in the gold tree's popup: no purchase from the gems shown while one waits for its reply.
    if (NetworkHandler::Instance().IsAwaited_G2C<G2C_GoldChargeByGemAck>()) return;
    const auto request = MakeShared<GachaPurchaseProperty>();
    request->m_IsRewardType = eREWARD_TYPE::Gold;
    request->m_Title = GlobalData::GetRewardText(eREWARD_TYPE::Gold, 0, mPointPriceProduct->charge_count_per);
    request->m_IconImage =
        "goods_gold_" +
        (mPointPriceProduct->addition_data ? mPointPriceProduct->addition_data->icon_id : std::string());
    request->m_PricePointType = mPointPriceProduct->point_type;
    request->m_Price = mPointPriceProduct->price;
    request->m_PricePrefix = DiscountPrefix(mPointPriceProduct->shop_added_data_list);
    // Nothing is sent yet: the request goes out only from this callback, once the player has
    // agreed.
    request->m_Callback = Bind(this, &UIPageShopProductContent::OnGoldPurchaseConfirmed);
    PopupManager::Instance().OpenPopup(request);
}

void UIPageShopProductContent::OnGoldPurchaseConfirmed(int button) {
    // The row is checked again because UnInit or another setup may have cleared it while the popup
    // was open.
    if (button != kYes || !mPointPriceProduct) return;
    C2G_GoldChargeByGem request;
    request.price_type = mPointPriceProduct->point_type;
    request.multiply = 1;
    // The request names the row by currency and index and carries no amount; the gold gained comes
    // back in the reply. A row without addition_data is sent as index 0.
    request.price_idx = mPointPriceProduct->addition_data ? mPointPriceProduct->addition_data->price_index : 0;
    Network::Instance().Ask(request, Bind(this, &UIPageShopProductContent::G2C_GoldChargeByGemAckHandler));
}

void UIPageShopProductContent::G2C_GoldChargeByGemAckHandler(const G2C_GoldChargeByGemAck& packet) {
    Sound(eSoundPreload::UI_GoldGet);
    PlayerData::Instance().ApplyReward(packet.apply_reward_data);
    // update_gold goes into the player's data after the reward is applied, while get_gold, the
    // amount gained, is used only for the popup.
    PlayerData::Instance().UpdatePoint(ePOINT_TYPE::Gold, packet.update_gold);
    POPUP_RewardItem::OpenPopup(MakeShared<CS_RewardData>(eREWARD_TYPE::Gold, 0, packet.get_gold),
                                eREWARD_EFFECT_ID::UI_GetItem, {});
}

void UIPageShopProductContent::OnShowDetailClicked() {
    if (mProduct && !mProduct->gachashop_good) {
        if (mProduct->product_type != eREWARD_TYPE::CardIDN) return;
        Sound(eSoundPreload::UI_Button_B);
        const auto request = MakeShared<PopupCardBookDetailProperty>();
        request->m_CardIDN = mProduct->product_value;
        request->m_EnableRootButton = false;
        PopupManager::Instance().OpenPopup(request);
        return;
    }
    // Reached for gacha goods, whether wrapped in a server product or set directly; a point price
    // row has no details to open.
    if (mProduct || mGachaProduct) m_GachaProductContent->OnShowGachaListClicked();
}

// A seller

void UIPageShopSeller::Init(const Ref<PAGE_Shop>& page) {
    mPAGE_Shop = page;
}

void UIPageShopSeller::UnInit() {
    m_FaceImageLoader->UnSet();
    mCSItemShop = nullptr;
    mPAGE_Shop = nullptr;
}

void UIPageShopSeller::Setup(const Shared<CS_ItemShop>& shop, bool selected) {
    mCSItemShop = shop;
    bool is_new = false;
    if (shop->shop_type != eITEM_SHOP_TYPE::None) {
        const std::string type_name(EnumName(shop->shop_type));
        SetShown(m_Close, false);
        SetShown(m_FaceDefault, true);
        // A shop without its own picture or name falls back to one built from the name of its
        // type: "itemshop_" and the type name for the face, and a text key with the same ending
        // for the seller's name.
        ShowImage(m_FaceImageLoader, shop->seller_image.empty() ? "itemshop_" + type_name : shop->seller_image);
        for (const auto& icon : m_SelectIcons) SetShown(icon, selected);
        m_SellerName->SetText(shop->seller_name.empty() ? "PAGE_Shop_SellerName_" + type_name : shop->seller_name);
        m_SellerName->SetColor(UIColor::GetPresetColor(selected ? UIColor::eCOLOR_PRE_SET::BeigeGraWeak
                                                                : UIColor::eCOLOR_PRE_SET::BeigeStrong));
        is_new = PlayerShopData::Instance().IsNewShop(shop->shop_type, shop->tbl_shop_idn);
    } else {
        SetShown(m_Close, true);
        SetShown(m_FaceDefault, false);
        for (const auto& icon : m_SelectIcons) SetShown(icon, false);
        m_SellerName->SetTextWeb("???");
        m_SellerName->SetColor(UIColor::GetPresetColor(UIColor::eCOLOR_PRE_SET::BeigeStrong));
    }
    // Called for closed seats too, so that a recycled entry loses its mark and the animation
    // stops.
    SetNew(is_new);
    TweenTilt::Instance(&m_Frame->Object());
}

void UIPageShopSeller::SetNew(bool is_new) {
    SetShown(m_NewIcon, is_new);
    if (is_new) {
        m_NewIconAnim->Play(kNewIconAnim);
    } else {
        m_NewIconAnim->StopAll();
    }
}

// The touch sounds even on a closed seat, but only an open shop is passed to the page.
void UIPageShopSeller::OnClick() {
    Sound(eSoundPreload::UI_Button_A);
    if (mCSItemShop && mCSItemShop->shop_type != eITEM_SHOP_TYPE::None && mPAGE_Shop) {
        mPAGE_Shop->OnClickedSeller(mCSItemShop);
    }
}

}  // namespace zqd
