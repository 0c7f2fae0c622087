/*
 * Shows a strip of sellers with the goods of the chosen one, and carries out purchases, restocks
 * and gacha draws from it. Begin asks the server for the shops, the reply rebuilds
 * mCS_ItemShop_List, and Refresh then settles the selection and fills both scrolls, the time line
 * and the mileage gauges from it. mCurrentSelectedShopData is shared by nearly every step: clicks,
 * purchase requests, replies and the countdown read it at the moment they run. A purchase goes
 * from the clicked entry through a popup to a request, and its reply marks the entry or reports
 * the failure. Once a second the countdown checks the chosen shop, and a shop whose time has
 * passed is closed and the list asked for again.
 */
#include "screens/shop/page_shop.h"

#include <algorithm>

#include "base/parse.h"
#include "base/shared_list.h"
#include "base/text.h"
#include "client/network.h"
#include "client/network_handler.h"
#include "engine/scene/describe.h"
#include "engine/scene/time.h"
#include "engine/toolkit/ui_widget.h"
#include "engine/tween/ui_tweens.h"
#include "net/packets/common.h"
#include "net/packets/currency.h"
#include "net/packets/reward.h"
#include "net/packets/shop.h"
#include "player/player_ad_reward_data.h"
#include "player/player_data.h"
#include "player/player_gacha_shop_data.h"
#include "player/player_mileage_data.h"
#include "player/player_shop_data.h"
#include "qjlib/qjx_util.h"
#include "screens/shop/gacha_results.h"
#include "screens/shop/popup_purchase_mileage_product.h"
#include "screens/shop/ui_page_gacha_shop_mileage_point.h"
#include "screens/shop/ui_page_shop_entries.h"
#include "shell/game_main.h"
#include "system/global_data.h"
#include "system/halv_time.h"
#include "system/localize_text.h"
#include "system/save/save_data.h"
#include "tables/card_info.h"
#include "ui/alarm_manager.h"
#include "ui/anim/sound_manager.h"
#include "ui/framework/popup_manager.h"
#include "ui/framework/popup_message.h"
#include "ui/requests/card.h"
#include "ui/requests/shop.h"
#include "ui/services/game_menu.h"
#include "ui/services/tutorial.h"
#include "ui/tooltips/tooltip_manager.h"
#include "ui/widgets/list_rows.h"

namespace zqd {

ZQD_DESCRIBE(PAGE_Shop) {
    ZQD_FIELDS(m_LeftAndRightButton, m_ProductArrows, m_ProductArrowTweens, m_SellerScroll, m_ProductScroll,
               m_WithRefreshRoot, m_RefreshButton, m_WithRefreshSellerLeaveTime, m_WithoutRefreshRoot,
               m_WithoutRefreshClock, m_WithoutRefreshLeaveTime, m_MileagNoneWidget, m_MileagePoint_One,
               m_MileagePoint_Two, m_PurchaseMileageProductButton, m_MileageHelp, m_MileageHelpTooTipTransform);
    ZQD_HANDLERS(ShopRefreshClicked, OnLeftSellerMove, OnRightSellerMove, OnPurchaseMileageProductClicked,
                 OnGachaMileageHelpTooTipClicked, OnDialogueTalkFinished);
}

namespace {

void Sound(eSoundPreload sound) {
    SoundManager::Instance().PlayOneShot(sound);
}

// Sent in place of the chosen gacha type when the guide's last step is 1, see the confirm callback
// in GachaPurchaseExecute.
constexpr int kTutorialGachaType = 9001;
// Begin starts this talk and OnDialogueTalkFinished answers only to it, so both must use the same
// number.
constexpr int kShopTalkScene = 9904;

PlayerShopData& Shops() {
    return PlayerShopData::Instance();
}

PlayerGachaShopData& Gacha() {
    return PlayerGachaShopData::Instance();
}

// Both bounds count: 1 and 50 pass, 0 and 51 do not. UpdateCountdown leaves every shop outside
// this range alone, so such a shop is not closed by its times.
bool IsServerShop(eITEM_SHOP_TYPE type) {
    const int value = static_cast<int>(type);
    return value >= 1 && value <= 50;
}

// Shops are compared by type and idn, not by pointer, because a rebuild of the list makes new
// objects for the gacha and gold entries. An old selection could not be found again by its
// address.
bool IsSameShop(const CS_ItemShop& shop, eITEM_SHOP_TYPE type, int idn) {
    return shop.shop_type == type && shop.tbl_shop_idn == idn;
}

// The two lines of the time to a new stock share one place: only the one that the seller needs takes part in the
// layout, shown or, where no time is told, kept hidden in its place.
void ShowStockTime(UIWidget& with_refresh, UIWidget& without_refresh, bool refresh, bool shown) {
    with_refresh.Object().SetActive(refresh);
    without_refresh.Object().SetActive(!refresh);
    with_refresh.SetAlpha(refresh && shown ? 1 : 0);
    without_refresh.SetAlpha(!refresh && shown ? 1 : 0);
}

// Gives gacha and gold an entry in the strip. Only the type, the order and the picture are set, so
// its product_list must not be used: the goods come from the gacha data or from
// mGoldPriceDataList. The order is cut to eight bits and has to lie within 0 to 255; 256 would
// sort as 0.
Shared<CS_ItemShop> MakeIncludedShop(eITEM_SHOP_TYPE type, eItemShopIncludeFlag flag, const char* image) {
    auto shop = MakeShared<CS_ItemShop>();
    shop->shop_type = type;
    shop->order_num = static_cast<uint8_t>(Shops().FindIncludeOrderNum(flag));
    shop->seller_image = image;
    return shop;
}

}  // namespace

// Start and visits

Routine PAGE_Shop::PostInit() {
    // No shop is known at this point, so after the scrolls get their callbacks, everything that
    // depends on the shops is hidden with alpha 0 until a reply has been handled.
    m_SellerScroll->Init(1, Bind(this, &PAGE_Shop::InitSeller), Bind(this, &PAGE_Shop::RemoveSeller),
                         Bind(this, &PAGE_Shop::ChangeSeller));
    m_ProductScroll->Init(1, Bind(this, &PAGE_Shop::InitProduct), Bind(this, &PAGE_Shop::RemoveProduct),
                          Bind(this, &PAGE_Shop::ChangeProduct));
    for (const auto& arrow : m_LeftAndRightButton) arrow->SetAlpha(0);

    const ValueList& params = Params();
    // The wanted shop, in the order that ConvertShortcutParams writes it: type, then idn. Both
    // wait here until the first Refresh uses them up; without parameters they are None and 0,
    // which means no wish.
    mSelectShopTypeInstant = QJX_Util::SafeCast<eITEM_SHOP_TYPE>(params, 0, eITEM_SHOP_TYPE::None);
    mSelectShopIDNInstant = QJX_Util::SafeCast<int>(params, 1, 0);

    m_PurchaseMileageProductButton->SetAlpha(0);
    m_MileagNoneWidget->SetAlpha(0);
    UIPageGachaShopMileagePoint::HideAll(m_MileagePoint_One, m_MileagePoint_Two);
    m_MileageHelp->SetAlpha(0);
    ShowStockTime(*m_WithRefreshRoot, *m_WithoutRefreshRoot, false, false);
    return PageBase::PostInit();
}

// Turns a shortcut text into the parameters that PostInit reads. "honor|12" gives Honor and 12,
// since case is ignored; "Honor" alone gives Honor and 0. An unknown type becomes None and an
// unreadable number 0, so a bad text opens the page without a wish.
ValueList PAGE_Shop::ConvertShortcutParams(const std::string& text) {
    if (text.empty()) return {};
    const List<std::string> parts = Split(text, '|');
    eITEM_SHOP_TYPE type = eITEM_SHOP_TYPE::None;
    if (const auto parsed = ParseEnum<eITEM_SHOP_TYPE>(parts[0], LetterCase::Ignore)) type = *parsed;
    int idn = 0;
    if (parts.Count() > 1) idn = TryParse<int>(parts[1]).value_or(0);
    return {type, idn};
}

// The entries, the selection and the gauges are let go before the base class ends the page.
void PAGE_Shop::UnInit() {
    m_SellerScroll->ItemDestroy();
    m_ProductScroll->ItemDestroy();
    mCurrentSelectedShopData = nullptr;
    UIPageGachaShopMileagePoint::ReleaseAll(mMileagePointList);
    PageBase::UnInit();
}

void PAGE_Shop::Begin() {
    PageBase::Begin();
    if (SaveData::Instance().ExistClientDialogue(eClientDialogueType::ItemShop)) {
        // The mark is taken away before the talk starts, so a later visit does not start it again.
        SaveData::Instance().RemoveClientDialogue(eClientDialogueType::ItemShop);
        Tutorial::TalkOptions options;
        options.target = &Object();
        options.useBlackBG = true;
        options.useName = true;
        Tutorial::Current().Talk(kShopTalkScene, options);
    }
    // Asked for on each visit, also while the talk runs. The strip goes back to its start at once,
    // and the Refresh after the reply moves it to the chosen seller.
    RefreshItemShop();
    m_SellerScroll->ResetPosition();
}

// After the shop's introduction the contents it unlocked are shown, and then the lobby.
void PAGE_Shop::OnDialogueTalkFinished(int talk_scene) {
    if (talk_scene != kShopTalkScene) return;
    Tutorial::Current().CheckAllUnlockedPopup(Bind(this, &PAGE_Shop::OnUnlockPopupCloseHandler));
}

// The cached shops go along with the request. Gacha goods are asked for by force only while none
// are held: with a count of 0 the flag is true, from 1 on it is false.
void PAGE_Shop::RefreshItemShop() {
    C2G_ItemShopOpen request;
    request.cached_shop_list = Shops().GetCachedShopList();
    request.itemshop_include_gacha_forced = Gacha().GachaShopGoodsList().Count() < 1;
    Network::Instance().Ask(request, Bind(this, &PAGE_Shop::G2C_ItemShopOpenAckHandler));
}

// True only when the gold prices are held, have a reset time and that time is reached; the exact
// moment of the reset counts as expired. Without a config it is false, and UpdateGoldPriceList
// then leaves the gold list empty.
bool PAGE_Shop::IsGoldConfigExpired() const {
    const auto config = PlayerData::Instance().GetPointChargetConfig(ePOINT_TYPE::Gold);
    return config && config->HasFlag(ePointChargeFlag::HasResetTime) &&
           config->next_reset_time <= HalvTime::REAL_TIME();
}

// The packet itself is not read: what the page needs is taken from the player data. If the gold
// prices have expired, building the page waits for the new ones, so that old prices are not shown
// first. Either way _DoMainRefresh runs from just one of the two handlers.
void PAGE_Shop::G2C_ItemShopOpenAckHandler(const G2C_ItemShopOpenAck&) {
    if (Shops().HasIncludeFlag(eItemShopIncludeFlag::Gold) && IsGoldConfigExpired()) {
        C2G_PointChargeConfigGet request;
        request.point_type = ePOINT_TYPE::Gold;
        Network::Instance().Ask(request, Bind(this, &PAGE_Shop::G2C_PointChargeConfigGetAckHandler));
        return;
    }
    _DoMainRefresh();
}

void PAGE_Shop::G2C_PointChargeConfigGetAckHandler(const G2C_PointChargeConfigGetAck&) {
    _DoMainRefresh();
}

// The reply after a click on the gold seller. Only the gold rows are made again; the strip and the
// selection made by the click stay, unlike in the handler above, which builds the whole page.
void PAGE_Shop::G2C_PointChargeConfigGetAckHandler2(const G2C_PointChargeConfigGetAck&) {
    UpdateGoldPriceList();
    Refresh();
}

// The order matters: Refresh looks for the selection in the list that CreateShopData builds, and
// the tutorial is told last, when the gacha entries it may point at have been set up.
void PAGE_Shop::_DoMainRefresh() {
    CreateShopData();
    Refresh();
    if (Shops().HasIncludeFlag(eItemShopIncludeFlag::Gacha)) {
        Tutorial::Current().CheckAllDialogue();
        Tutorial::Current().CustomEvent("GachaInfoGet", Value(Ref<PAGE_Shop>(this)));
    }
}

// The seller strip

void PAGE_Shop::CreateShopData() {
    // Gacha and gold get an entry only if they have something to sell, while the mileage is
    // prepared as soon as gacha is included, even with no goods.
    mCS_ItemShop_List.Clear();
    if (Shops().HasIncludeFlag(eItemShopIncludeFlag::Gacha)) {
        if (Gacha().GachaShopGoodsList().Count() >= 1) {
            mCS_ItemShop_List.Add(
                MakeIncludedShop(eITEM_SHOP_TYPE::CIncludeGacha, eItemShopIncludeFlag::Gacha, "itemshop_Card"));
        }
        InitGachaMileage();
    }
    if (Shops().HasIncludeFlag(eItemShopIncludeFlag::Gold)) {
        UpdateGoldPriceList();
        if (!mGoldPriceDataList.IsEmpty()) {
            mCS_ItemShop_List.Add(
                MakeIncludedShop(eITEM_SHOP_TYPE::CIncludeGold, eItemShopIncludeFlag::Gold, "itemshop_Gold"));
        }
    }
    for (const auto& shop : Shops().CachedShopList()) mCS_ItemShop_List.Add(shop);
    // The stable sort keeps equal orders as they were added: gacha, gold, then the cached shops.
    // Blank entries are added only after it, so they stand at the end: 2 shops with a maxCol of 5
    // get 3 blanks. OnRightSellerMove relies on their type to leave them out.
    std::stable_sort(mCS_ItemShop_List.begin(), mCS_ItemShop_List.end(),
                     [](const auto& a, const auto& b) { return a->order_num < b->order_num; });
    while (mCS_ItemShop_List.Count() < m_ProductScroll->maxCol()) mCS_ItemShop_List.Add(MakeShared<CS_ItemShop>());
}

// Without a config the list stays empty, and CreateShopData then leaves gold out of the strip.
void PAGE_Shop::UpdateGoldPriceList() {
    mGoldPriceDataList.Clear();
    const auto config = PlayerData::Instance().GetPointChargetConfig(ePOINT_TYPE::Gold);
    if (!config) return;
    for (const auto& row : OrEmpty(config->charge_price_list)) {
        // A row without addition_data is left out, because the check below reads its ad_idn.
        if (!row->addition_data) continue;
        // A row that needs no ad, with an ad_idn below 1, is always listed. One tied to an ad is
        // listed only while that ad is enabled, so the list can differ from one call to the next
        // with the same config.
        if (row->addition_data->ad_idn < 1 ||
            PlayerAdRewardData::Instance().IsAdEnabled(row->addition_data->ad_idn) != eAdType::None) {
            mGoldPriceDataList.Add(row);
        }
    }
}

// Runs on every rebuild of the list but sets the gauges up once. The branch for an unused or empty
// mileage does not set the flag, so a later rebuild can still set them up when mileage shops have
// arrived.
void PAGE_Shop::InitGachaMileage() {
    const auto& mileage_shops = PlayerMileageData::Instance().MiilagePointShopDataList();
    if (!PlayerMileageData::Instance().UseMileageSystem() || mileage_shops.IsEmpty()) {
        m_MileagNoneWidget->SetAlpha(1);
        return;
    }
    if (mIsMileagePointInit) return;
    mIsMileagePointInit = true;
    m_MileagNoneWidget->SetAlpha(0);
    m_MileageHelp->SetAlpha(1);
    m_PurchaseMileageProductButton->SetAlpha(1);
    UIPageGachaShopMileagePoint::ShowForShops(mMileagePointList, m_MileagePoint_One, m_MileagePoint_Two, mileage_shops);
}

// Without gauges only the "none" widget follows the switch. Otherwise the gauges and the purchase
// button do, and the values are read again on showing, as they may have changed while another
// seller was chosen.
void PAGE_Shop::ShowGachaMileage(bool show) {
    const float alpha = show ? 1.0f : 0.0f;
    if (mMileagePointList.IsEmpty()) {
        m_MileagNoneWidget->SetAlpha(alpha);
        return;
    }
    for (const auto& gauge : mMileagePointList) gauge->Root()->SetAlpha(alpha);
    m_PurchaseMileageProductButton->SetAlpha(alpha);
    if (show) RefreshMileagePoints();
}

void PAGE_Shop::RefreshMileagePoints() {
    UIPageGachaShopMileagePoint::RefreshAll(mMileagePointList);
}

// Brings the page in line with mCS_ItemShop_List, so the list must be built before. The selection
// is settled first, since both scrolls, the points in the menu and the time line depend on it.
void PAGE_Shop::Refresh() {
    // The countdown writes into this label. The line with a refresh is assumed here, and a shop
    // without refresh_data switches it to the other one below.
    mCurrentLeaveTimeText = m_WithRefreshSellerLeaveTime;
    // The local copy keeps the old shop alive while the member is replaced. If the shop is no
    // longer in the list, the selection becomes null and the steps below find another.
    if (const auto selected = mCurrentSelectedShopData) {
        mCurrentSelectedShopData = mCS_ItemShop_List.Find(
            [&](const auto& shop) { return IsSameShop(*shop, selected->shop_type, selected->tbl_shop_idn); });
    }
    if (mSelectShopTypeInstant != eITEM_SHOP_TYPE::None) {
        const eITEM_SHOP_TYPE type = mSelectShopTypeInstant;
        // A wanted idn replaces the selection. If idn 7 is not in the list, the result is null and
        // the next step takes the first shop of the wanted type.
        if (mSelectShopIDNInstant >= 1) {
            mCurrentSelectedShopData = mCS_ItemShop_List.Find(
                [&](const auto& shop) { return IsSameShop(*shop, type, mSelectShopIDNInstant); });
        }
        if (!mCurrentSelectedShopData) {
            mCurrentSelectedShopData =
                mCS_ItemShop_List.Find([&](const auto& shop) { return shop->shop_type == type; });
        }
        // A wanted guild shop that is not in the list falls back to the Honor shop.
        if (!mCurrentSelectedShopData && type == eITEM_SHOP_TYPE::GuildShop) {
            mCurrentSelectedShopData =
                mCS_ItemShop_List.Find([](const auto& shop) { return shop->shop_type == eITEM_SHOP_TYPE::Honor; });
        }
        // The wish holds for one Refresh only; otherwise each later one would pull the player back
        // from the seller they chose.
        mSelectShopTypeInstant = eITEM_SHOP_TYPE::None;
        mSelectShopIDNInstant = 0;
    }
    // The last resort is the first entry. Where no shop is open this can be a blank one, so a
    // selection does not prove that there is a shop.
    if (!mCurrentSelectedShopData && !mCS_ItemShop_List.IsEmpty()) mCurrentSelectedShopData = mCS_ItemShop_List[0];

    // Has to come before the scroll's own Refresh, because entries without the mark can be passed
    // over when they are filled.
    for (const auto& item : m_SellerScroll->GetList()) item->NeedRefresh = true;
    m_SellerScroll->Refresh(mCS_ItemShop_List.Count());
    // The index is found by pointer, which works because the selection was taken from this same
    // list. It is -1 without a selection.
    m_SellerScroll->UpdateHeadIndexMoveOnCenter(
        mCurrentSelectedShopData ? mCS_ItemShop_List.IndexOf(mCurrentSelectedShopData) : -1, false);

    // ChangeProduct picks its goods by the same three cases. Both must agree, or the scroll would
    // have entries with no goods, or goods with no entry.
    int product_count = 0;
    if (const auto& shop = mCurrentSelectedShopData) {
        if (shop->shop_type == eITEM_SHOP_TYPE::CIncludeGold) {
            product_count = mGoldPriceDataList.Count();
        } else if (shop->shop_type == eITEM_SHOP_TYPE::CIncludeGacha) {
            product_count = Gacha().GachaShopGoodsList().Count();
        } else {
            product_count = shop->product_list.Count();
        }
    }
    for (const auto& item : m_ProductScroll->GetList()) item->NeedRefresh = true;
    m_ProductScroll->Refresh(product_count);
    m_ProductScroll->UpdateScrollbars();

    const float arrows = mCS_ItemShop_List.Count() > m_SellerScroll->constrainMaxCol() ? 1.0f : 0.0f;
    for (const auto& arrow : m_LeftAndRightButton) arrow->SetAlpha(arrows);

    const auto& shop = mCurrentSelectedShopData;
    if (!shop) return;
    GameMenu::Current().ShowPoints(GameMain::GetAttribute(m_PageName),
                                   List<ePOINT_TYPE>(OrEmpty(shop->show_menu_point_type_list)));
    switch (shop->shop_type) {
        case eITEM_SHOP_TYPE::CIncludeGold:
            m_WithoutRefreshLeaveTime->SetText("PAGE_Shop_LeftTime_CIncludeGold");
            // Gold is sold at any time: no countdown, so no hourglass beside the text.
            m_WithoutRefreshClock->SetAlpha(0);
            ShowStockTime(*m_WithRefreshRoot, *m_WithoutRefreshRoot, false, true);
            ShowGachaMileage(false);
            break;
        case eITEM_SHOP_TYPE::CIncludeGacha:
            // Gacha goods have no stock time, so both lines stay hidden and the mileage is shown
            // instead.
            ShowStockTime(*m_WithRefreshRoot, *m_WithoutRefreshRoot, false, false);
            ShowGachaMileage(true);
            break;
        default:
            // A shop with refresh_data uses the line with the refresh button, any other the plain
            // line. The clock is shown again here because the gold seller hides it.
            ShowStockTime(*m_WithRefreshRoot, *m_WithoutRefreshRoot, shop->refresh_data != nullptr, true);
            m_WithoutRefreshClock->SetAlpha(1);
            if (!shop->refresh_data) mCurrentLeaveTimeText = m_WithoutRefreshLeaveTime;
            ShowGachaMileage(false);
            // Makes the next OnLateUpdate write the countdown at once. Without it the label could
            // show the time of the seller chosen before for up to a second.
            mCheckSecondsForceUpdate = true;
            break;
    }
}

void PAGE_Shop::InitSeller(const Items& items) {
    for (const auto& item : items) item->ItemComponent<UIPageShopSeller>()->Init(this);
}

// The chosen seller is marked by comparing pointers, so mCurrentSelectedShopData must point into
// mCS_ItemShop_List when the strip is filled.
void PAGE_Shop::ChangeSeller(const Items& items) {
    FillRows<UIPageShopSeller>(items, mCS_ItemShop_List, [this](UIPageShopSeller& seller, const auto& shop) {
        seller.Setup(shop, shop == mCurrentSelectedShopData);
    });
}

void PAGE_Shop::RemoveSeller(const Items& items) {
    for (const auto& item : items) item->ItemComponent<UIPageShopSeller>()->UnInit();
}

void PAGE_Shop::InitProduct(const Items& items) {
    for (const auto& item : items) item->ItemComponent<UIPageShopProductContent>()->Init(this);
}

void PAGE_Shop::ChangeProduct(const Items& items) {
    const auto& shop = mCurrentSelectedShopData;
    if (!shop) return;
    for (const auto& item : items) {
        // Entries that are not marked keep what they show, so a caller whose goods have changed
        // must set NeedRefresh first.
        if (!item->NeedRefresh) continue;
        const int index = item->Index();
        const auto entry = item->ItemComponent<UIPageShopProductContent>();
        if (index < 0) continue;
        if (shop->shop_type == eITEM_SHOP_TYPE::CIncludeGold) {
            // Here and in the two other cases an index past the end leaves the entry as it is:
            // with 5 rows, index 5 is passed over.
            if (index < mGoldPriceDataList.Count())
                entry->SetupPointProduct(ePOINT_TYPE::Gold, mGoldPriceDataList[index]);
        } else if (shop->shop_type == eITEM_SHOP_TYPE::CIncludeGacha) {
            const auto& goods = Gacha().GachaShopGoodsList();
            // Gacha goods bring their own callback, so their draw starts in OnGachaPurchase and is
            // sent without the data of a shop product.
            if (index < goods.Count()) entry->SetupGachaProduct(goods[index], Bind(this, &PAGE_Shop::OnGachaPurchase));
        } else if (index < shop->product_list.Count()) {
            entry->SetupProduct(shop->product_list[index]);
        }
    }
}

void PAGE_Shop::RemoveProduct(const Items& items) {
    for (const auto& item : items) item->ItemComponent<UIPageShopProductContent>()->UnInit();
}

void PAGE_Shop::OnClickedSeller(const Shared<CS_ItemShop>& shop) {
    if (!shop) return;
    // A click on the seller already chosen changes nothing, so the goods keep their scroll
    // position.
    if (mCurrentSelectedShopData && IsSameShop(*mCurrentSelectedShopData, shop->shop_type, shop->tbl_shop_idn)) return;
    mCurrentSelectedShopData = shop;
    m_ProductScroll->ResetPosition();
    m_ProductScroll->UpdateScrollbars();
    if (shop->shop_type == eITEM_SHOP_TYPE::CIncludeGold) {
        // With expired gold prices the page is not refreshed yet: the handler of the reply makes
        // the rows and calls Refresh. The selection is already set, so that Refresh shows gold.
        if (IsGoldConfigExpired()) {
            C2G_PointChargeConfigGet request;
            request.point_type = ePOINT_TYPE::Gold;
            Network::Instance().Ask(request, Bind(this, &PAGE_Shop::G2C_PointChargeConfigGetAckHandler2));
            return;
        }
        UpdateGoldPriceList();
    }
    Refresh();
}

void PAGE_Shop::OnLeftSellerMove() {
    const int head = m_SellerScroll->HeadIDX();
    if (head > 0) m_SellerScroll->UpdateHeadIndexMoveOnTop(head - 1, false);
}

// Blank entries are not counted, so the strip cannot be moved on to them. With 7 shops and 5 in
// view the head may be 0, 1 or 2: at 1 a click moves it to 2, at 2 nothing happens.
void PAGE_Shop::OnRightSellerMove() {
    const int head = m_SellerScroll->HeadIDX();
    const int real =
        static_cast<int>(std::count_if(mCS_ItemShop_List.begin(), mCS_ItemShop_List.end(),
                                       [](const auto& shop) { return shop->shop_type != eITEM_SHOP_TYPE::None; }));
    if (head < real - m_SellerScroll->constrainMaxCol()) m_SellerScroll->UpdateHeadIndexMoveOnTop(head + 1, false);
}

// Purchases

void PAGE_Shop::OnProductClicked(const Ref<UIPageShopProductContent>& entry) {
    // Two paths start here. A product that stands for a gacha goes to GachaPurchaseExecute, any
    // other opens the purchase popup. Sold out products, and entries without a product, end here.
    const auto product = entry ? entry->Product() : nullptr;
    if (!product || product->is_sold_out || !mCurrentSelectedShopData) return;
    if (product->product_type_custom != eITEM_SHOP_PRODUCT_CUSTOM_TYPE::GachaShopConfigIDN) {
        // A product bought while the connection comes back shows its stock and its price as they were until the
        // reply: another purchase of it would find it sold out, or its price spent, and the server refuse it.
        if (NetworkHandler::Instance().IsAwaited_G2C<G2C_ItemShopPurchaseAck>()) return;
        const auto request = MakeShared<PopupPurchaseItemProperty>();
        request->m_ShopType = mCurrentSelectedShopData->shop_type;
        request->m_TBLShopIDN = mCurrentSelectedShopData->tbl_shop_idn;
        request->m_Product = product;
        request->m_Callback = Bind(this, &PAGE_Shop::OnBuyingPopupCloseHandler);
        // The popup hands this index back to OnBuyingPopupCloseHandler as its first parameter,
        // which is where the request gets its product from.
        request->SetCallbackParams({product->product_idx});
        PopupManager::Instance().OpenPopup(request);
        return;
    }
    if (product->gachashop_good) {
        // The keys of the shop and the product go along, so the draw is sent as the purchase of
        // this product. The zeros mean a first draw at the regular price.
        GachaPurchaseExecute(product->gachashop_good, 0, 0, mCurrentSelectedShopData->shop_type,
                             mCurrentSelectedShopData->tbl_shop_idn, product->product_idx);
    }
}

void PAGE_Shop::OnBuyingPopupCloseHandler(int button, const ValueList& params) {
    // The selection is checked again because the popup answers later. The shop in the request is
    // the one chosen at that time.
    if (button != kYes || !mCurrentSelectedShopData || params.IsEmpty()) return;
    C2G_ItemShopPurchase request;
    request.shop_type = mCurrentSelectedShopData->shop_type;
    request.tbl_shop_idn = mCurrentSelectedShopData->tbl_shop_idn;
    request.product_idx = QJX_Util::SafeCast<int>(params, 0, 0);
    Network::Instance().Ask(request, Bind(this, &PAGE_Shop::G2C_ItemShopPurchaseAckHandler));
}

void PAGE_Shop::G2C_ItemShopPurchaseAckHandler(const G2C_ItemShopPurchaseAck& packet) {
    // Being sold out is the one failure that also changes the entry. It is marked without buy
    // data, as no purchase was made.
    if (packet.result == eItemShopPurchaseResult::ProductAlreadySoldout) {
        PlaySoldOut(packet.result, packet.shop_type, packet.tbl_shop_idn, packet.product_idx, nullptr);
        ProductPurchaseFailed(packet.result);
        return;
    }
    if (packet.result != eItemShopPurchaseResult::Success) {
        ProductPurchaseFailed(packet.result);
        return;
    }
    PlaySoldOut(packet.result, packet.shop_type, packet.tbl_shop_idn, packet.product_idx, packet.update_buy_data);
    const auto product = Shops().GetProduct(packet.shop_type, packet.tbl_shop_idn, packet.product_idx);
    // Only a card leads to a further popup; any other product is done once its entry is updated.
    if (!product || !GachaResults::IsCard(product->product_type) || !packet.reward_data) return;
    const auto card = CardInfoManager::Instance().GetInfoByIntKey(product->product_value);
    if (!card) return;
    const auto request = MakeShared<PopupCardMakeProperty>();
    request->m_CardIDN = product->product_value;
    // The reward tells whether this card was turned into pieces. If so, the popup shows the card's
    // CPMake as the number of pieces, otherwise it shows a new card.
    if (packet.reward_data->IsCardToPiece(product->product_value)) {
        request->m_MakeType = PopupCardMakeProperty::eMakeType::CardToPiece;
        request->m_CardPiece = card->CPMake;
    } else {
        request->m_MakeType = PopupCardMakeProperty::eMakeType::NewCard;
    }
    PopupManager::Instance().OpenPopup(request);
}

void PAGE_Shop::ProductPurchaseFailed(eItemShopPurchaseResult result) {
    switch (result) {
        case eItemShopPurchaseResult::ProductAlreadySoldout:
            AlarmManager::Instance().Show("PAGE_Shop_ProductAlreadySoldout");
            break;
        // These three mean that the shops held here no longer match the server's, so the message
        // leads to a full reload. Results not named here show nothing.
        case eItemShopPurchaseResult::ShopClosed:
        case eItemShopPurchaseResult::InvalidShop:
        case eItemShopPurchaseResult::InvalidProduct:
            POPUP_Message::OpenPopup("PAGE_Shop_NeedShopRefresh", Bind(this, &PAGE_Shop::OnPopupNeedRefreshHandler));
            break;
        default: break;
    }
}

void PAGE_Shop::OnPopupNeedRefreshHandler(int) {
    // Cleared before asking, because RefreshItemShop sends the cached list along with its request.
    Shops().Clear();
    RefreshItemShop();
}

void PAGE_Shop::PlaySoldOut(eItemShopPurchaseResult result, eITEM_SHOP_TYPE shop_type, int tbl_shop_idn,
                            int product_idx, const Shared<CS_ItemShopBuyData>& buy_data) {
    // The player may have chosen another seller before the reply came. The entries then show other
    // goods, and one with the same product_idx would be marked by mistake.
    if (!mCurrentSelectedShopData || !IsSameShop(*mCurrentSelectedShopData, shop_type, tbl_shop_idn)) return;
    for (const auto& item : m_ProductScroll->GetList()) {
        const auto entry = item->ItemComponent<UIPageShopProductContent>();
        if (entry && entry->Product() && entry->Product()->product_idx == product_idx) {
            entry->CheckSoldout(result, buy_data, true);
            return;
        }
    }
}

void PAGE_Shop::ShopRefreshClicked() {
    Sound(eSoundPreload::UI_Button_A);
    const auto& shop = mCurrentSelectedShopData;
    if (!shop || !shop->refresh_data) return;
    // The refreshes left and the stock show as they were until the reply of a refresh.
    if (NetworkHandler::Instance().IsAwaited_G2C<G2C_ItemShopRefreshAck>()) return;
    const auto& refresh = *shop->refresh_data;
    // With 3 of 5 refreshes used the message below tells 2; with 5 of 5 only the alarm is shown
    // and nothing is asked.
    if (refresh.refresh_count >= refresh.refresh_max) {
        AlarmManager::Instance().Show("PAGE_Shop_NotEnoughRefreshCount");
        return;
    }
    const POPUP_Message::Buttons buttons = {{kNo, "ico_cancel", "POPUP_Cancel", true},
                                            {kYes, "ico_ok", "POPUP_OK", true}};
    POPUP_Message::OpenPopup(
        true, GlobalData::GetLocalizeText("PAGE_Shop_RefreshMessage", refresh.refresh_max - refresh.refresh_count),
        POPUP_Message::Rewards{refresh.refresh_item}, buttons, Bind(this, &PAGE_Shop::ProductRefreshConfirm));
}

void PAGE_Shop::ProductRefreshConfirm(int button) {
    if (button != kYes) return;
    const auto& shop = mCurrentSelectedShopData;
    if (!shop || !shop->refresh_data) return;
    // The check calls back with kYes when the price is held, or after the player made up for a lack.
    PlayerData::Instance().CheckEnoughReward(shop->refresh_data->refresh_item,
                                             Bind(this, &PAGE_Shop::OnEnoughCheckCallback),
                                             ePointMixDisableContents::ShopPurchase, false);
}

void PAGE_Shop::OnEnoughCheckCallback(int button) {
    if (button != kYes || !mCurrentSelectedShopData) return;
    C2G_ItemShopRefresh request;
    request.shop_type = mCurrentSelectedShopData->shop_type;
    request.tbl_shop_idn = mCurrentSelectedShopData->tbl_shop_idn;
    Network::Instance().Ask(request, Bind(this, &PAGE_Shop::G2C_ItemShopRefreshAckHandler));
}

void PAGE_Shop::G2C_ItemShopRefreshAckHandler(const G2C_ItemShopRefreshAck& packet) {
    // A closed shop changes the strip, so the list is rebuilt before Refresh looks for the
    // selection. Otherwise only the shop's goods and counts have to be shown again.
    if (packet.is_closed) CreateShopData();
    Refresh();
}

void PAGE_Shop::OnUnlockPopupCloseHandler(int) {
    GameMain::Instance().LoadPage("PAGE_Main");
}

// Gacha goods

bool PAGE_Shop::GachaPurchaseExecute(const Shared<CS_GachaShopGoods>& goods, int continue_count, int continue_price,
                                     eITEM_SHOP_TYPE shop_type, int tbl_shop_idn, int product_idx) {
    // As on the gacha shop: no draw from what the shop shows while one waits for its result.
    if (NetworkHandler::Instance().IsAwaited_G2C<G2C_GachaShopAck>()) return false;
    std::string prefix;
    bool cooling = false;
    const DateTime now = HalvTime::REAL_TIME();
    for (const auto& added : OrEmpty(goods->added_list)) {
        if (added->add_type == eShopAddType::HasCooltime) {
            const auto free = Gacha().GetFreeGachaData(goods->gacha_type);
            // Any running cooldown blocks the draw, and its last moment still counts: with a value
            // of 30 and a free draw at 12:00, 12:30 is blocked and anything later is open.
            if (free && free->last_free_gacha_time.AddMinutes(static_cast<int>(added->value)) >= now) cooling = true;
        } else if (added->add_type == eShopAddType::HasDiscount) {
            // The discount only gives a text to put before the price; the price itself is not
            // lowered here.
            prefix = GlobalData::GetLocalizeText("PAGE_GachaShop_PriceDiscountPrefix", static_cast<int>(added->value));
        }
    }
    if (cooling) {
        AlarmManager::Instance().Show("PAGE_GachaShop_CooltimeDisableAlarm");
        return false;
    }
    int price = continue_price;
    // A continued draw keeps the price it was given, even 0. A first draw costs nothing while a
    // free one is due, and gacha_price otherwise.
    if (continue_count < 1) price = Gacha().IsFreeGachaNow(goods->gacha_type) ? 0 : goods->gacha_price;
    const bool tutorial_due = PlayerData::Instance().NeedForcedDialogue(eFORCED_DIALOGUE_TYPE::GachaGuide);
    // Applies only to a draw from the gacha list while the guide is due. If the player lacks the
    // points, no popup opens, and the guide gets the same event that follows a successful draw, so
    // it need not wait for one.
    if (shop_type == eITEM_SHOP_TYPE::None && tutorial_due &&
        !PlayerData::Instance().IsEnoughPoint(goods->point_type, price, ePointMixDisableContents::GachaPurchase)) {
        Tutorial::Current().CustomEvent("GachaAck", Value(Ref<PAGE_Shop>(this)));
        return false;
    }
    // Kept in a member because the popup answers after this method has returned. There is one
    // place for it, so a later call replaces what an earlier one left.
    mPendingGacha = {goods, continue_count, shop_type, tbl_shop_idn, product_idx};
    const auto request = MakeShared<GachaPurchaseProperty>();
    request->m_GachaGood = goods;
    request->m_Title = goods->gacha_name;
    request->m_IconImage = goods->gacha_icon;
    request->m_Price = price;
    request->m_PricePointType = goods->point_type;
    request->m_PricePrefix = prefix;
    request->m_Callback = Bind(this, [this](int button) {
        if (button != kYes || !mPendingGacha.goods) return;
        const PendingGacha& pending = mPendingGacha;
        C2G_GachaShop draw;
        draw.gacha_type = pending.goods->gacha_type;
        // Checked again on confirming, as the guide may have moved on while the popup was open.
        // Only its step 1 swaps the type, and only for a draw that is not a shop product.
        if (pending.shop_type == eITEM_SHOP_TYPE::None &&
            PlayerData::Instance().NeedForcedDialogue(eFORCED_DIALOGUE_TYPE::GachaGuide) &&
            PlayerData::Instance().GetForcedDialogueLastStep(eFORCED_DIALOGUE_TYPE::GachaGuide) == 1) {
            draw.gacha_type = kTutorialGachaType;
        }
        draw.continue_count = pending.continue_count;
        // Present only for a shop's product. A draw from the gacha list, with type None, goes out
        // without it.
        if (pending.shop_type != eITEM_SHOP_TYPE::None) {
            draw.item_shop_product_data = MakeShared<_P_ItemShopProductData>();
            draw.item_shop_product_data->shop_type = pending.shop_type;
            draw.item_shop_product_data->tbl_shop_idn = pending.tbl_shop_idn;
            draw.item_shop_product_data->product_idx = pending.product_idx;
        }
        Network::Instance().Ask(draw, Bind(this, &PAGE_Shop::G2C_GachaShopAckHandler));
    });
    PopupManager::Instance().OpenPopup(request);
    // True means that the popup was opened, not that a draw was made.
    return true;
}

void PAGE_Shop::OnGachaPurchase(const Shared<CS_GachaShopGoods>& goods) {
    if (goods) GachaPurchaseExecute(goods, 0, 0, eITEM_SHOP_TYPE::None, 0, 0);
}

// The goods are looked up again because they may be gone since the last draw; then the guide is
// told that the results are closed and the maintenance alarm is shown. A continued draw always
// counts as one from the gacha list, even if the first was a shop's product.
bool PAGE_Shop::GachaPurchaseContinue(int gacha_type, int continue_count, int continue_price) {
    if (const auto goods = Gacha().GetGachaItem(gacha_type)) {
        return GachaPurchaseExecute(goods, continue_count, continue_price, eITEM_SHOP_TYPE::None, 0, 0);
    }
    Tutorial::Current().CustomEvent("GachaResultClose", Value(Ref<PAGE_Shop>(this)));
    AlarmManager::Instance().Show("PAGE_GachaShop_MaintenanceAlarmText");
    return false;
}

void PAGE_Shop::G2C_GachaShopAckHandler(const G2C_GachaShopAck& packet) {
    if (packet.maintenance) {
        AlarmManager::Instance().Show("PAGE_GachaShop_MaintenanceAlarmText");
        return;
    }
    const auto& purchase = packet.item_shop_product_purchase_data;
    // No products means that the draw failed, whatever the result says. What follows only chooses
    // how to tell it: by loading the page again, by the purchase's own result or by a general
    // alarm.
    if (!packet.gacha_product_list || packet.gacha_product_list->IsEmpty()) {
        if (packet.result == eGachaShopResult::NeedRefresh) {
            GameMain::Instance().LoadPage("PAGE_PageRelay", {"PAGE_Shop"});
        } else if (purchase) {
            if (purchase->result == eItemShopPurchaseResult::ProductAlreadySoldout) {
                PlaySoldOut(purchase->result, purchase->shop_type, purchase->tbl_shop_idn, purchase->product_idx,
                            nullptr);
            }
            ProductPurchaseFailed(purchase->result);
        } else {
            AlarmManager::Instance().Show("POPUP_GachaShopPurchase_ErrNotProduct");
        }
        if (!purchase) RefreshMileagePoints();
        return;
    }

    Shared<CS_GachaShopGoods> goods;
    // With purchase data the draw was a shop's product: its entry is marked and its goods come
    // from the product, or stay null if the product is no longer held. Otherwise the shown entries
    // are filled again, before the guide is told.
    if (purchase) {
        PlaySoldOut(purchase->result, purchase->shop_type, purchase->tbl_shop_idn, purchase->product_idx,
                    purchase->update_buy_data);
        const auto product = Shops().GetProduct(purchase->shop_type, purchase->tbl_shop_idn, purchase->product_idx);
        if (product) goods = product->gachashop_good;
    } else {
        for (const auto& item : m_ProductScroll->GetList()) item->NeedRefresh = true;
        m_ProductScroll->Refresh();
        m_ProductScroll->UpdateScrollbars();
        Tutorial::Current().CustomEvent("GachaAck", Value(Ref<PAGE_Shop>(this)));
        goods = Gacha().GetGachaItem(packet.gacha_type);
    }

    // Copied because the callback runs when the results are closed, and the packet is only lent to
    // this handler.
    const int gacha_type = packet.gacha_type;
    const int continue_count = packet.continue_count;
    const int continue_price = packet.continue_gacha_price;
    const bool had_purchase = purchase != nullptr;
    GachaResults::Draw draw(packet, goods);
    draw.closed = Bind(this, [this, gacha_type, continue_count, continue_price, had_purchase](int button) {
        // Yes on the results means another draw. The guide's closing event is left out then, as
        // GachaPurchaseContinue sends it itself if the goods are gone.
        if (button == kYes) {
            GachaPurchaseContinue(gacha_type, continue_count, continue_price);
        } else {
            Tutorial::Current().CustomEvent("GachaResultClose", Value(Ref<PAGE_Shop>(this)));
        }
        // The gauges wait until the results are closed. A draw bought as a shop's product leaves
        // them alone.
        if (!had_purchase) RefreshMileagePoints();
    });
    GachaResults::Open(draw);
}

void PAGE_Shop::GachaDialogue_SetGacha() {
    const auto gacha =
        mCS_ItemShop_List.Find([](const auto& shop) { return shop->shop_type == eITEM_SHOP_TYPE::CIncludeGacha; });
    // Takes the same path as a click, so nothing happens if gacha is already chosen, or if it is
    // not in the strip.
    if (gacha) OnClickedSeller(gacha);
}

// With `focus` the list first moves the goods into view, at once, so that their entry is there to return.
Ref<SceneObject> PAGE_Shop::GachaDialogue_GetDialogueBtn(int gacha_type, bool focus) {
    // The place in the gacha goods is used as the place in the product scroll. The two match only
    // while the gacha seller is chosen, so GachaDialogue_SetGacha has to come first. Unknown
    // goods, or an entry that is not in the scroll, give an empty reference.
    const int index = Gacha().GachaShopGoodsList().FindIndex(
        [&](const Shared<CS_GachaShopGoods>& goods) { return goods->gacha_type == gacha_type; });
    if (index < 0) return {};
    if (focus) {
        m_ProductScroll->AdjustConstrainHeadIndex(index, true);
        m_ProductScroll->UpdateScrollbars();
    }
    for (const auto& item : m_ProductScroll->GetList()) {
        if (item->Index() == index) return &item->ItemComponent<UIPageShopProductContent>()->Object();
    }
    return {};
}

// Mileage

void PAGE_Shop::OnPurchaseMileageProductClicked() {
    Sound(eSoundPreload::UI_Button_B);
    // Purchases made in the popup can change the points, so it calls back to have the gauges read
    // again.
    POPUP_PurchaseMileageProduct::OpenPopup(PlayerMileageData::Instance().MiilagePointShopDataList(),
                                            Bind(this, [this] { RefreshMileagePoints(); }));
}

void PAGE_Shop::OnGachaMileageHelpTooTipClicked() {
    Sound(eSoundPreload::UI_ToolTip);
    TooltipManager::Instance().ShowHelpTooltip(GlobalData::GetLocalizeText("PAGE_GachaShop_HelpTooltip"),
                                               m_MileageHelpTooTipTransform,
                                               TooltipProperty::eTooltipPivot::BottomLeft);
}

// Each frame

void PAGE_Shop::OnLateUpdate() {
    // The arrows follow the drag on every frame, the countdown runs once a second or when forced.
    // Unscaled time keeps it going even if the game's time is slowed or stopped.
    UpdateProductArrows();
    tmpCheckSeconds += Time::UnscaledDelta();
    if (tmpCheckSeconds < 1.0f && !mCheckSecondsForceUpdate) return;
    tmpCheckSeconds = 0;
    mCheckSecondsForceUpdate = false;
    UpdateCountdown();
}

void PAGE_Shop::UpdateProductArrows() {
    if (!m_ProductScroll || m_ProductArrows.Count() < 2) return;
    const bool movable = m_ProductScroll->ShouldMove();
    const float amount = m_ProductScroll->DragAmount().x;
    // The first arrow shows while there is more ahead, the second while there is something behind:
    // an amount of 0 shows only the first, 0.5 both and 1 only the second. The small margins keep
    // rounding at the ends from showing an arrow.
    const std::array<bool, 2> now = {movable && amount < 0.999f, movable && amount > 0.001f};
    for (int side = 0; side < 2; ++side) {
        // An arrow is touched only when its state changes, so a running tween is not started again
        // each frame. On the first pass there is no last state and both are set.
        if (tmpLastShouldMove && (*tmpLastShouldMove)[side] == now[side]) continue;
        m_ProductArrows[side]->SetAlpha(now[side] ? 1.0f : 0.0f);
        if (side < m_ProductArrowTweens.Count()) {
            const auto& tween = m_ProductArrowTweens[side];
            if (now[side]) {
                tween->PlayForward();
            } else {
                tween->SetEnabled(false);
            }
        }
    }
    tmpLastShouldMove = now;
}

void PAGE_Shop::UpdateCountdown() {
    // A copy rather than a reference, as closing the shop and asking again below may replace the
    // selection while it is still in use.
    const auto shop = mCurrentSelectedShopData;
    if (!shop || !IsServerShop(shop->shop_type)) return;
    // The earlier of the two times counts, and a tie counts as the end. An end at 18:00 and a
    // close at 12:00 give the "LeftTime" text with 12:00 as the target.
    const bool ends = shop->end_time <= shop->close_time;
    const DateTime target = ends ? shop->end_time : shop->close_time;
    const std::string type_name(EnumName(shop->shop_type));
    const std::string alarm = GlobalData::GetLocalizeText("PAGE_Shop_Alarm_" + type_name);
    const DateTime now = HalvTime::REAL_TIME();
    // Held at zero once the target has passed, so no negative time is shown until the reply brings
    // new shops.
    const std::string remaining = HalvTime::Parser(target > now ? target - now : TimeSpan());
    std::string key = ends ? "PAGE_Shop_EndTime_" + type_name : "PAGE_Shop_LeftTime_" + type_name;
    // Only the "EndTime" texts have a default for types without their own; a "LeftTime" key is
    // used as it is.
    if (ends && !GlobalData::LocalizeTextContain(key)) key = "PAGE_Shop_EndTime_Default";
    const std::string time_text = GlobalData::GetLocalizeText(key, remaining);
    if (mCurrentLeaveTimeText) mCurrentLeaveTimeText->SetTextWeb(alarm + time_text);
    // At the exact target the text shows zero and the shop stays; it closes at the first check
    // after that. It is closed before asking, because the request sends the cached shops along.
    if (now > target) {
        Shops().CloseShop(shop->shop_type, shop->tbl_shop_idn);
        RefreshItemShop();
    }
}

}  // namespace zqd
