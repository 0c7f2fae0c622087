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

bool ZQDNative::IsAdMobInitialized() const {
    NotBuilt("rewarded videos");
    return {};
}

bool ZQDNative::IsAdMobEnabled() const {
    NotBuilt("rewarded videos");
    return {};
}

std::string ZQDNative::AdMob_GetRewardedVideoUnitID() const {
    NotBuilt("rewarded videos");
    return {};
}

std::string ZQDNative::AdMob_PreloadRewardBasedVideo(const std::string&, const std::string&, bool) {
    NotBuilt("rewarded videos");
    return {};
}

bool ZQDNative::AdMob_RequestRewardBasedVideo(const std::string&, AdMob_Callback) {
    NotBuilt("rewarded videos");
    return {};
}

void ZQDNative::SetGamesServiceForwardsPause(bool) {
    NotBuilt("rewarded videos");
}

void ZQDNative::SetupFromLogin() {
    NotBuilt("device services");
}

void ZQDNative::SetNaverCafeCallbackUse(bool) {
    NotBuilt("device services");
}

void ZQDNative::SetIsAdMobEnabled(bool) {
    NotBuilt("device services");
}

void ZQDNative::OpenRateUSPopup(const std::string&, const std::string&, const std::string&, const std::string&,
                                const std::string&, const std::string&) {
    NotBuilt("device services");
}

}  // namespace zqd
