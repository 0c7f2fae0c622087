/*
 * Works through a queue of packages, with the widgets it draws into and the steps of a purchase.
 * An Open call starts it; after that the popup framework, the buttons and the answers to requests
 * drive it. LoadNextPackage is the hub: Begin, a declined offer and a finished purchase lead to
 * it.
 */
#pragma once

#include <string>

#include "base/list.h"
#include "net/packets/fwd.h"
#include "net/packets/purchase_enums.h"
#include "ui/framework/popup_base.h"
#include "ui/requests/shop.h"

namespace zqd {

class DP2ListItemBase;
class LocalizeText;
class QJUI_ImageLoader;
class UIDraggablePanel2;
class UILabel;
class UISprite;
class UIWidget;

// Offers packages for money one after another: each until the player declines it or has bought it, and closes when
// none is left.
class POPUP_IAPPackage : public PopupOf<PopupIAPPackageProperty> {
    ZQD_COMPONENT(POPUP_IAPPackage, PopupBase);

public:
    using PackagePopupPairData = PopupIAPPackageProperty::PackagePopupPairData;

    // Entries are offered in list order. One without m_InfoData is skipped, and an empty list
    // closes the popup as soon as it begins.
    static void Open(List<Shared<PackagePopupPairData>> pairs, delegatePopupCallback callback);
    static void Open(const Shared<CS_IAPPackagePageInfoData>& package, delegatePopupCallback callback);
    // "PACKAGE_BANNER_BIG_7" or "PACKAGE_BANNER_SMALL_7".
    static std::string GetBannerTag(int package_idn, bool small);

    void Init(int addedPanelDepth, const Shared<PopupProperty>& property) override;
    void Begin() override;
    void HandleBackKeyClicked() override;
    void UnInit() override;

    void LoadNextPackage();
    void OnInformationClicked(const std::string& link);
    void OnCancelClicked();
    void OnPurchaseClicked();
    void OnPackagePurchaseCheckHandler(eInAppPurchaseResult result, const std::string& message,
                                       const std::string& product_id);
    // Success leads to the next package by way of a relay data request; failure leaves the current
    // one up.
    void InAppPurchaseHandler(eInAppPurchaseResult result, const std::string& message);

    Ref<QJUI_ImageLoader> m_BigBanner;
    Ref<UIWidget> m_RewardListFrame;
    Ref<UISprite> m_RewarFrameBig;
    Ref<UISprite> m_RewardFrameShort;
    Ref<LocalizeText> m_RewardListTitle;
    Ref<UIDraggablePanel2> m_RewardListScroll;
    Ref<UISprite> m_DetailInfoFrame;
    Ref<UILabel> m_DetailInfoText;
    Ref<UILabel> m_PurchaseBtnText;

private:
    using Items = List<Shared<DP2ListItemBase>>;
    void RewardScrollChangeIndexDelegate(const Items& items);
    void G2C_InAppPackagePageInfoRelayDataGetAckHandler(const G2C_InAppPackagePageInfoRelayDataGetAck& packet);

    Shared<CS_IAPPackagePopupData> mCurrentSelectPackagePopup;
    // Keeps the package alive after its entry has left the queue. Empty before Begin and after
    // UnInit, so handlers test it before use.
    Shared<CS_IAPPackagePageInfoData> mCurrentSelectedPackage;
};

}  // namespace zqd
