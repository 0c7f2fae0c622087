/*
 * Declares the singleton through which the game reaches the device services, with its state kept
 * in one object. The members fall into groups for start and accounts, local notifications, the web
 * view and rewarded videos, and each group has its own fields below. Init comes first, since it
 * installs the services and prepares the ads. Results come back through delegates, which are
 * stored until the matching service event arrives.
 */
#pragma once

#include <map>
#include <string>

#include "base/delegate.h"
#include "base/enum.h"
#include "core/singleton.h"
#include "platform/device_services.h"
#include "platform/gvf_quick_sdk_handler.h"

namespace zqd {

// Declared with its underlying type, so the enum can be passed by value here without its full
// definition.
enum class eSettingNotificationFlag : int32_t;

// The game's side of `DeviceServices`: pushes, achievements, notifications, the web view and rewarded videos.
class ZQDNative : public VRL::Singleton<ZQDNative> {
public:
    using Text = const std::string&;
    ZQD_NESTED_ENUM(eWebViewState, int32_t, Open, Close, Message, LoadBegin);
    using delegateWebViewCallback = Delegate<bool(eWebViewState, const WebViewMessage&, Text text)>;
    // Closed, ClosedWithReward and LoadFailed end a request; after one of them its callback is
    // released.
    ZQD_NESTED_ENUM(eAdMobState, int32_t, None, LoadBegin, Loaded, Opened, Started, Closed, ClosedWithReward, Rewarded,
                    LeftApplication, LoadFailed);
    using AdMob_Callback = Delegate<void(eAdMobState, int error_code, Text error, Text reward_item, int reward_count)>;

    // No service needs these.
    void PreInit() {}
    void PushSubscription(bool /*bEnable*/) {}
    void SendPushTags(const std::map<std::string, std::string>& /*tags*/) {}

    // Both reach the platform's movie player, where the device has one.
    void FullScreenVideoPlayer_SetCancelAlert(bool use_alert, Text title, Text message);
    void FullScreenVideoPlayer_SetSubtitle(Text srt_text, int size);

    // Has called back when it returns.
    void Init(Delegate<void(bool)> init_callback);
    // Take moves the callback out before calling it, so the first result, good or bad, is the one
    // that uses it up.
    void InitComplete(bool complete) { mNativeInitCallback.Take()(complete); }
    static bool IsMobile();
    Text Location() const { return mLocation; }
    Text AdvertisingId() const { return mAdvertisingId; }
    bool NaverCafeCallbackUse() const { return mNaverCafeCallbackUse; }
    void SetNaverCafeCallbackUse(bool use) { mNaverCafeCallbackUse = use; }
    Ref<GVFQuickSDKHandler> ChannelSDK() const;
    void SetupFromLogin();
    void SendPushToken(Text push_token_string);
    // For a push service that names the player and the token apart; the server takes both as one token.
    void OnPushIdsAvailable(Text player_id, Text push_token);
    void GameCenterSilentConnect(bool forced);
    void GooglePlaySilentConnect(bool from_login, bool forced);
    void GooglePlayStateChangeCallbackSet();
    void SetGamesServiceForwardsPause(bool forwards);
    void OpenRateUSPopup(Text title, Text message, Text yes, Text later, Text no, Text url_or_id);
    void HideAndroidNavUI();

    void CreateLocalNotification();
    void DeleteLocalNotification();
    // Returns the id of the notification, or 0 when the delay is not positive or the device has no
    // notification service.
    int ScheduleLocalNotification(Text title, Text message, Text icon_small, Text icon_big, int seconds);
    int ScheduleLocalNotification(Text title, Text message, int seconds) {
        return ScheduleLocalNotification(title, message, "", "", seconds);
    }
    // Returns the text part and overwrites an icon name only when the message carries one, so the
    // caller's values serve as defaults.
    static std::string ParsePushMessage(Text message, std::string& icon_small, std::string& icon_big);
    // Needs the flag in both the player's data and the local save.
    static bool IsNotificationEnabled(eSettingNotificationFlag flag);

    void LoadWebView(Text url, delegateWebViewCallback callback);
    // Pass true to drop the callback without telling it about the close.
    void CloseWebView(bool ignore_callback);
    const Shared<WebView>& GetWebView() const { return mWebView; }
    Text WebViewFirstLoadUrl() const { return mWebViewFirstLoadUrl; }
    // Takes effect at the next LoadWebView, which copies the value into the web view.
    void SetWebViewBackButtonEnabled(bool enabled) { mWebViewBackButtonEnabled = enabled; }
    // The shown flag is tested first: it is set only after a web view has loaded, so the pointer
    // behind it is valid.
    bool WebViewTakesBackKey() const { return mIsWebViewShown && mWebView->back_button_enabled; }
    static WebView::Insets WebViewInsets(int screen_width, int screen_height);

    bool IsAdMobInitialized() const { return mAds && mAds->IsInitialized(); }
    bool IsAdMobEnabled() const { return mIsAdMobEnabled; }
    void SetIsAdMobEnabled(bool enabled) { mIsAdMobEnabled = enabled; }
    std::string AdMob_GetRewardedVideoUnitID() const { return mAds ? mAds->unit_id : ""; }
    // Returns the unit in use, or an empty string when there is no unit or ads are not ready.
    std::string AdMob_PreloadRewardBasedVideo(Text ad_unit_id, Text ad_unit_test_id, bool is_first_load);
    // When it answers false, the callback is never called.
    bool AdMob_RequestRewardBasedVideo(Text ad_unit_id, AdMob_Callback callback);

    // Set by the first preload that starts a load; from then on a closed ad is followed by another
    // load.
    bool UseAdMobPreload = false;
    eAdMobState AdMob_State{};

private:
    void GatherAppInfo();
    void CheckAchievements(GamesService& service, bool with_incremental);
    void GoogleConnectionStateChangedCallback(GamesService::State state);

    void CreateWebView();
    void OnWebViewLoaded(bool success, Text error);
    void OnWebViewMessage(const WebViewMessage& message);

    void AdMob_Init();
    bool AdMob_SetTestDevice();
    void AdMob_ChangeState(eAdMobState state, int error_code = 0, Text error = {}, Text reward_item = {},
                           int reward_count = 0);
    void AdMob_LoadExpireCheck(float seconds);
    void OnAdLoaded();
    void OnAdLoadFailed(int code, Text error);
    void OnAdClosed();

    Delegate<void(bool)> mNativeInitCallback;
    bool mNaverCafeCallbackUse = false;
    std::string mLocation;
    std::string mAdvertisingId;
    // Holds a token that could not be sent yet; empty means nothing is waiting.
    std::string mReceivedPushTokenFromNative;
    int mGameCenterSilentConnectCount = 0;
    int mGooglePlaySilentConnectCount = 0;
    // True from the start of a Google connect until its callback answers.
    bool mGooglePlaySilentConnectDoing = false;
    Shared<GVFQuickSDKHandler> mChannelSDK;

    Shared<WebView> mWebView;
    bool mIsWebViewShown = false;
    bool mWebViewBackButtonEnabled = true;
    // The address the game asked for, kept because the player may have moved on to another page by
    // the time it is needed.
    std::string mWebViewFirstLoadUrl;
    delegateWebViewCallback mWebViewCallback;

    Shared<RewardedAds> mAds;
    bool mIsAdMobEnabled = false;
    // Tells a requested ad, which is shown as soon as it loads, from a preloaded one, which waits.
    bool _is_admob_show_when_loaded = false;
    bool _is_admob_rewarded = false;
    bool _is_check_load_expire = false;
    // True while an ad is being shown, so that preloading does not start another load.
    bool _is_pause_preload_check = false;
    // Numbers the requests, so that a timeout can tell whether it belongs to the current one.
    int mAdRequestCount = 0;
    std::string AdMob_TestID;
    AdMob_Callback AdMob_CallbackHandler;
};

}  // namespace zqd
