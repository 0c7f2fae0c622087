#pragma once

#include <string>

#include "base/delegate.h"
#include "base/shared.h"
#include "engine/scene/component.h"
#include "net/packets/fwd.h"

namespace zqd {

class PAGE_InAppPackage;
class QJUI_ImageLoader;
class UITweener;
class UIWidget;

// A small banner of the package page: its picture, a grey cover while the package cannot be bought, a frame while it
// is chosen, a spinner while its picture loads and a clock that wiggles now and then while the package is on sale
// for a time.
class UIPageInAppPackageBannerContent : public Component {
    ZQD_COMPONENT(UIPageInAppPackageBannerContent, Component);

public:
    void Init(const Ref<PAGE_InAppPackage>& page, const Shared<CS_IAPPackagePageInfoData>& package);
    void UnInit();
    void SetupActiveFrame(bool on);
    bool IsNeedBannerLoad() const;
    // Runs `loaded` once the picture has come, or failed to come; not at all when it is there already.
    void LoadBanner(Action loaded);
    void PlayBigBannerLoadingIcon(bool loading);
    void BannerLoadingEndCallback(bool applied);
    void OnClick();

    int PackageIDN() const { return mPackageIDN; }
    bool IsBlocked() const;

    Ref<QJUI_ImageLoader> m_Banner;
    Ref<UIWidget> m_Block;
    Ref<UIWidget> m_ActiveFrame;
    Ref<UITweener> m_LoadingTween;
    Ref<UIWidget> m_LoadingIcon;
    Ref<UIWidget> m_TimeLimitIcon;
    Ref<UITweener> m_TimeLimitRotate;

private:
    void OnLateUpdate() override;
    float WiggleWait() const;

    int mPackageIDN = -1;
    Ref<PAGE_InAppPackage> mPAGE_InAppPackage;
    std::string mBannerURL;
    bool mHasTimeLimit = false;
    float mHasTimeWaitTime = 1;
    Action mBannerLoadingEndCallback;
};

}  // namespace zqd
