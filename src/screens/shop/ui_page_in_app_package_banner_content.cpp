/*
 * Shows one package as a small banner and passes clicks on to its page. Init sets the state but
 * loads no picture; LoadBanner does that as a separate step, and the image loader hands control
 * back through BannerLoadingEndCallback. The alpha of the cover doubles as the blocked state, and
 * the time-limit flag set in Init decides whether OnLateUpdate wiggles the clock. UnInit drops the
 * picture, the waiting callback and the page.
 */
#include "screens/shop/ui_page_in_app_package_banner_content.h"

#include "engine/scene/describe.h"
#include "engine/scene/time.h"
#include "engine/toolkit/ui_widget.h"
#include "engine/tween/ui_tweener.h"
#include "net/packets/purchase.h"
#include "player/player_package_data.h"
#include "qjlib/engine/qjui_image_loader.h"
#include "screens/shop/page_in_app_package.h"
#include "system/global_data.h"
#include "ui/anim/sound_manager.h"

namespace zqd {

ZQD_DESCRIBE(UIPageInAppPackageBannerContent) {
    ZQD_FIELDS(m_Banner, m_Block, m_ActiveFrame, m_LoadingTween, m_LoadingIcon, m_TimeLimitIcon, m_TimeLimitRotate);
    ZQD_HANDLERS(OnClick);
}

namespace {

constexpr float kBlockedAlpha = 0.6f;

// A PopupFirst package counts as limited only once it has a popup end time: MinValue is taken as
// none set, just as an end_time of MaxValue is taken as a sale without an end.
bool IsTimeLimited(const CS_IAPPackagePageInfoData& package) {
    if (package.HasFlag(eIAPPackageFlag::StateResetTime) || package.end_time != DateTime::MaxValue()) return true;
    return package.HasFlag(eIAPPackageFlag::PopupFirst) &&
           PlayerPackageData::Instance().GetPackagePopupShowTimeEnd(package.package_idn) != DateTime::MinValue();
}

}  // namespace

void UIPageInAppPackageBannerContent::Init(const Ref<PAGE_InAppPackage>& page,
                                           const Shared<CS_IAPPackagePageInfoData>& package) {
    mPAGE_InAppPackage = page;
    mPackageIDN = package->package_idn;
    mBannerURL = package->banner_url_1;
    PlayBigBannerLoadingIcon(false);
    m_Block->SetAlpha(package->is_purchase_enable ? 0 : kBlockedAlpha);
    mHasTimeLimit = IsTimeLimited(*package);
    m_TimeLimitIcon->SetAlpha(mHasTimeLimit ? 1 : 0);
    mHasTimeWaitTime = WiggleWait();
}

void UIPageInAppPackageBannerContent::UnInit() {
    m_Banner->UnSet();
    mPackageIDN = -1;
    mBannerURL.clear();
    mHasTimeLimit = false;
    mBannerLoadingEndCallback = nullptr;
    mPAGE_InAppPackage = nullptr;
}

void UIPageInAppPackageBannerContent::SetupActiveFrame(bool on) {
    m_ActiveFrame->SetAlpha(on ? 1 : 0);
}

bool UIPageInAppPackageBannerContent::IsNeedBannerLoad() const {
    // The tag is built from the package number and not from the address, so a loader that already
    // holds this package's picture is left alone.
    return m_Banner->ImageTag() != PAGE_InAppPackage::GetBannerTag(mPackageIDN, true);
}

bool UIPageInAppPackageBannerContent::IsBlocked() const {
    return m_Block->Alpha() > 0;
}

// The address comes from the server, so its cache file is named only through the guarded path; one that cannot be
// kept there shows no picture, and still ends the wait.
void UIPageInAppPackageBannerContent::LoadBanner(Action loaded) {
    if (!IsNeedBannerLoad()) return;
    PlayBigBannerLoadingIcon(true);
    m_Banner->UnSet();
    m_Banner->SetCallbackApply(Bind(this, &UIPageInAppPackageBannerContent::BannerLoadingEndCallback));
    // Stored before NoImage or Setup is called, since either of them may end the load and run
    // BannerLoadingEndCallback.
    mBannerLoadingEndCallback = std::move(loaded);
    const std::string path = GlobalData::WebImageSavePath(PAGE_InAppPackage::IAPPACKAGE_PATH, mBannerURL);
    if (mBannerURL.empty() || path.empty()) return m_Banner->NoImage();
    m_Banner->Setup(PAGE_InAppPackage::GetBannerTag(mPackageIDN, true), mBannerURL, path);
}

void UIPageInAppPackageBannerContent::PlayBigBannerLoadingIcon(bool loading) {
    m_LoadingIcon->SetAlpha(loading ? 1 : 0);
    if (loading) {
        m_LoadingTween->PlayForward();
    } else {
        m_LoadingTween->SetEnabled(false);
    }
}

void UIPageInAppPackageBannerContent::BannerLoadingEndCallback(bool /*applied*/) {
    PlayBigBannerLoadingIcon(false);
    // The callback is taken out of the member before it runs, so one that starts another load can
    // store a new callback there.
    mBannerLoadingEndCallback.Take()();
}

void UIPageInAppPackageBannerContent::OnClick() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_A);
    if (mPAGE_InAppPackage) mPAGE_InAppPackage->OnBannerContentOrderClick(this);
}

void UIPageInAppPackageBannerContent::OnLateUpdate() {
    if (!mHasTimeLimit) return;
    // Unscaled time keeps the wiggle at its pace whatever the game's time scale is.
    mHasTimeWaitTime -= Time::UnscaledDelta();
    if (mHasTimeWaitTime > 0) return;
    m_TimeLimitRotate->ResetToBeginning();
    m_TimeLimitRotate->PlayForward();
    mHasTimeWaitTime = WiggleWait();
}

// With a tween of 0.5 seconds the wait is 1 second, which leaves about half of each round for the
// clock to rest.
float UIPageInAppPackageBannerContent::WiggleWait() const {
    return 2 * m_TimeLimitRotate->duration;
}

}  // namespace zqd
