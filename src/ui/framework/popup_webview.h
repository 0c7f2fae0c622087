#pragma once

#include "net/packets/purchase_enums.h"
#include "platform/zqd_native.h"
#include "ui/framework/popup_base.h"
#include "ui/requests/common.h"

namespace zqd {

// The frame around the in-game web view. It shows its addresses one after another, and acts on the pages' messages to
// buy a package, go to a screen or open an address.
class POPUP_Webview : public PopupOf<WebviewPopupProperty> {
    ZQD_COMPONENT(POPUP_Webview, PopupBase);

public:
    static void OpenPopup(std::string url, bool showHideToday, delegatePopupCallback callback);
    static void OpenPopup(List<std::string> urls, bool showHideToday, delegatePopupCallback callback);

    void Init(int addedPanelDepth, const Shared<PopupProperty>& property) override;
    void Begin() override;
    void HandleBackKeyClicked() override;
    void Close() override;
    void UnInit() override;

    // True for a message that it has dealt with.
    bool OnWebViewEvent(ZQDNative::eWebViewState state, const WebViewMessage& message, const std::string& text);
    const std::string& CurrentURL() const { return mCurrentURL; }

private:
    void OnUpdate() override;
    void NextUrl();
    void NextUrlByTap();
    void NextUrlSoon();
    void Load(const std::string& url);
    void StopTimeout();
    void OfferSkip(bool offer);

    bool OnMessage(const WebViewMessage& message);
    bool OnPurchaseMessage(const WebViewMessage& message);
    bool OnAddressMessage(const std::string& raw);
    void OnPackageChecked(eInAppPurchaseResult result, const std::string& message, const std::string& productId);
    void OnPurchased(eInAppPurchaseResult result, const std::string& message);

    void OnNextClicked();
    void OnUICloseBtnClicked();
    void OnHideTodayClicked();

    Ref<UIWidget> m_CloseLabel;
    Ref<UIWidget> m_CloseBtn;
    Ref<UIWidget> m_HideTodayCheckBtn;
    Ref<SceneObject> m_Spinner;

    std::string mCurrentURL;
    // Of the next address.
    int mCurrentIndex = 0;
    float mTimeoutSeconds = 0;
    int mTimeoutTime = 15;
    bool mIgnoreTimecheck = true;
    // Whether the skip label takes clicks; whether the two buttons do.
    bool mClickEnable = false;
    bool mCloseClickEnable = false;
    bool bNext = false;
};

}  // namespace zqd
