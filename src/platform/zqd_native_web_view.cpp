/*
 * Shows web pages over the game and passes their events to the caller's callback. LoadWebView
 * creates the view on first use, stores the callback and starts loading; the page becomes visible
 * once OnWebViewLoaded reports success. Messages from the page go to the caller first, and the
 * built-in close commands apply only if it does not handle them. Closing releases the callback.
 */
#include <cmath>

#include "base/checked.h"
#include "base/guards.h"
#include "base/log.h"
#include "engine/window/screen.h"
#include "platform/zqd_native.h"
#include "player/player_flows.h"
#include "player/player_notice_data.h"

namespace zqd {

WebView::Insets ZQDNative::WebViewInsets(int screen_width, int screen_height) {
    constexpr double kAspect = 1200.0 / 800;
    constexpr double kMargin = 0.08;
    double vertical = std::nearbyint(screen_height * kMargin);
    // Fits a 3:2 page into the height left by the margin. A 1600 x 1000 screen gives vertical 80
    // and side 1600 - 1.5 * 920 = 220, so the insets are 40 and 110.
    double side = std::nearbyint(screen_width - kAspect * (screen_height - vertical));
    // The page is too wide, so the width decides instead. At 1050 x 1000 side is -330 and
    // narrow_side 84; vertical grows by 414 / 1.5 = 276 to 356, leaving a page of 966 x 644.
    if (side < 0) {
        const double narrow_side = std::nearbyint(screen_width * kMargin);
        vertical += (narrow_side - side) / kAspect;
        side = narrow_side;
    }
    return {ToInt(vertical / 2), ToInt(side / 2), ToInt(vertical / 2), ToInt(side / 2)};
}

void ZQDNative::CreateWebView() {
    mWebView = DeviceServices::Instance().web_view;
    if (!mWebView) return;
    mWebView->insets = WebViewInsets(Screen::Width(), Screen::Height());
    mWebView->on_load_begin = Bind(this, [this](Text url) { mWebViewCallback(eWebViewState::LoadBegin, {}, url); });
    mWebView->on_load_complete = Bind(this, &ZQDNative::OnWebViewLoaded);
    mWebView->on_message = Bind(this, &ZQDNative::OnWebViewMessage);
    mWebView->on_should_close = Bind(this, [this] {
        CloseWebView(false);
        return true;
    });
}

void ZQDNative::LoadWebView(Text url, delegateWebViewCallback callback) {
    // An empty address leaves the current page alone and does not call the callback.
    if (url.empty()) return;
    if (!mWebView) CreateWebView();
    if (!mWebView || !IsWebAddress(url)) {
        CloseWebView(true);
        callback(eWebViewState::Close, {}, "");
        return;
    }
    mWebViewFirstLoadUrl = url;
    mWebViewCallback = std::move(callback);
    mWebView->Stop();
    mWebView->ClearCacheAndCookies();
    mWebView->back_button_enabled = mWebViewBackButtonEnabled;
    mWebView->Load(url);
}

// The caller hears last, because it may load the next page at once.
void ZQDNative::CloseWebView(bool ignore_callback) {
    if (!mWebView) return;
    // Taken out first, so a page loaded from inside the callback keeps its own callback.
    const delegateWebViewCallback callback = mWebViewCallback.Take();
    mWebView->Stop();
    mIsWebViewShown = false;
    mWebView->SetShown(false);
    if (!ignore_callback) callback(eWebViewState::Close, {}, "");
}

void ZQDNative::OnWebViewLoaded(bool success, Text error) {
    if (!success) {
        // The caller just sees Close; the error text goes to the log.
        CloseWebView(false);
        return LogWarning("OnWebViewLoaded failed:" + error);
    }
    mIsWebViewShown = true;
    mWebView->SetShown(true);
    mWebViewCallback(eWebViewState::Open, {}, mWebView->CurrentUrl());
}

void ZQDNative::OnWebViewMessage(const WebViewMessage& message) {
    PlayerFlows::Current().PlayClickSound();
    if (mWebViewCallback(eWebViewState::Message, message, "")) return;
    if (message.path == "hidetoday") {
        PlayerNoticeData::Instance().AddWebViewTodayNotShow(mWebView->CurrentUrl());
    } else if (message.path == "hidetodaynotice") {
        PlayerNoticeData::Instance().AddWebViewTodayNotShow(mWebViewFirstLoadUrl);
    } else if (message.path != "close") {
        // An unknown path leaves the page open.
        return;
    }
    CloseWebView(false);
}

}  // namespace zqd
