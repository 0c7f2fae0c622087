/*
 * Asks the player to confirm a purchase in the shop and closes with kYes once the points suffice.
 * It serves two cases told apart by m_IsRewardType: None means a gacha draw, any other value a
 * direct purchase of a reward. Init picks texts and price display by that value. OnOkButtonClicked
 * then leads through an optional mileage warning, for draws only, to the point check and on to
 * OnEnoughCheckCallback. The purchase itself isn't sent from here; the opener's callback travels
 * in the request.
 */
#include "screens/shop/popup_gacha_shop_purchase.h"

#include "base/format.h"
#include "base/shared_list.h"
#include "engine/scene/describe.h"
#include "engine/templates/layout_box.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_widget.h"
#include "net/packets/shop.h"
#include "player/player_data.h"
#include "player/player_mileage_data.h"
#include "qjlib/engine/qjui_image_loader.h"
#include "system/global_data.h"
#include "system/localize_text.h"
#include "system/url_data.h"
#include "ui/anim/sound_manager.h"
#include "ui/framework/popup_manager.h"
#include "ui/framework/popup_message.h"
#include "ui/services/tutorial.h"
#include "ui/widgets/ui_icon.h"

namespace zqd {

ZQD_DESCRIBE(POPUP_GachaShopPurchase) {
    ZQD_FIELDS(m_GachaName, m_GachaIcon, m_GachaPointType, m_GachaPrice, m_PriceTable, m_Title, m_Question, m_OkLabel,
               m_Guide_OK);
    ZQD_HANDLERS(OnOkButtonClicked);
}

// goods must not be null, as its fields are read right away. The price comes separately and is not
// taken from goods, so the caller decides what is shown and checked; 0 makes the draw appear as
// free.
void POPUP_GachaShopPurchase::OpenPopup(const Shared<CS_GachaShopGoods>& goods, int price, std::string price_prefix,
                                        delegatePopupCallback callback) {
    const auto request = MakeShared<GachaPurchaseProperty>();
    request->m_Callback = std::move(callback);
    request->m_Title = goods->gacha_name;
    request->m_IconImage = goods->gacha_icon;
    request->m_PricePointType = goods->point_type;
    request->m_Price = price;
    request->m_PricePrefix = std::move(price_prefix);
    // None is the mark of a gacha draw, on which the texts, the tutorial event and the mileage
    // check all depend.
    request->m_IsRewardType = eREWARD_TYPE::None;
    request->m_GachaGood = goods;
    PopupManager::Instance().OpenPopup(request);
}

// Opens the same popup for a reward bought directly. No goods are attached, so code that reads
// m_GachaGood has to allow for null. Passing None as reward_type would turn the popup into the
// draw variant.
void POPUP_GachaShopPurchase::OpenPopupReward(eREWARD_TYPE reward_type, std::string title, std::string icon_id,
                                              ePOINT_TYPE point_type, int price, std::string price_prefix,
                                              delegatePopupCallback callback) {
    const auto request = MakeShared<GachaPurchaseProperty>();
    request->m_Callback = std::move(callback);
    request->m_Title = std::move(title);
    request->m_IconImage = std::move(icon_id);
    request->m_PricePointType = point_type;
    request->m_Price = price;
    request->m_PricePrefix = std::move(price_prefix);
    request->m_IsRewardType = reward_type;
    PopupManager::Instance().OpenPopup(request);
}

void POPUP_GachaShopPurchase::Init(int addedPanelDepth, const Shared<PopupProperty>& property) {
    PopupBase::Init(addedPanelDepth, property);
    const bool buys = mProp->m_IsRewardType != eREWARD_TYPE::None;
    m_Title->SetText(buys ? "POPUP_GachaShopPurchase_TitleBuy" : "POPUP_GachaShopPurchase_Title");
    m_Question->SetText(
        GlobalData::GetLocalizeText(buys ? "POPUP_GachaShopPurchase_QuestionBuy" : "POPUP_GachaShopPurchase_Question"));
    m_OkLabel->SetText(
        GlobalData::GetLocalizeText(buys ? "POPUP_GachaShopPurchase_OKBuy" : "POPUP_GachaShopPurchase_OK"));
    m_GachaName->SetText(mProp->m_Title);
    m_GachaIcon->SetMakePixelPerfect(true);
    const URLData::Image image = URLData::GetUIImage(mProp->m_IconImage);
    // The image is set up again only when its tag differs from the one the icon already carries.
    if (m_GachaIcon->ImageTag() != image.tag) m_GachaIcon->Setup(image.tag, image.url, image.file_path);
    // A positive price shows the point icon and the amount with its prefix. For a draw at 0 the
    // icon is hidden and a text for free draws takes its place, with separate wording for goods
    // flagged IsGachaMix.
    if (mProp->m_Price > 0) {
        m_GachaPointType->Object().SetActive(true);
        m_GachaPointType->SetupPointIcon(mProp->m_PricePointType);
        m_GachaPrice->SetText(mProp->m_PricePrefix + ToText(mProp->m_Price, "N0"));
    } else if (mProp->m_IsRewardType == eREWARD_TYPE::None) {
        m_GachaPointType->Object().SetActive(false);
        const bool mix = mProp->m_GachaGood && mProp->m_GachaGood->HasFlag(eGachaShopGoodsFlag::IsGachaMix);
        m_GachaPrice->SetText(GlobalData::GetLocalizeText(mix ? "POPUP_GachaShopPurchase_FreeGachaMix"
                                                              : "POPUP_GachaShopPurchase_FreeGacha"));
    }
    // Comes last, after the texts and the icon's visibility are settled, so that the layout is
    // worked out from the final contents.
    LayoutBox::Flush();
}

void POPUP_GachaShopPurchase::Begin() {
    PopupBase::Begin();
    // The tutorial hears only about draws; a direct reward purchase raises no event.
    if (mProp->m_IsRewardType == eREWARD_TYPE::None) {
        Tutorial::Current().CustomEvent("POPUP_GachaShopPurchase_Begin", this);
    }
}

void POPUP_GachaShopPurchase::OnOkButtonClicked() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_B);
    if (mProp->m_IsRewardType != eREWARD_TYPE::None) {
        // Enough points are reported through the callback, which closes the popup. A false return
        // is passed on as kNo, which leads to the purchase of points instead.
        if (!PlayerData::Instance().CheckEnoughPoint(mProp->m_PricePointType, mProp->m_Price,
                                                     Bind(this, &POPUP_GachaShopPurchase::OnEnoughCheckCallback),
                                                     ePointMixDisableContents::GachaPointPurchase)) {
            OnEnoughCheckCallback(kNo);
        }
        // Direct purchases end here and never reach the mileage check, which needs goods.
        return;
    }
    const PlayerMileageData& mileage = PlayerMileageData::Instance();
    const auto& goods = mProp->m_GachaGood;
    // Missing goods or a missing mileage list give an empty loop, and the draw goes on without a
    // warning.
    for (const int mileage_idn : goods ? OrEmpty(goods->mileage_idn_list) : List<int32_t>()) {
        const int max_points = mileage.GetMileagePointShopMaxPoint(mileage_idn);
        // A maximum below 1 counts as no limit; otherwise 0 points would already meet a maximum of
        // 0. With a maximum of 100, a player at 100 is warned and one at 99 is not.
        if (max_points >= 1 && mileage.GetMileagePoint(mileage_idn) >= max_points) {
            POPUP_Message::OpenNoYesPopup(POPUP_Message::CloseWhenBack(true),
                                          "POPUP_GachaShopPurchase_MileageMaxWarning",
                                          Bind(this, &POPUP_GachaShopPurchase::OnGachaMileageCheckPopup));
            // The first full mileage ends the search, so one press brings up one warning at most.
            // The draw goes on from its callback.
            return;
        }
    }
    // With no mileage at its limit, the next step runs as if the player had agreed to the warning.
    OnGachaMileageCheckPopup(kYes);
}

void POPUP_GachaShopPurchase::OnGachaMileageCheckPopup(int button) {
    // Any answer but kYes stops here and leaves this popup open, with nothing checked or spent.
    if (button != kYes) return;
    if (!PlayerData::Instance().CheckEnoughPoint(mProp->m_PricePointType, mProp->m_Price,
                                                 Bind(this, &POPUP_GachaShopPurchase::OnEnoughCheckCallback),
                                                 ePointMixDisableContents::GachaPurchase)) {
        OnEnoughCheckCallback(kNo);
    }
}

// Both point checks end here. On kYes the popup closes with that result; on any other value it
// opens the way to buy more of the needed point type and stays open itself, so OK can be pressed
// again.
void POPUP_GachaShopPurchase::OnEnoughCheckCallback(int button) {
    if (button == kYes) {
        // Has to be set before CloseWith, since the closing sound is decided by this switch. The
        // OK button has already played its own sound.
        SetDefaultPlaySoundWhenClosed(false);
        CloseWith(kYes);
        return;
    }
    PlayerData::Instance().PurchasePoint(mProp->m_PricePointType);
}

void POPUP_GachaShopPurchase::HandleBackKeyClicked() {
    // Uses plain Close rather than CloseWith(kYes), so the back key never confirms a purchase.
    Close();
}

void POPUP_GachaShopPurchase::UnInit() {
    PopupBase::UnInit();
    // Lets go of the image that Init set up on the icon.
    m_GachaIcon->UnSet();
}

}  // namespace zqd
