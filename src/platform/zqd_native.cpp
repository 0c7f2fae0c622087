#include "platform/zqd_native.h"

#include "base/log.h"

namespace zqd {

void ZQDNative::Init(Delegate<void(bool)> init_callback) {
    NotBuilt("device services");
    init_callback(true);
}

void ZQDNative::CreateLocalNotification() {
    NotBuilt("device services");
}

void ZQDNative::DeleteLocalNotification() {
    NotBuilt("device services");
}

Ref<GVFQuickSDKHandler> ZQDNative::ChannelSDK() const {
    NotBuilt("device services");
    return {};
}

void ZQDNative::LoadWebView(const std::string&, delegateWebViewCallback) {
    NotBuilt("device services");
}

void ZQDNative::CloseWebView(bool) {
    NotBuilt("device services");
}

bool ZQDNative::WebViewTakesBackKey() const {
    NotBuilt("device services");
    return {};
}

}  // namespace zqd
