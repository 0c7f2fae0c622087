/*
 * Sells products for mileage points, with one tab per kind of mileage. OpenPopup puts the shops in
 * a request, Init makes a tab for each, and TabButtonClickedCallback sets mCurrentShop, on which
 * the product rows, the purchase and the description depend. A row checks the price and asks for
 * confirmation, then passes its product back to the popup, which sends the request and redraws
 * tabs and rows on the reply. Until a tab has set mCurrentShop, Refresh, PurchaseProduct and
 * OnLateUpdate return without doing anything.
 */
#include "screens/shop/popup_purchase_mileage_product.h"

#include "base/format.h"
#include "client/network.h"
#include "client/network_handler.h"
#include "engine/scene/describe.h"
#include "engine/scene/time.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_sprite.h"
#include "net/packets/reward.h"
#include "net/packets/shop.h"
#include "player/player_data.h"
#include "player/player_mileage_data.h"
#include "shell/game_main.h"
#include "system/global_data.h"
#include "ui/alarm_manager.h"
#include "ui/anim/sound_manager.h"
#include "ui/framework/popup_manager.h"
#include "ui/framework/popup_message.h"
#include "ui/ui_color.h"
#include "ui/widgets/list_rows.h"
#include "ui/widgets/ui_draggable_panel2.h"
#include "ui/widgets/ui_icon.h"
#include "ui/widgets/ui_reward_list_item.h"

namespace zqd {

ZQD_DESCRIBE(UIPopupPurchaseMileageProductContent) {
    ZQD_FIELDS(m_RewardItem, m_PriceIcon, m_Price);
    ZQD_HANDLERS(OnPurchaseClicked);
}

// The depth fields are optional: Refresh tests m_TargetDepthChange before it uses either depth.
ZQD_DESCRIBE(UIPopupPurchaseMileageProductTabButton) {
    ZQD_FIELDS(m_Icon);
    ZQD_OPTIONAL_FIELDS(m_TargetDepthChange, m_OnDepth, m_OffDpeth);
}

ZQD_DESCRIBE(POPUP_PurchaseMileageProduct) {
    ZQD_FIELDS(m_TabButtonTamplate, m_TabManager, m_TabGrid, m_ProductScrollView, m_Description);
}

namespace {

constexpr float kDescriptionSeconds = 3.0f;

std::string MileageName(int mileage_idn) {
    return GlobalData::GetRewardNameText(eREWARD_TYPE::MileagePoint, false, mileage_idn);
}

// Both the price colour and the check on a purchase click read the points here, so a price shown
// in red is also one that the click refuses.
int HeldPoints(int mileage_idn) {
    return PlayerData::Instance().GetHaveItemCount(eREWARD_TYPE::MileagePoint, mileage_idn, 0);
}

}  // namespace

// A product

void UIPopupPurchaseMileageProductContent::Init(const Ref<POPUP_PurchaseMileageProduct>& popup) {
    mPOPUP_PurchaseMileageProduct = popup;
}

// Drops the popup and the product, which OnPurchaseClicked and its confirmation test for null
// before they use them.
void UIPopupPurchaseMileageProductContent::UnInit() {
    m_RewardItem->UnInit();
    mPOPUP_PurchaseMileageProduct = nullptr;
    mMileageProduct = nullptr;
}

void UIPopupPurchaseMileageProductContent::Setup(int mileage_idn, const Shared<CS_MileagePointProductData>& product) {
    mMileageIDN = mileage_idn;
    mMileageProduct = product;
    m_RewardItem->Init(product);
    m_RewardItem->Setup();
    m_PriceIcon->SetupRewardIcon(eREWARD_TYPE::MileagePoint, mileage_idn);
    m_Price->SetText(ToText(product->price, "N0"));
    // Holding exactly the price is enough: with a price of 100, 99 points show red and 100 show
    // white.
    m_Price->ApplyColorPreset(HeldPoints(mileage_idn) < product->price ? "Red" : "White");
}

void UIPopupPurchaseMileageProductContent::OnPurchaseClicked() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_B);
    if (!mMileageProduct) return;
    if (HeldPoints(mMileageIDN) < mMileageProduct->price) {
        return AlarmManager::Instance().Show("COMMON_NotEnoughRewardAlarm", MileageName(mMileageIDN));
    }
    // The points show as they were until the reply of a purchase that spends them.
    if (NetworkHandler::Instance().IsAwaited_G2C<G2C_MileageProductPurchaseAck>()) return;
    // The confirmation captures the product itself, so a row that Setup fills with another product
    // while the question is open still buys the one that was clicked.
    POPUP_Message::OpenNoYesPopup(GlobalData::GetLocalizeText("POPUP_PurchaseMileage_BuyItem"),
                                  Bind(this, [this, product = mMileageProduct](int button, const ValueList&) {
                                      // UnInit may have cleared the popup while the question was
                                      // open, so it is tested again here.
                                      if (button == kYes && mPOPUP_PurchaseMileageProduct)
                                          mPOPUP_PurchaseMileageProduct->PurchaseProduct(product);
                                  }));
}

// A tab

void UIPopupPurchaseMileageProductTabButton::Setup(int mileage_idn) {
    MileageIDN = mileage_idn;
    m_Icon->SetupMileagePoint(mileage_idn);
}

// Runs on a change of selection and on each Refresh of the popup, since a purchase changes the
// points without touching the selection.
void UIPopupPurchaseMileageProductTabButton::Refresh() {
    const PlayerMileageData& mileage = PlayerMileageData::Instance();
    const int points = mileage.GetMileagePoint(MileageIDN);
    m_TabName->SetText(ToText(points, "N0"));
    // Only the selected tab is coloured here: with a max_value of 500, 500 points turn it orange
    // and 499 keep its active preset. A mileage with no shop data counts as not full.
    if (IsSelected()) {
        const auto shop = mileage.GetMiilagePointShopData(MileageIDN);
        const bool full = shop && points >= shop->max_value;
        m_TabName->ApplyColorPreset(full ? "Orange" : EnumName(m_ActiveColorPreset));
    }
    if (m_TargetDepthChange) m_TargetDepthChange->SetDepth(IsSelected() ? m_OnDepth : m_OffDpeth);
}

// The base class takes the new selection first, because Refresh reads IsSelected() for the colour
// and the depth.
void UIPopupPurchaseMileageProductTabButton::Selected(bool select, bool force) {
    UITabButton::Selected(select, force);
    Refresh();
}

// The popup

void POPUP_PurchaseMileageProduct::OpenPopup(const Records<CS_MileagePointShopData>& shops,
                                             delegatePopupCallback callback) {
    if (shops.IsEmpty()) return;
    const auto request = MakeShared<PopupPurchaseMileageProductProperty>();
    request->m_ShopList = shops;
    request->m_Callback = std::move(callback);
    PopupManager::Instance().OpenPopup(request);
}

void POPUP_PurchaseMileageProduct::Init(int addedPanelDepth, const Shared<PopupProperty>& property) {
    PopupBase::Init(addedPanelDepth, property);
    mMileageShopList = mProp->m_ShopList;
    List<Ref<UITabButton>> tabs;
    // The template itself serves as the first tab and clones are made for the rest, so three shops
    // need two clones. UnInit relies on this order when it destroys them.
    for (int i = 0; i < mMileageShopList.Count(); ++i) {
        const Ref<UIPopupPurchaseMileageProductTabButton> tab =
            i == 0 ? m_TabButtonTamplate : CloneObjectOf(m_TabButtonTamplate, &m_TabGrid->Object());
        tab->Setup(mMileageShopList[i]->mileage_idn);
        tabs.Add(tab);
    }
    m_TabManager->m_TabButtons = tabs;
    m_TabManager->Init(Bind(this, &POPUP_PurchaseMileageProduct::TabButtonClickedCallback));
    m_ProductScrollView->Init(0, Bind(this, &POPUP_PurchaseMileageProduct::OnInitProductCallback),
                              Bind(this, &POPUP_PurchaseMileageProduct::OnUnInitProductCallback),
                              Bind(this, &POPUP_PurchaseMileageProduct::OnChangeProductCallback));
    // Makes the first description appear without the three-second wait. The flag stays set until a
    // shop is chosen, as OnLateUpdate returns before clearing it.
    mForceLateUpdate = true;
}

void POPUP_PurchaseMileageProduct::Begin() {
    PopupBase::Begin();
    m_TabManager->Begin(nullptr);
}

// Finds the shop by the tab's MileageIDN. A click on the tab of the current shop changes nothing,
// so the list keeps its scroll position.
void POPUP_PurchaseMileageProduct::TabButtonClickedCallback(Ref<UITabButton> button, bool /*is_begin*/) {
    const auto tab = button ? button->Object().GetComponent<UIPopupPurchaseMileageProductTabButton>() : nullptr;
    if (!tab) return;
    const auto shop = mMileageShopList.Find([&](const auto& each) { return each->mileage_idn == tab->MileageIDN; });
    if (!shop || shop == mCurrentShop) return;
    // The description names the mileage and its limit, so it has to be rewritten at once for the
    // new shop.
    mForceLateUpdate = true;
    mCurrentShop = shop;
    Refresh();
    m_ProductScrollView->ResetPosition();
}

// Redraws all tabs, not just the selected one, then gives the list its row count. The rows get
// their contents in OnChangeProductCallback.
void POPUP_PurchaseMileageProduct::Refresh() {
    if (!mCurrentShop) return;
    for (const auto& button : m_TabManager->m_TabButtons) {
        button->Object().GetComponent<UIPopupPurchaseMileageProductTabButton>()->Refresh();
    }
    m_ProductScrollView->Refresh(mCurrentShop->product_list.Count());
}

// Gives each row the popup, through which a confirmed purchase is sent.
void POPUP_PurchaseMileageProduct::OnInitProductCallback(const Items& items) {
    for (const auto& item : items) item->ItemComponent<UIPopupPurchaseMileageProductContent>()->Init(this);
}

void POPUP_PurchaseMileageProduct::OnUnInitProductCallback(const Items& items) {
    EachRow<UIPopupPurchaseMileageProductContent>(items,
                                                  [](UIPopupPurchaseMileageProductContent& row) { row.UnInit(); });
}

void POPUP_PurchaseMileageProduct::OnChangeProductCallback(const Items& items) {
    if (!mCurrentShop) return;
    const auto& products = mCurrentShop->product_list;
    FillRows<UIPopupPurchaseMileageProductContent>(
        items, products, [this](UIPopupPurchaseMileageProductContent& row, const auto& product) {
            // The row keeps the mileage id next to the product because its price is paid in that
            // mileage's points.
            row.Setup(mCurrentShop->mileage_idn, product);
        });
}

// Sends only the ids of the mileage and the product. The price is not part of the request.
void POPUP_PurchaseMileageProduct::PurchaseProduct(const Shared<CS_MileagePointProductData>& product) {
    if (!mCurrentShop) return;
    C2G_MileageProductPurchase request;
    request.mileage_idn = mCurrentShop->mileage_idn;
    request.product_idx = product->idx;
    Network::Instance().Ask(request, Bind(this, &POPUP_PurchaseMileageProduct::G2C_MileageProductPurchaseAckHandler));
}

void POPUP_PurchaseMileageProduct::G2C_MileageProductPurchaseAckHandler(const G2C_MileageProductPurchaseAck& packet) {
    StartRoutine(PlayerData::Instance().RealRewardProcess(packet.real_reward_list, packet.reward_apply_data, false,
                                                          eREWARD_EFFECT_ID::UI_GetItem));
    Refresh();
}

// Turns the description through the numbered texts. With texts 1 to 3, it shows 1, 2 and 3, finds
// no 4 and starts again at 1. The numbers must have no gap, since the first missing one ends the
// round.
void POPUP_PurchaseMileageProduct::OnLateUpdate() {
    if (!mCurrentShop) return;
    tmpCheckSeconds += Time::UnscaledDelta();
    // A forced update skips the wait, and the timer restarts either way, so the new text gets its
    // full three seconds.
    if (tmpCheckSeconds <= kDescriptionSeconds && !mForceLateUpdate) return;
    tmpCheckSeconds = 0;
    mForceLateUpdate = false;
    std::string key = Format("POPUP_PurchaseMileage_Description_{0}", mCurrentDescriptionIDN);
    if (!GlobalData::LocalizeTextContain(key)) {
        mCurrentDescriptionIDN = 1;
        key = "POPUP_PurchaseMileage_Description_1";
    }
    const std::string limit =
        UIColor::GetColorizePreSetString(ToText(mCurrentShop->max_value), UIColor::eCOLOR_PRE_SET::Orange);
    m_Description->SetText(GlobalData::GetLocalizeText(key, MileageName(mCurrentShop->mileage_idn), limit));
    // Moves on to the next number without testing it; the check for a missing key happens at the
    // next turn.
    ++mCurrentDescriptionIDN;
}

void POPUP_PurchaseMileageProduct::UnInit() {
    PopupBase::UnInit();
    m_ProductScrollView->ItemDestroy();
    // Starts at 1 because tab 0 is the template, which belongs to the popup and was not cloned.
    for (int i = 1; i < m_TabManager->m_TabButtons.Count(); ++i) m_TabManager->m_TabButtons[i]->Object().Destroy();
    m_TabManager->UnInit();
}

}  // namespace zqd
