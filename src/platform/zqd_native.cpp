/*
 * Starts the device services and carries data between them and the game server. Init installs the
 * services, asks for the app's identity, sets up push, Facebook, ads and the channel kit where the
 * app table and the device offer them, and then reports through the callback it was given. Answers
 * arrive later in bound callbacks, which store a value in a member or send a packet. A push token
 * that comes before login waits in a member until SetupFromLogin sends it again. The silent
 * connects to the games services count their attempts and, once connected, send the unfinished
 * achievements to the server.
 */
#include "platform/zqd_native.h"

#include "base/format.h"
#include "client/network.h"
#include "net/packets/account.h"
#include "platform/local_services.h"
#include "player/player_data.h"
#include "player/player_flows.h"
#include "system/app_settings.h"
#include "system/global_data.h"
#include "system/save/save_data.h"
#include "system/save/save_main_data.h"
#include "system/save/save_user_data.h"
#include "tables/app_property_info.h"

namespace zqd {

void ZQDNative::Init(Delegate<void(bool)> init_callback) {
    DeviceServices& device = DeviceServices::Instance();
    const auto app = AppPropertyInfoManager::Instance().CurrentAppInfo();
    // Must come before the services are looked up below, so that those lookups see what it
    // installs.
    InstallLocalServices(device);
    mNaverCafeCallbackUse = false;
    // Stored before GatherAppInfo, because an empty package name makes that call
    // InitComplete(false), which needs the callback in place.
    mNativeInitCallback = std::move(init_callback);
    GatherAppInfo();
    if (device.push && GlobalData::g_GlobalType() != eGlobalType::CN) {
        device.push->RequestToken(Bind(this, &ZQDNative::SendPushToken));
    }
    if (app && app->FacebookProperty && device.facebook && !device.facebook->IsInitialized()) {
        device.facebook->Init([] {
            SocialKit& kit = *DeviceServices::Instance().facebook;
            if (kit.IsInitialized()) kit.ActivateApp();
        });
    }
    AdMob_Init();
    // The check on mChannelSDK keeps the existing handler when Init runs a second time.
    if (app && app->QuickSDKProperty && device.channel && !mChannelSDK) {
        mChannelSDK = MakeShared<GVFQuickSDKHandler>(device.channel);
        mChannelSDK->Init();
    }
    InitComplete(true);
}

void ZQDNative::GatherAppInfo() {
    const auto identity = DeviceServices::Instance().identity;
    if (!identity) return;
    // Only a failure ends the start early: a success must wait for the other services.
    identity->RequestPackageName(Bind(this, [this](Text name) {
        if (name.empty()) InitComplete(false);
    }));
    identity->RequestCountryCode(Bind(this, [this](Text code) { mLocation = code; }));
    // Cleared before the request, so that an id from an earlier start is not handed out while the
    // new answer is pending.
    mAdvertisingId.clear();
    identity->RequestAdvertisingId(Bind(this, [this](Text id) { mAdvertisingId = id; }));
}

void ZQDNative::FullScreenVideoPlayer_SetCancelAlert(bool use_alert, Text title, Text message) {
    if (const Shared<MoviePlayer> player = DeviceServices::Instance().movie_player)
        player->SetCancelAlert(use_alert, title, message);
}

void ZQDNative::FullScreenVideoPlayer_SetSubtitle(Text srt_text, int size) {
    if (const Shared<MoviePlayer> player = DeviceServices::Instance().movie_player) player->SetSubtitle(srt_text, size);
}

bool ZQDNative::IsMobile() {
    const RuntimePlatform platform = AppSettings::Current().platform;
    return platform == RuntimePlatform::Android || platform == RuntimePlatform::IPhonePlayer;
}

Ref<GVFQuickSDKHandler> ZQDNative::ChannelSDK() const {
    return mChannelSDK ? &*mChannelSDK : nullptr;
}

void ZQDNative::SetupFromLogin() {
    // The exchange empties the member before the call, so a waiting token goes out once. If the
    // game is still not connected, SendPushToken puts it back.
    SendPushToken(std::exchange(mReceivedPushTokenFromNative, {}));
}

void ZQDNative::SendPushToken(Text push_token_string) {
    if (push_token_string.empty()) return;
    // Saved before the connection check, so the token is stored locally even when it cannot be
    // sent yet.
    SaveData::Instance().SetPushToken(push_token_string);
    if (!PlayerDataBaseManager::Instance().IsLogin() || !Network::Instance().IsGameConnected()) {
        mReceivedPushTokenFromNative = push_token_string;
        return;
    }
    C2G_UpdatePushToken request;
    request.push_token = push_token_string;
    Network::Instance().SendPacket(request);
}

void ZQDNative::OnPushIdsAvailable(Text player_id, Text push_token) {
    // Player "p1" with token "t9" becomes "p1[_]t9".
    SendPushToken(Format("{0}[_]{1}", player_id, push_token));
}

void ZQDNative::CheckAchievements(GamesService& service, bool with_incremental) {
    service.LoadAchievements(Bind(this, [=](bool success, const List<GamesService::Achievement>& achievements) {
        if (!success) return;
        C2G_PlatformAchievementCheckList request;
        request.check_achievement_list = ShareList<std::string>();
        for (const auto& achievement : achievements) {
            // An entry at 99 is still listed and one at 100 is not. Entries without an id are left
            // out, since the server is sent nothing but ids.
            if (achievement.id.empty() || achievement.progress >= 100) continue;
            if (with_incremental || !achievement.is_incremental) request.check_achievement_list->Add(achievement.id);
        }
        if (!request.check_achievement_list->IsEmpty()) Network::Instance().SendPacket(request);
    }));
}

void ZQDNative::GameCenterSilentConnect(bool forced) {
    const auto service = DeviceServices::Instance().game_center;
    if (!service || (!forced && mGameCenterSilentConnectCount > 0)) return;
    // Counted even when the service is already connected, so a later unforced call returns early
    // and does not send the list again.
    ++mGameCenterSilentConnectCount;
    if (service->IsConnected()) return CheckAchievements(*service, true);
    service->Connect(Bind(this, [this](bool success, Text) {
        if (success) CheckAchievements(*DeviceServices::Instance().game_center, true);
    }));
}

void ZQDNative::GooglePlaySilentConnect(bool from_login, bool forced) {
    if (!forced && mGooglePlaySilentConnectCount > 0) return;
    const auto service = DeviceServices::Instance().play_games;
    // Unlike the attempt count, a connect in progress also stops a forced call, so two connects do
    // not overlap.
    if (mGooglePlaySilentConnectDoing || !service || !GlobalData::g_IsGooglePlaySupport()) return;
    if (service->IsConnected()) return CheckAchievements(*service, false);
    // Counted after the connected check, so an unforced call that finds the service connected does
    // not use up the one attempt.
    ++mGooglePlaySilentConnectCount;
    mGooglePlaySilentConnectDoing = true;
    service->pauses_game = false;
    service->Connect(Bind(this, [this, from_login](bool success, Text code_name) {
        mGooglePlaySilentConnectDoing = false;
        if (success) return CheckAchievements(*DeviceServices::Instance().play_games, false);
        // A failure during login stays silent; a connect started elsewhere tells the player the
        // code name.
        if (!from_login) PlayerFlows::Current().Toast("Google Connect failed:{0}", code_name);
    }));
}

void ZQDNative::GooglePlayStateChangeCallbackSet() {
    if (const auto service = DeviceServices::Instance().play_games) {
        service->on_state_changed = Bind(this, &ZQDNative::GoogleConnectionStateChangedCallback);
    }
}

void ZQDNative::GoogleConnectionStateChangedCallback(GamesService::State state) {
    // Connecting is passed over because it is not an outcome: storing None for it would drop the
    // remembered platform in the middle of a sign-in.
    if (GlobalData::g_LoginPlatform != LoginPlatform::Google || state == GamesService::State::Connecting) return;
    const bool connected = state == GamesService::State::Connected;
    SaveMainData::Instance().SetLastLoginPlatform(connected ? LoginPlatform::Google : LoginPlatform::None);
}

void ZQDNative::SetGamesServiceForwardsPause(bool forwards) {
    if (const auto service = DeviceServices::Instance().play_games) service->pauses_game = forwards;
}

void ZQDNative::OpenRateUSPopup(Text title, Text message, Text yes, Text later, Text no, Text url_or_id) {
    const auto dialog = DeviceServices::Instance().review;
    if (!dialog) return;
    dialog->Show({title, message, yes, later, no, url_or_id}, [](ReviewDialog::Answer answer) {
        C2G_AppRateUSNotifyAck reply;
        // Remind is the default, so an answer that is neither Rate nor Decline is still reported
        // to the server.
        reply.result = eAppRateUsResult::Remind;
        if (answer == ReviewDialog::Answer::Rate) reply.result = eAppRateUsResult::Rated;
        if (answer == ReviewDialog::Answer::Decline) reply.result = eAppRateUsResult::Declined;
        Network::Instance().SendPacket(reply);
    });
}

void ZQDNative::HideAndroidNavUI() {
    constexpr int SYSTEM_UI_FLAG_HIDE_NAVIGATION = 2;
    DeviceServices::Instance().set_system_ui_visibility(SYSTEM_UI_FLAG_HIDE_NAVIGATION);
}

}  // namespace zqd
