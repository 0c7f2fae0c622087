/*
 * Runs the gacha screen on the shop, goods and mileage data held by the player objects. Begin asks
 * for the shop info, and its reply builds the banners, dots and mileage points before Refresh
 * fills the lists. Banners are kept in mBannerList, which the dots and the carousel count by,
 * while goods are read from the player data at each use. A draw passes through GachaPurchase, the
 * popup's answer, G2C_GachaShopAckHandler and OpenResult, and the reveal's close callback can lead
 * back to GachaPurchase. mIsButtonLock is on while a reveal is open, so that a second draw does
 * not start under it.
 */
#include "screens/shop/page_gacha_shop.h"

#include "base/shared_list.h"
#include "client/network.h"
#include "client/network_handler.h"
#include "engine/scene/describe.h"
#include "engine/templates/layout_box.h"
#include "engine/toolkit/ui_widget.h"
#include "net/packets/reward.h"
#include "net/packets/shop.h"
#include "player/player_data.h"
#include "player/player_gacha_shop_data.h"
#include "player/player_mileage_data.h"
#include "screens/shop/gacha_results.h"
#include "screens/shop/popup_gacha_shop_purchase.h"
#include "screens/shop/popup_purchase_mileage_product.h"
#include "screens/shop/ui_page_gacha_shop_banner_content.h"
#include "screens/shop/ui_page_gacha_shop_goods_content.h"
#include "screens/shop/ui_page_gacha_shop_mileage_point.h"
#include "shell/game_main.h"
#include "system/global_data.h"
#include "system/halv_time.h"
#include "ui/alarm_manager.h"
#include "ui/anim/sound_manager.h"
#include "ui/framework/popup_manager.h"
#include "ui/requests/shop.h"
#include "ui/services/tutorial.h"
#include "ui/tooltips/tooltip_manager.h"
#include "ui/widgets/list_rows.h"

namespace zqd {

namespace {

// Goods that all fit, as on a wide screen, stand in the middle of the list; more scroll from the first.
void RefreshGoodsList(UIDraggablePanel2& list, int count) {
    list.Refresh(count);
    // ShouldMove depends on the size of the content, so the bounds measured before Refresh have to
    // go first.
    list.InvalidateBounds();
    if (list.ShouldMove()) {
        // A list that scrolls keeps its position, so a refresh after a draw does not jump back to
        // the first goods.
        list.content_pivot = UIWidget::Pivot::Left;
        return;
    }
    list.content_pivot = UIWidget::Pivot::Center;
    list.ResetPosition();
}

}  // namespace

ZQD_DESCRIBE(PAGE_GachaShop) {
    ZQD_FIELDS(m_BannerScrollView, m_GoodsScrollView, m_DotGrid, m_DotTemplate, m_MileagNoneWidget, m_MileagePoint_One,
               m_MileagePoint_Two, m_PurchaseMileageProductButton, m_HelpTooTipButton);
    ZQD_HANDLERS(OnPurchaseMileageProductClicked, OnHelpTooTipClicked);
}

namespace {

PlayerGachaShopData& Gacha() {
    return PlayerGachaShopData::Instance();
}

const Records<CS_GachaShopGoods>& Goods() {
    return Gacha().GachaShopGoodsList();
}

}  // namespace

// Arriving and leaving

Routine PAGE_GachaShop::PostInit() {
    m_BannerScrollView->Init(0, Bind(this, &PAGE_GachaShop::InitBanner), Bind(this, &PAGE_GachaShop::UnInitBanner),
                             Bind(this, &PAGE_GachaShop::ChangeBanner));
    m_GoodsScrollView->Init(0, Bind(this, &PAGE_GachaShop::InitGoods), Bind(this, &PAGE_GachaShop::UnInitGoods),
                            Bind(this, &PAGE_GachaShop::ChangeGoods));
    m_BannerScrollView->SetSwipeChangeIndexCallback(Bind(this, &PAGE_GachaShop::BannerSwipeChangeIndex));
    m_BannerScrollView->on_drag_started += Bind(this, [this] { OnPressBanner(true); });
    m_BannerScrollView->on_drag_finished += Bind(this, [this] { OnPressBanner(false); });
    m_MileagNoneWidget->SetAlpha(0);
    m_HelpTooTipButton->SetAlpha(0);
    UIPageGachaShopMileagePoint::HideAll(m_MileagePoint_One, m_MileagePoint_Two);
    m_PurchaseMileageProductButton->SetAlpha(0);
    return PageBase::PostInit();
}

void PAGE_GachaShop::Begin() {
    PageBase::Begin();
    // The lock is put on for a reveal and taken off when it closes, so a page left in between
    // would come back refusing draws.
    mIsButtonLock = false;
    C2G_GachaShopInfoGet request;
    request.need_force = Goods().Count() < 1;
    Network::Instance().Ask(request, Bind(this, &PAGE_GachaShop::G2C_GachaShopInfoGetAckHandler));
    Tutorial::Current().CheckAllDialogue();
}

void PAGE_GachaShop::Refresh() {
    PageBase::Refresh();
    m_BannerScrollView->Refresh(mBannerList.Count());
    RefreshGoodsList(*m_GoodsScrollView, Goods().Count());
    RefreshMileagePoint();
}

void PAGE_GachaShop::UnInit() {
    m_BannerScrollView->ItemDestroy();
    m_GoodsScrollView->ItemDestroy();
    for (const auto& dot : mDotsList) {
        // The template is reused as the first dot when the dots are made again, so only its clones
        // are destroyed.
        if (dot != m_DotTemplate) dot->Object().Destroy();
    }
    mDotsList.Clear();
    UIPageGachaShopMileagePoint::ReleaseAll(mMileagePointList);
    PageBase::UnInit();
}

void PAGE_GachaShop::G2C_GachaShopInfoGetAckHandler(const G2C_GachaShopInfoGetAck& packet) {
    if (packet.maintenance) AlarmManager::Instance().Show("PAGE_GachaShop_MaintenanceAlarmText");
    // The order matters: MakeDots counts mBannerList, Refresh walks the mileage points that
    // SetupMileage made, and the first dot can be lit only once the dots exist. Maintenance shows
    // its alarm but does not stop the page from filling.
    mBannerList = Gacha().BannersOrBlank();
    MakeDots();
    SetupMileage();
    Refresh();
    // Lights the first dot and sets the time of the first move; without it the start value
    // MinValue would make the carousel move at once.
    BannerSwipeChangeIndex(0, true, false);
    Tutorial::Current().CustomEvent("GachaInfoGet", Value(Ref<PAGE_GachaShop>(this)));
}

void PAGE_GachaShop::MakeDots() {
    for (const auto& dot : mDotsList) {
        if (dot != m_DotTemplate) dot->Object().Destroy();
    }
    mDotsList.Clear();
    // Starts at 1 because the template is the first dot: 4 banners need 3 clones, and 1 banner
    // needs none.
    for (int i = 1; i < mBannerList.Count(); ++i) CloneObjectOf(m_DotTemplate, &m_DotGrid->Object());
    LayoutBox::Flush();
    int index = 0;
    for (const Ref<SceneObject>& child : m_DotGrid->Object().Children()) {
        const auto dot = child->GetComponent<UIPageGachaShopDot>();
        // Dots just destroyed can still be children here; counting them would shift the dots
        // against the banners.
        if (!dot || child->IsDestroying()) continue;
        dot->Init(this, index++);
        mDotsList.Add(dot);
    }
}

void PAGE_GachaShop::SetupMileage() {
    UIPageGachaShopMileagePoint::ReleaseAll(mMileagePointList);
    const PlayerMileageData& mileage = PlayerMileageData::Instance();
    const auto& shops = mileage.MiilagePointShopDataList();
    if (!mileage.UseMileageSystem() || shops.IsEmpty()) {
        m_MileagNoneWidget->SetAlpha(1);
        return;
    }
    m_MileagNoneWidget->SetAlpha(0);
    m_HelpTooTipButton->SetAlpha(1);
    m_PurchaseMileageProductButton->SetAlpha(1);
    UIPageGachaShopMileagePoint::ShowForShops(mMileagePointList, m_MileagePoint_One, m_MileagePoint_Two, shops);
}

// The carousel

void PAGE_GachaShop::OnLateUpdate() {
    // mLastBannerMoveTime holds the time of the next move. With 10 seconds per banner, one that
    // came up at 12:00:00 is left on the first update after 12:00:10. A single banner stays where
    // it is.
    if (mBannerList.Count() < 2 || !(mLastBannerMoveTime < HalvTime::REAL_TIME())) return;
    m_BannerScrollView->ScrollMoveToNextItem();
}

void PAGE_GachaShop::OnDotClicked(int index) {
    m_BannerScrollView->UpdateHeadIndexMoveOnTop(index, false);
    BannerSwipeChangeIndex(index, true, false);
}

void PAGE_GachaShop::BannerSwipeChangeIndex(int index, bool begin, bool) {
    for (const auto& dot : mDotsList) dot->SetOn(dot->IDX() == index);
    // Only the begin of a swipe sets the time of the next move; a call without it just updates the
    // dots.
    if (begin) mLastBannerMoveTime = HalvTime::REAL_TIME().AddSeconds(BANNER_NEXT_TIME_SECOND);
}

// A held banner is only noted; the carousel moves on regardless.
void PAGE_GachaShop::OnPressBanner(bool pressed) {
    mIsBannerReleased = !pressed;
}

void PAGE_GachaShop::InitBanner(const Items& items) {
    for (const auto& item : items) item->ItemComponent<UIPageGachaShopBannerContent>()->Init(this);
}

void PAGE_GachaShop::UnInitBanner(const Items& items) {
    for (const auto& item : items) item->ItemComponent<UIPageGachaShopBannerContent>()->UnInit();
}

void PAGE_GachaShop::ChangeBanner(const Items& items) {
    FillRows<UIPageGachaShopBannerContent>(
        items, mBannerList,
        [](UIPageGachaShopBannerContent& banner, const auto& entry, int index) { banner.Setup(index, entry); });
}

// The goods

void PAGE_GachaShop::InitGoods(const Items& items) {
    for (const auto& item : items) {
        item->ItemComponent<UIPageGachaShopGoodsContent>()->Init(Bind(this, &PAGE_GachaShop::OnGachaPurchaseHandler));
    }
}

void PAGE_GachaShop::UnInitGoods(const Items& items) {
    for (const auto& item : items) item->ItemComponent<UIPageGachaShopGoodsContent>()->UnInit();
}

void PAGE_GachaShop::ChangeGoods(const Items& items) {
    FillRows<UIPageGachaShopGoodsContent>(
        items, Goods(), [](UIPageGachaShopGoodsContent& row, const auto& goods) { row.Setup(goods); });
}

Ref<SceneObject> PAGE_GachaShop::GetDialogueBtn(int gacha_type, bool focus) {
    const int index = Goods().FindIndex([&](const auto& goods) { return goods->gacha_type == gacha_type; });
    if (index < 0) return {};
    // Scrolled into place before GetItem, since goods outside the visible part may have no row.
    if (focus) m_GoodsScrollView->UpdateHeadIndexMoveOnTop(index, true);
    const auto item = m_GoodsScrollView->GetItem(index);
    return item ? &item->ItemComponent<UIPageGachaShopGoodsContent>()->Object() : Ref<SceneObject>();
}

// A draw

void PAGE_GachaShop::OnGachaPurchaseHandler(const Shared<CS_GachaShopGoods>& goods) {
    // The count 0 marks a first draw, so the price 0 here does not mean a free one: GachaPurchase
    // works the price out itself.
    if (goods) GachaPurchase(goods->gacha_type, 0, 0);
}

// Returns true when the confirmation popup was opened, which does not yet mean that a draw was
// made.
bool PAGE_GachaShop::GachaPurchase(int gacha_type, int continue_count, int continue_price) {
    // The result comes with the reply: until then the goods show the price and free draw as they were, and another
    // draw from them would be charged what the page does not show, or refused when it is not held.
    if (mIsButtonLock || NetworkHandler::Instance().IsAwaited_G2C<G2C_GachaShopAck>()) return false;
    const auto goods = Gacha().GetGachaItem(gacha_type);
    if (!goods) {
        // A repeat draw chosen in the reveal has not sent this event yet, as the close callback
        // leaves it out for yes.
        Tutorial::Current().CustomEvent("GachaResultClose", Value(Ref<PAGE_GachaShop>(this)));
        AlarmManager::Instance().Show("PAGE_GachaShop_MaintenanceAlarmText");
        return false;
    }
    int price = continue_price;
    // The price passed in counts only for a repeat. With a gacha_price of 300, a first draw costs
    // 300, or 0 while the free draw is open, and a repeat with a continue_price of 270 costs 270.
    if (continue_count < 1) price = Gacha().IsFreeGachaNow(goods) ? 0 : goods->gacha_price;
    PlayerData& player = PlayerData::Instance();
    if (player.NeedForcedDialogue(eFORCED_DIALOGUE_TYPE::GachaGuide) &&
        !player.IsEnoughPoint(goods->point_type, price, ePointMixDisableContents::GachaPurchase)) {
        // In the guide, a player short of points sees no popup; the event that otherwise follows a
        // completed draw is sent instead, and no request goes out.
        Tutorial::Current().CustomEvent("GachaAck", Value(Ref<PAGE_GachaShop>(this)));
        return false;
    }
    // The price goes to the popup only; the request names the gacha and the count.
    POPUP_GachaShopPurchase::OpenPopup(
        goods, price, "", Bind(this, [this, gacha_type, continue_count](int button) {
            if (button != kYes) return;
            C2G_GachaShop request;
            request.gacha_type = gacha_type;
            // Checked when the player answers, not when the popup opens. At last step 1 of the
            // guide the request is for gacha 9001, whatever goods were chosen.
            PlayerData& player = PlayerData::Instance();
            if (player.NeedForcedDialogue(eFORCED_DIALOGUE_TYPE::GachaGuide) &&
                player.GetForcedDialogueLastStep(eFORCED_DIALOGUE_TYPE::GachaGuide) == 1) {
                request.gacha_type = DIALOGUE_GACHA_TYPE;
            }
            request.continue_count = continue_count;
            Network::Instance().Ask(request, Bind(this, &PAGE_GachaShop::G2C_GachaShopAckHandler));
        }));
    return true;
}

void PAGE_GachaShop::G2C_GachaShopAckHandler(const G2C_GachaShopAck& packet) {
    // An empty list is no draw either: no reveal reads a first product that is not there.
    if (!packet.gacha_product_list || packet.gacha_product_list->IsEmpty()) {
        if (packet.result == eGachaShopResult::NeedRefresh) {
            GameMain::Instance().LoadPage("PAGE_PageRelay", {"PAGE_GachaShop"});
        } else {
            AlarmManager::Instance().Show("POPUP_GachaShopPurchase_ErrNotProduct");
        }
        RefreshMileagePoint();
        return;
    }
    // The goods can stand at the same indexes after a draw, so the live rows have to be marked or
    // they would keep the old price and free draw.
    for (const auto& item : m_GoodsScrollView->GetList()) item->NeedRefresh = true;
    RefreshGoodsList(*m_GoodsScrollView, Goods().Count());
    Tutorial::Current().CustomEvent("GachaAck", Value(Ref<PAGE_GachaShop>(this)));
    if (packet.maintenance) {
        AlarmManager::Instance().Show("PAGE_GachaShop_MaintenanceAlarmText");
        // The draw has gone through, but no reveal opens, so the lock must stay off: no close
        // callback would lift it.
        return;
    }
    mIsButtonLock = true;
    OpenResult(packet);
}

void PAGE_GachaShop::OpenResult(const G2C_GachaShopAck& packet) {
    // Copied out of the packet, a reference that may be gone when the reveal closes.
    const int gacha_type = packet.gacha_type;
    const int continue_count = packet.continue_count;
    const int continue_price = packet.continue_gacha_price;
    GachaResults::Draw draw(packet, Gacha().GetGachaItem(gacha_type));
    draw.closed = Bind(this, [this, gacha_type, continue_count, continue_price](int button) {
        // Has to come off first, since GachaPurchase returns at once while the lock is on.
        mIsButtonLock = false;
        if (button == kYes) {
            GachaPurchase(gacha_type, continue_count, continue_price);
        } else {
            Tutorial::Current().CustomEvent("GachaResultClose", Value(Ref<PAGE_GachaShop>(this)));
        }
        RefreshMileagePoint();
    });
    GachaResults::Open(draw);
}

// Mileage

void PAGE_GachaShop::RefreshMileagePoint() {
    UIPageGachaShopMileagePoint::RefreshAll(mMileagePointList);
}

void PAGE_GachaShop::OnPurchaseMileageProductClicked() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_B);
    // Points can change in the popup, so they are redrawn when it calls back.
    POPUP_PurchaseMileageProduct::OpenPopup(PlayerMileageData::Instance().MiilagePointShopDataList(),
                                            Bind(this, [this] { RefreshMileagePoint(); }));
}

void PAGE_GachaShop::OnHelpTooTipClicked() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_ToolTip);
    TooltipManager::Instance().ShowHelpTooltip(GlobalData::GetLocalizeText("PAGE_GachaShop_HelpTooltip"));
}

}  // namespace zqd
