/*
 * Shows the packages sold for money, with a row of small banners and the details of the selected
 * one. Refresh rebuilds the page from the player data: it orders the packages, takes a pooled
 * banner for each, starts loading their pictures and selects one through
 * OnBannerContentOrderClick, which fills the details. The replies to a list request and to a
 * finished purchase both end in Refresh. mUpdatePause keeps OnLateUpdate from asking for a new
 * list while a purchase or request is under way; code that sets it needs a path that lifts it, by
 * Refresh or by hand.
 */
#include "screens/shop/page_in_app_package.h"

#include <algorithm>

#include "base/format.h"
#include "base/parse.h"
#include "client/network.h"
#include "engine/scene/describe.h"
#include "engine/scene/time.h"
#include "engine/templates/layout_box.h"
#include "engine/toolkit/controls/ui_scroll_view.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_sprite.h"
#include "engine/toolkit/ui_widget.h"
#include "engine/tween/ui_tweener.h"
#include "net/packets/purchase.h"
#include "platform/zqd_iap.h"
#include "player/player_notice_data.h"
#include "player/player_package_data.h"
#include "qjlib/engine/qjui_image_loader.h"
#include "qjlib/qjx_util.h"
#include "screens/shop/package_purchase.h"
#include "screens/shop/popup_gem_confirm.h"
#include "screens/shop/ui_page_in_app_package_banner_content.h"
#include "shell/game_main.h"
#include "system/global_data.h"
#include "system/halv_time.h"
#include "system/localize_text.h"
#include "ui/alarm_manager.h"
#include "ui/anim/sound_manager.h"
#include "ui/widgets/ui_package_reward_item.h"
#include "ui/widgets/ui_url_click.h"

namespace zqd {

ZQD_DESCRIBE(PAGE_InAppPackage) {
    ZQD_FIELDS(m_BannerInOrderScrollView, m_BannerGrid, m_BannerTamplate, m_BigBanner, m_LoadingTween, m_LoadingIcon,
               m_RewardListFrame, m_RewarFrameBig, m_RewardListTitle, m_RewardFrameShort, m_RewardListScroll,
               m_DetailInfoFrame, m_DetailInfoText, m_PurchaseCountText, m_PackagePrice, m_RestoreAlarmIcon);
    ZQD_HANDLERS(OnPurchaseClicked, OnPurchaseSyncClicked);
}

namespace {

using Result = eInAppPurchaseResult;
using Package = CS_IAPPackagePageInfoData;

constexpr char kTexts[] = "PAGE_InAppPackage";
constexpr char kRecommendAlarm[] = "main_recommendpackage";

PlayerPackageData& Packages() {
    return PlayerPackageData::Instance();
}

std::string RemainingText(DateTime end) {
    return GlobalData::GetLocalizeText("PAGE_InAppPackage_StateAddedResetTime",
                                       HalvTime::Parser(end - HalvTime::REAL_TIME()));
}

// "00_banner", "001_banner" ... "012_banner": three digits, but the first banner's optional last one is left out.
std::string BannerName(int position) {
    return position == 0 ? std::string("00_banner") : Format("{0:000}_banner", position);
}

}  // namespace

std::string PAGE_InAppPackage::GetBannerTag(int package_idn, bool small) {
    // Package 12 gives PACKAGE_BANNER_BIG_12 for the big picture; the selection compares this tag
    // to see whether the picture is already up.
    return Format("PACKAGE_BANNER_{0}_{1}", small ? "SMALL" : "BIG", package_idn);
}

// Packages sorted by time come first, the soonest end leading, then the rest, with those on sale
// ahead of those that are not.
List<Shared<Package>> PAGE_InAppPackage::OrderPackages(const Records<Package>& packages) {
    List<TmpSortContainer> timed;
    List<Shared<Package>> plain;
    for (const Shared<Package>& package : packages) {
        DateTime sort_time = package->end_time;
        if (package->HasFlag(eIAPPackageFlag::PopupFirst)) {
            const DateTime shown_until = Packages().IsPackagePopupShowTimeInPAGE(package->package_idn);
            // A popup package whose page time is MinValue is left out of the list altogether.
            if (shown_until == DateTime::MinValue()) continue;
            // The earlier of the two ends counts: a package ending at 20:00 but shown until 18:00
            // sorts as 18:00.
            sort_time = std::min(sort_time, shown_until);
        }
        // A TimeSort package that cannot be bought loses its place at the front and joins the
        // plain ones.
        if (package->HasFlag(eIAPPackageFlag::TimeSort) && package->is_purchase_enable) {
            timed.Add({sort_time, package});
        } else {
            plain.Add(package);
        }
    }
    // Packages of order 1, 3 and 5, of which only the first is not for sale, come out as 3, 5, 1.
    plain.Sort([](const Shared<Package>& a, const Shared<Package>& b) {
        if (a->is_purchase_enable != b->is_purchase_enable) return a->is_purchase_enable;
        return a->order < b->order;
    });
    timed.Sort([](const TmpSortContainer& a, const TmpSortContainer& b) {
        if (a.end_time != b.end_time) return a.end_time < b.end_time;
        return a.cs_data->order < b.cs_data->order;
    });
    List<Shared<Package>> ordered;
    for (const TmpSortContainer& entry : timed) ordered.Add(entry.cs_data);
    ordered.AddRange(plain);
    return ordered;
}

// Arriving and leaving

Routine PAGE_InAppPackage::PostInit() {
    mUpdatePause = true;
    m_PurchaseCountText->SetText("");
    m_PackagePrice->SetText("");
    mBannerTemplatePool = QJX_ComponentPool<UIPageInAppPackageBannerContent>(
        &m_BannerTamplate->Object(),
        Bind(this, [this](Ref<SceneObject> source) { return source->Clone(&m_BannerGrid->Object()); }));
    m_BannerTamplate->Object().SetActive(false);
    m_RewardListScroll->Init(0, Unowned([](const Items& items) { PackagePurchase::InitRewardRows(items); }),
                             Unowned([](const Items& items) { PackagePurchase::RemoveRewardRows(items); }),
                             Bind(this, &PAGE_InAppPackage::RewardScrollChangeIndexDelegate));
    m_RewardListFrame->SetAlpha(0);
    m_DetailInfoFrame->SetAlpha(0);
    m_RestoreAlarmIcon->SetAlpha(0);
    ShowLoadingIcon(false);
    UIUrlClick::CHECK_URL_CLICK(
        m_DetailInfoText, false,
        Bind(this, [this](Ref<UILabel>, const std::string& link, Vector3) { OnInformationClicked(link); }));
    return PageBase::PostInit();
}

ValueList PAGE_InAppPackage::ConvertShortcutParams(const std::string& text) {
    // Text that is not a number gives no parameters, so the page opens as it does without a
    // shortcut.
    const std::optional<int> package_idn = TryParse<int>(text);
    if (!package_idn) return {};
    return {*package_idn};
}

void PAGE_InAppPackage::Begin() {
    PageBase::Begin();
    mCurrentSelectPackageIDN = QJX_Util::SafeCast<int>(Params(), 0, 0);
    mUpdatePause = false;
    Packages().HasPackagePageAlarm = false;
    PlayerNoticeData::Instance().AddDailyAlarmData(kRecommendAlarm);
    Refresh();
}

void PAGE_InAppPackage::UnInit() {
    // Paused first so that a late update sends no list request from a page being taken down. The
    // banners go back to the pool in ClearAllData before the pool itself is destroyed.
    mUpdatePause = true;
    m_BigBanner->UnSet();
    m_RewardListScroll->ItemDestroy();
    ClearAllData();
    mBannerTemplatePool.Destroy();
    PageBase::UnInit();
}

void PAGE_InAppPackage::ClearAllData() {
    // The routine walks the banners, so it has to stop before they are released. The selected
    // number is kept, which lets Refresh select the same package again.
    if (mSmallBannerCoroutine) mSmallBannerCoroutine.Stop();
    mSmallBannerCoroutine = nullptr;
    mBannerTemplatePool.ReleaseAll(mBannerUseList, [](UIPageInAppPackageBannerContent& banner) { banner.UnInit(); });
    mPackageInfoDataList.Clear();
}

// The list

void PAGE_InAppPackage::Refresh() {
    PageBase::Refresh();
    ClearAllData();
    m_RestoreAlarmIcon->SetAlpha(ZQDIAP::Instance().HasRestore() ? 1 : 0);

    const auto& packages = Packages().PackagePageInfoDataList();
    List<Shared<Package>> ordered = packages ? OrderPackages(*packages) : List<Shared<Package>>();
    if (ordered.IsEmpty()) {
        // With -1 no banner is found below, and the selection call then clears the details.
        mCurrentSelectPackageIDN = -1;
        AlarmManager::Instance().Show("PAGE_InAppPackage_Maintenance");
    } else {
        mPackageInfoDataList = std::move(ordered);
        // A package that has left the list, or a number that was never in it, gives way to the
        // first one.
        if (!FindPackage(mCurrentSelectPackageIDN)) mCurrentSelectPackageIDN = mPackageInfoDataList[0]->package_idn;
        // The template is switched on only while banners are taken, so it does not show as an
        // extra one.
        m_BannerTamplate->Object().SetActive(true);
        for (int i = 0; i < mPackageInfoDataList.Count(); ++i) {
            const Ref<UIPageInAppPackageBannerContent> banner = mBannerTemplatePool.POP();
            banner->Object().SetName(BannerName(i));
            banner->Object().SetActive(true);
            // In the order of the list, whichever pooled object it came from.
            banner->Object().SetSiblingIndex(i + 1);
            banner->Init(this, mPackageInfoDataList[i]);
            banner->SetupActiveFrame(false);
            mBannerUseList.Add(banner);
        }
        m_BannerTamplate->Object().SetActive(false);
        // The new banners must be laid out before the scroll position is worked out from them.
        LayoutBox::Flush();
        m_BannerInOrderScrollView->ResetPosition();
        mSmallBannerCoroutine = StartRoutine(LoadSmallBanners());
    }

    mUpdatePause = false;
    mForceLateUpdate = true;
    OnBannerContentOrderClick(mBannerUseList.Find([&](const Ref<UIPageInAppPackageBannerContent>& banner) {
        return banner->PackageIDN() == mCurrentSelectPackageIDN;
    }));
}

// One picture at a time, each waiting for its answer, a failed one too.
Routine PAGE_InAppPackage::LoadSmallBanners() {
    const List<Ref<UIPageInAppPackageBannerContent>> waiting =
        mBannerUseList.FindAll([](const auto& banner) { return banner && banner->IsNeedBannerLoad(); });
    for (const Ref<UIPageInAppPackageBannerContent>& banner : waiting) {
        if (!banner) continue;
        // The wait for this flag also ends when the banner is gone or its number is -1, so a
        // released banner does not hold up those after it.
        bool loaded = false;
        banner->LoadBanner(Bind(this, [&loaded] { loaded = true; }));
        while (!loaded && banner && banner->PackageIDN() != -1) co_await NextFrame();
    }
    mSmallBannerCoroutine = nullptr;
}

void PAGE_InAppPackage::OnBannerContentOrderClick(const Ref<UIPageInAppPackageBannerContent>& banner) {
    // Off until the new package proves to have an end; otherwise the old countdown would go on
    // under it.
    mHasResetTime = false;
    for (const Ref<UIPageInAppPackageBannerContent>& each : mBannerUseList) {
        // Needs the old number, so it runs before the selection changes. Choosing the same banner
        // turns its frame off and on again.
        if (each && each->PackageIDN() == mCurrentSelectPackageIDN) each->SetupActiveFrame(false);
    }
    if (banner) {
        mCurrentSelectPackageIDN = banner->PackageIDN();
        banner->SetupActiveFrame(true);
    } else {
        mCurrentSelectPackageIDN = -1;
    }
    // Set before ShowDetails, because the reward list's rows are filled from this field.
    mCurrentSelectedPackage = FindPackage(mCurrentSelectPackageIDN);

    if (!mCurrentSelectedPackage) {
        m_BigBanner->UnSet();
        ShowLoadingIcon(false);
        m_PurchaseCountText->SetText("");
        m_RewardListFrame->SetAlpha(0);
        m_DetailInfoFrame->SetAlpha(0);
        m_DetailInfoText->SetText("");
        m_PackagePrice->SetText(PackagePurchase::PriceText(nullptr));
        return;
    }
    const Package& package = *mCurrentSelectedPackage;

    const std::string tag = GetBannerTag(package.package_idn, false);
    // The same picture stays up when Refresh selects the same package again, without a reload or
    // the loading icon.
    if (m_BigBanner->ImageTag() != tag) {
        m_BigBanner->UnSet();
        ShowLoadingIcon(true);
        // Set before the picture is asked for, so that an answer at once still takes the loading
        // icon away.
        m_BigBanner->SetCallbackApply(Bind(this, &PAGE_InAppPackage::BigBannerApplyFinishedCallabck));
        const std::string path = GlobalData::WebImageSavePath(IAPPACKAGE_PATH, package.banner_url_2);
        if (package.banner_url_2.empty() || path.empty()) {
            m_BigBanner->NoImage();
        } else {
            m_BigBanner->Setup(tag, package.banner_url_2, path);
        }
    }

    m_PurchaseCountText->SetText(package.package_purchase_state);
    mHasResetTimePrefix = package.package_purchase_state;
    DateTime countdown_end = DateTime::MinValue();
    // MaxValue stands for no end and MinValue for no countdown. A package with end_time MaxValue
    // and neither flag shows its state text alone; with PopupFirst alone it counts down to the end
    // of its popup time, and a real end_time goes before that.
    if (package.HasFlag(eIAPPackageFlag::StateResetTime) || package.end_time != DateTime::MaxValue()) {
        countdown_end = package.end_time;
    } else if (package.HasFlag(eIAPPackageFlag::PopupFirst)) {
        countdown_end = Packages().GetPackagePopupShowTimeEnd(package.package_idn);
    }
    if (countdown_end != DateTime::MinValue()) {
        mHasResetTime = true;
        mHasResetTimeTime = countdown_end;
        ShowCountdown();
    }

    PackagePurchase::ShowDetails({m_RewardListFrame, m_RewarFrameBig, m_RewardFrameShort, m_RewardListTitle,
                                  m_RewardListScroll, m_DetailInfoFrame, m_DetailInfoText},
                                 package);
    m_PackagePrice->SetText(PackagePurchase::PriceText(&package));
}

Shared<Package> PAGE_InAppPackage::FindPackage(int package_idn) const {
    return mPackageInfoDataList.Find(
        [&](const Shared<Package>& package) { return package->package_idn == package_idn; });
}

void PAGE_InAppPackage::ShowCountdown() {
    m_PurchaseCountText->SetText(mHasResetTimePrefix + RemainingText(mHasResetTimeTime));
}

void PAGE_InAppPackage::ShowLoadingIcon(bool shown) {
    m_LoadingIcon->SetAlpha(shown ? 1 : 0);
    if (shown) {
        m_LoadingTween->PlayForward();
    } else {
        // Alpha 0 does not stop the tween, so it is disabled together with the icon.
        m_LoadingTween->SetEnabled(false);
    }
}

// The icon goes whether or not a picture was applied, so a failed load does not leave it on.
void PAGE_InAppPackage::BigBannerApplyFinishedCallabck(bool /*applied*/) {
    ShowLoadingIcon(false);
}

void PAGE_InAppPackage::RewardScrollChangeIndexDelegate(const Items& items) {
    PackagePurchase::ChangeRewardRows(items, mCurrentSelectedPackage.Get());
}

// Once a second: the countdown, and a new day's list.

void PAGE_InAppPackage::OnLateUpdate() {
    // With frames of 0.4 seconds the third one, at 1.2, gets through, and counting starts from 0
    // again. Unscaled time keeps the countdown going when the game's time scale is 0.
    tmpCheckSeconds += Time::UnscaledDelta();
    if (tmpCheckSeconds <= 1.0f && !mForceLateUpdate) return;
    tmpCheckSeconds = 0;
    // Comes before the pause test so that the countdown goes on during a purchase.
    if (mHasResetTime && mCurrentSelectedPackage) ShowCountdown();
    if (mUpdatePause) return;
    mForceLateUpdate = false;
    // Dates are compared, not hours: an update at 23:59 is one day old at 00:01.
    const DateTime today = HalvTime::REAL_TIME().Date();
    const DateTime updated = Packages().LastPackageStateUpdateTime().Date();
    if ((today - updated).TotalDays() >= 1) GetPackageInfoList(true);
}

void PAGE_InAppPackage::GetPackageInfoList(bool forced) {
    // Paused until Refresh runs on the reply; otherwise the same day change would send another
    // request a second later.
    mUpdatePause = true;
    C2G_InAppPackagePageInfoListGet request;
    request.forced = forced;
    Network::Instance().Ask(request, Bind(this, &PAGE_InAppPackage::G2C_PackageStateInfoGetAckHandler));
}

void PAGE_InAppPackage::G2C_PackageStateInfoGetAckHandler(const G2C_InAppPackagePageInfoListGetAck&) {
    Refresh();
}

// Buying

void PAGE_InAppPackage::OnPurchaseClicked() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_A);
    const Shared<Package> found = FindPackage(mCurrentSelectPackageIDN);
    AlarmManager& toasts = AlarmManager::Instance();
    if (!found) return toasts.Show("PAGE_InAppPackage_NotExistData");
    const Package& package = *found;
    if (package.is_already_purchased) return toasts.Show("PAGE_InAppPackage_ErrAlreadyPurchase");
    if (!package.is_purchase_enable) {
        return toasts.Show(package.purchase_disable_reason.empty() ? std::string("PAGE_InAppPackage_ErrDisablePurchase")
                                                                   : package.purchase_disable_reason);
    }
    if (GameMain::Instance().CheckIAPRestoreSilent({}, true, false)) return;
    // Set after the early returns, none of which would lift it. A refused check or a failed
    // purchase lifts it; a successful one leaves it to Refresh.
    mUpdatePause = true;
    PackagePurchase::Check(package.package_idn, Bind(this, &PAGE_InAppPackage::OnPackagePurchaseCheckHandler));
}

void PAGE_InAppPackage::OnPackagePurchaseCheckHandler(Result result, const std::string& message,
                                                      const std::string& product_id) {
    if (result == Result::Success) {
        return PackagePurchase::Buy(product_id, Bind(this, &PAGE_InAppPackage::InAppPurchaseHandler));
    }
    PackagePurchase::ShowCheckRefusal(result, message, kTexts);
    mUpdatePause = false;
}

void PAGE_InAppPackage::InAppPurchaseHandler(Result result, const std::string& message) {
    if (result != Result::Success) {
        mUpdatePause = false;
        return PackagePurchase::ShowPurchaseFailure(result, message, kTexts);
    }
    AlarmManager::Instance().Show("PAGE_InAppPackage_SucceedPurchaseGem");
    mUpdatePause = true;
    // The reply refreshes the page, which rebuilds the list after the purchase and ends the pause.
    C2G_InAppPackagePageInfoRelayDataGet request;
    request.package_idn = mCurrentSelectPackageIDN;
    Network::Instance().Ask(request, Bind(this, &PAGE_InAppPackage::G2C_InAppPackagePageInfoRelayDataGetAckHandler));
}

void PAGE_InAppPackage::G2C_InAppPackagePageInfoRelayDataGetAckHandler(const G2C_InAppPackagePageInfoRelayDataGetAck&) {
    Refresh();
}

void PAGE_InAppPackage::OnPurchaseSyncClicked() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_B);
    // The icon is read again when the restore has finished, since that can change what HasRestore
    // reports.
    const auto finished = Bind(this, [this] { m_RestoreAlarmIcon->SetAlpha(ZQDIAP::Instance().HasRestore() ? 1 : 0); });
    GameMain::Instance().CheckIAPRestoreSilent(finished, false, true);
}

void PAGE_InAppPackage::OnInformationClicked(const std::string& link) {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_A);
    POPUP_GemPurchaseInformation::OpenLink(link);
}

}  // namespace zqd
