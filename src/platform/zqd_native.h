#pragma once

#include <map>
#include <string>
#include "base/delegate.h"
#include "base/enum.h"
#include "core/singleton.h"

namespace zqd {

// What a web page sends through a link.
struct WebViewMessage {
    std::string raw_message;
    std::string scheme;
    std::string path;
    std::map<std::string, std::string> args;
};

// The kit of a distribution channel.
class GVFQuickSDKHandler : public Trackable {
public:
    // True when the channel shows an exit dialog of its own.
    virtual bool DoExit(Action callback) = 0;
    virtual void GameRoleInfoUpdate(bool is_new) = 0;
};

// The services of the device.
class ZQDNative : public VRL::Singleton<ZQDNative> {
public:
    ZQD_NESTED_ENUM(eWebViewState, int32_t, Open, Close, Message, LoadBegin);
    using delegateWebViewCallback = Delegate<bool(eWebViewState, const WebViewMessage&, const std::string& text)>;

    ZQD_NESTED_ENUM(eAdMobState, int32_t, None, LoadBegin, Loaded, Opened, Started, Closed, ClosedWithReward, Rewarded,
                    LeftApplication, LoadFailed);
    using AdMob_Callback = Delegate<void(eAdMobState, int error_code, const std::string& error,
                                         const std::string& reward_item, int reward_count)>;
    void PreInit() {}
    void PushSubscription(bool /*bEnable*/) {}
    void SendPushTags(const std::map<std::string, std::string>& /*tags*/) {}
    void Init(Delegate<void(bool)> init_callback);
    void CreateLocalNotification();
    void DeleteLocalNotification();
    void SetupFromLogin();
    void SetNaverCafeCallbackUse(bool use);
    void SetIsAdMobEnabled(bool enabled);
    void OpenRateUSPopup(const std::string& title, const std::string& message, const std::string& yes,
                         const std::string& later, const std::string& no, const std::string& url_or_id);
    Ref<GVFQuickSDKHandler> ChannelSDK() const;
    void LoadWebView(const std::string& url, delegateWebViewCallback callback);
    void CloseWebView(bool ignore_callback);
    bool WebViewTakesBackKey() const;
    bool IsAdMobInitialized() const;
    bool IsAdMobEnabled() const;
    std::string AdMob_GetRewardedVideoUnitID() const;
    std::string AdMob_PreloadRewardBasedVideo(const std::string& ad_unit_id, const std::string& ad_unit_test_id,
                                              bool is_first_load);
    bool AdMob_RequestRewardBasedVideo(const std::string& ad_unit_id, AdMob_Callback callback);
    void SetGamesServiceForwardsPause(bool forwards);
};

}  // namespace zqd
