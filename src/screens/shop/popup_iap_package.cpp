/*
 * Shows a queue of packages for money in one popup, one at a time. Open puts the queue into the
 * request, Begin loads the first entry, and LoadNextPackage takes entries off the head until none
 * is left and the popup closes. A purchase runs as a chain of callbacks: the click asks for a
 * check, a good check starts the store purchase, and a good purchase asks for relay data, whose
 * answer moves on to the next package. The reward rows and the purchase steps share
 * mCurrentSelectedPackage, which LoadNextPackage sets and UnInit clears.
 */
#include "screens/shop/popup_iap_package.h"

#include "base/format.h"
#include "client/network.h"
#include "engine/scene/describe.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_sprite.h"
#include "engine/toolkit/ui_widget.h"
#include "net/packets/purchase.h"
#include "player/player_notice_data.h"
#include "player/player_package_data.h"
#include "qjlib/engine/qjui_image_loader.h"
#include "screens/shop/package_purchase.h"
#include "screens/shop/popup_gem_confirm.h"
#include "shell/game_main.h"
#include "system/global_data.h"
#include "system/localize_text.h"
#include "ui/alarm_manager.h"
#include "ui/anim/sound_manager.h"
#include "ui/framework/popup_manager.h"
#include "ui/widgets/ui_draggable_panel2.h"
#include "ui/widgets/ui_package_reward_item.h"
#include "ui/widgets/ui_url_click.h"

namespace zqd {

ZQD_DESCRIBE(POPUP_IAPPackage) {
    ZQD_FIELDS(m_BigBanner, m_RewardListFrame, m_RewarFrameBig, m_RewardFrameShort, m_RewardListTitle,
               m_RewardListScroll, m_DetailInfoFrame, m_DetailInfoText, m_PurchaseBtnText);
    ZQD_HANDLERS(OnCancelClicked, OnPurchaseClicked);
}

namespace {

using Result = eInAppPurchaseResult;

constexpr char kTexts[] = "PAGE_InAppPackage";
constexpr char kBannerFolder[] = "iappackage";
constexpr char kRecommendAlarm[] = "main_recommendpackage";

}  // namespace

void POPUP_IAPPackage::Open(List<Shared<PackagePopupPairData>> pairs, delegatePopupCallback callback) {
    const auto request = MakeShared<PopupIAPPackageProperty>();
    request->m_PackagePopupPairList = std::move(pairs);
    request->m_Callback = std::move(callback);
    PopupManager::Instance().OpenPopup(request);
}

// Wraps one package as a queue of one. m_PopupData stays unset, since LoadNextPackage needs only
// m_InfoData to show an entry.
void POPUP_IAPPackage::Open(const Shared<CS_IAPPackagePageInfoData>& package, delegatePopupCallback callback) {
    const auto pair = MakeShared<PackagePopupPairData>();
    pair->m_InfoData = package;
    Open({pair}, std::move(callback));
}

std::string POPUP_IAPPackage::GetBannerTag(int package_idn, bool small) {
    return Format("PACKAGE_BANNER_{0}_{1}", small ? "SMALL" : "BIG", package_idn);
}

void POPUP_IAPPackage::Init(int addedPanelDepth, const Shared<PopupProperty>& property) {
    mPackagePopupCheckIgnore = true;
    PopupBase::Init(addedPanelDepth, property);
    m_BigBanner->UnSet();
    // The first two callbacks use nothing of this popup, so they are unowned. The last is bound to
    // it because rows are filled from whichever package is on show at that moment.
    m_RewardListScroll->Init(0, Unowned([](const Items& items) { PackagePurchase::InitRewardRows(items); }),
                             Unowned([](const Items& items) { PackagePurchase::RemoveRewardRows(items); }),
                             Bind(this, &POPUP_IAPPackage::RewardScrollChangeIndexDelegate));
    m_RewardListFrame->SetAlpha(0);
    m_DetailInfoFrame->SetAlpha(0);
    UIUrlClick::CHECK_URL_CLICK(
        m_DetailInfoText, false,
        Bind(this, [this](Ref<UILabel>, const std::string& link, Vector3) { OnInformationClicked(link); }));
}

void POPUP_IAPPackage::Begin() {
    PopupBase::Begin();
    LoadNextPackage();
}

void POPUP_IAPPackage::HandleBackKeyClicked() {
    PopupBase::HandleBackKeyClicked();
    // Closes the whole popup, whatever is still queued. Unlike OnCancelClicked it neither moves on
    // to the next package nor raises the package page alarm.
    Close();
}

// Each call uses up one entry. With the queue A, an entry without m_InfoData, B: Begin shows A,
// the next call drops the empty entry and calls itself to show B, and the one after that finds the
// queue empty and closes. The self-call ends because TakeFirst has already shortened the queue.
void POPUP_IAPPackage::LoadNextPackage() {
    auto& queue = mProp->m_PackagePopupPairList;
    if (queue.IsEmpty()) {
        SetDefaultPlaySoundWhenClosed(false);
        return Close();
    }
    const Shared<PackagePopupPairData> pair = queue.TakeFirst();
    mCurrentSelectPackagePopup = pair->m_PopupData;
    mCurrentSelectedPackage = pair->m_InfoData;
    if (!mCurrentSelectedPackage) return LoadNextPackage();
    const CS_IAPPackagePageInfoData& package = *mCurrentSelectedPackage;

    // The tag is built from the package number, so a loader that already holds this package's
    // banner is left alone. Otherwise the old picture is unset before the new one is set up.
    const std::string tag = GetBannerTag(package.package_idn, false);
    if (m_BigBanner->ImageTag() != tag) {
        m_BigBanner->UnSet();
        m_BigBanner->Setup(tag, package.banner_url_2,
                           GlobalData::WebImageSavePath(kBannerFolder, package.banner_url_2));
    }

    PackagePurchase::ShowDetails({m_RewardListFrame, m_RewarFrameBig, m_RewardFrameShort, m_RewardListTitle,
                                  m_RewardListScroll, m_DetailInfoFrame, m_DetailInfoText},
                                 package);

    m_PurchaseBtnText->SetText(PackagePurchase::PriceText(&package));
    // Reached only by a package that is put on show; entries skipped for missing data leave no
    // save data.
    PlayerPackageData::Instance().UpdatePackagePopupSaveData(package.package_idn);
}

void POPUP_IAPPackage::RewardScrollChangeIndexDelegate(const Items& items) {
    PackagePurchase::ChangeRewardRows(items, mCurrentSelectedPackage.Get());
}

void POPUP_IAPPackage::OnInformationClicked(const std::string& link) {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_A);
    POPUP_GemPurchaseInformation::OpenLink(link);
}

void POPUP_IAPPackage::OnCancelClicked() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_A);
    // Declining raises the alarm flag for the package page, then moves on. The popup closes from
    // here only if the queue has run out.
    PlayerPackageData::Instance().HasPackagePageAlarm = true;
    PlayerNoticeData::Instance().ClearDailyAlarmData(kRecommendAlarm);
    LoadNextPackage();
}

void POPUP_IAPPackage::OnPurchaseClicked() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_A);
    if (!mCurrentSelectedPackage) return;
    if (!mCurrentSelectedPackage->is_purchase_enable) {
        return AlarmManager::Instance().Show("POPUP_Package_PurchaseAlready");
    }
    // A true result ends the click here, so neither the check nor the store purchase starts.
    if (GameMain::Instance().CheckIAPRestoreSilent({}, true, false)) return;
    PackagePurchase::Check(mCurrentSelectedPackage->package_idn,
                           Bind(this, &POPUP_IAPPackage::OnPackagePurchaseCheckHandler));
}

void POPUP_IAPPackage::OnPackagePurchaseCheckHandler(Result result, const std::string& message,
                                                     const std::string& product_id) {
    // The product id arrives with the answer to the check, so Buy cannot start before it. After a
    // refusal the same package stays up and can be tried again.
    if (result != Result::Success) return PackagePurchase::ShowCheckRefusal(result, message, kTexts);
    PackagePurchase::Buy(product_id, Bind(this, &POPUP_IAPPackage::InAppPurchaseHandler));
}

void POPUP_IAPPackage::InAppPurchaseHandler(Result result, const std::string& message) {
    if (result != Result::Success) return PackagePurchase::ShowPurchaseFailure(result, message, kTexts);
    AlarmManager::Instance().Show("PAGE_InAppPackage_SucceedPurchaseGem");
    C2G_InAppPackagePageInfoRelayDataGet request;
    // UnInit clears the package, so it is tested again here; 0 is sent when there is none.
    request.package_idn = mCurrentSelectedPackage ? mCurrentSelectedPackage->package_idn : 0;
    Network::Instance().Ask(request, Bind(this, &POPUP_IAPPackage::G2C_InAppPackagePageInfoRelayDataGetAckHandler));
}

// Nothing in the answer is read. Its arrival is the signal to go on, so the bought package stays
// on show until then.
void POPUP_IAPPackage::G2C_InAppPackagePageInfoRelayDataGetAckHandler(const G2C_InAppPackagePageInfoRelayDataGetAck&) {
    LoadNextPackage();
}

void POPUP_IAPPackage::UnInit() {
    m_BigBanner->UnSet();
    mCurrentSelectedPackage = nullptr;
    m_RewardListScroll->ItemDestroy();
    PopupBase::UnInit();
}

}  // namespace zqd
