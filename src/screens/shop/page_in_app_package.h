#pragma once

#include <string>

#include "base/date_time.h"
#include "base/list.h"
#include "base/shared.h"
#include "net/packets/fwd.h"
#include "net/packets/purchase_enums.h"
#include "player/record_lists.h"
#include "qjlib/engine/qjx_component_pool.h"
#include "ui/framework/page_base.h"
#include "ui/widgets/ui_draggable_panel2.h"

namespace zqd {

class LocalizeText;
class QJUI_ImageLoader;
class UILabel;
class UIPageInAppPackageBannerContent;
class UIScrollView;
class UISprite;
class UITweener;
class UIWidget;

// The packages sold for money. A list of small banners, one a package, beside the chosen package: its big banner, its
// state with a countdown, its rewards, its details and its price, with a button to buy it and one to deliver earlier
// purchases. A purchase asks the server first, then the store, then fetches the bought package again.
class PAGE_InAppPackage : public PageBase {
    ZQD_COMPONENT(PAGE_InAppPackage, PageBase);

public:
    // The image cache folder of the banners.
    static constexpr char IAPPACKAGE_PATH[] = "iappackage";

    struct TmpSortContainer {
        DateTime end_time;
        Shared<CS_IAPPackagePageInfoData> cs_data;
    };

    // "PACKAGE_BANNER_SMALL_7" or "PACKAGE_BANNER_BIG_7".
    static std::string GetBannerTag(int package_idn, bool small);
    // The order of the page: buyable packages that sort by time first, by their end and then their order; the rest
    // buyable first, then by order. Offers that open first by themselves stand here only while they are offered.
    static List<Shared<CS_IAPPackagePageInfoData>> OrderPackages(const Records<CS_IAPPackagePageInfoData>& packages);

    Routine PostInit() override;
    void UnInit() override;
    void Refresh() override;
    void Begin() override;
    ValueList ConvertShortcutParams(const std::string& text) override;

    void OnBannerContentOrderClick(const Ref<UIPageInAppPackageBannerContent>& banner);
    void OnPurchaseClicked();
    void OnPurchaseSyncClicked();
    void OnInformationClicked(const std::string& link);
    void OnPackagePurchaseCheckHandler(eInAppPurchaseResult result, const std::string& message,
                                       const std::string& product_id);
    void InAppPurchaseHandler(eInAppPurchaseResult result, const std::string& message);
    void GetPackageInfoList(bool forced);
    void BigBannerApplyFinishedCallabck(bool applied);

    bool IsUpdatePaused() const { return mUpdatePause; }

    Ref<UIScrollView> m_BannerInOrderScrollView;
    Ref<UIWidget> m_BannerGrid;
    Ref<UIPageInAppPackageBannerContent> m_BannerTamplate;
    Ref<QJUI_ImageLoader> m_BigBanner;
    Ref<UITweener> m_LoadingTween;
    Ref<UIWidget> m_LoadingIcon;
    Ref<UIWidget> m_RewardListFrame;
    Ref<UISprite> m_RewarFrameBig;
    Ref<LocalizeText> m_RewardListTitle;
    Ref<UISprite> m_RewardFrameShort;
    Ref<UIDraggablePanel2> m_RewardListScroll;
    Ref<UIWidget> m_DetailInfoFrame;
    Ref<UILabel> m_DetailInfoText;
    Ref<UILabel> m_PurchaseCountText;
    Ref<UILabel> m_PackagePrice;
    Ref<UIWidget> m_RestoreAlarmIcon;

private:
    using Items = UIDraggablePanel2::Items;

    void ClearAllData();
    Shared<CS_IAPPackagePageInfoData> FindPackage(int package_idn) const;
    Routine LoadSmallBanners();
    void ShowLoadingIcon(bool shown);
    void ShowCountdown();
    void OnLateUpdate() override;
    void G2C_PackageStateInfoGetAckHandler(const G2C_InAppPackagePageInfoListGetAck& packet);
    void G2C_InAppPackagePageInfoRelayDataGetAckHandler(const G2C_InAppPackagePageInfoRelayDataGetAck& packet);
    void RewardScrollChangeIndexDelegate(const Items& items);

    QJX_ComponentPool<UIPageInAppPackageBannerContent> mBannerTemplatePool;
    List<Ref<UIPageInAppPackageBannerContent>> mBannerUseList;
    List<Shared<CS_IAPPackagePageInfoData>> mPackageInfoDataList;
    int mCurrentSelectPackageIDN = -1;
    Shared<CS_IAPPackagePageInfoData> mCurrentSelectedPackage;
    bool mUpdatePause = true;
    bool mForceLateUpdate = false;
    bool mHasResetTime = false;
    std::string mHasResetTimePrefix;
    DateTime mHasResetTimeTime = DateTime::MinValue();
    Routine mSmallBannerCoroutine;
    float tmpCheckSeconds = 0;
};

}  // namespace zqd
