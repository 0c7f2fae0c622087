// Signing in at the outside account services, and out again.

#include "base/format.h"
#include "base/json.h"
#include "base/text.h"
#include "engine/scene/time.h"
#include "platform/device_services.h"
#include "platform/gvf_quick_sdk_handler.h"
#include "platform/qjn_system.h"
#include "platform/zqd_native.h"
#include "shell/game_main.h"
#include "shell/zqd_login.h"
#include "system/global_data.h"
#include "system/save/save_main_data.h"
#include "tables/app_property_info.h"
#include "ui/framework/popup_message.h"

namespace zqd {

namespace {

using Extra = ZQDLogin::ePlatformLoginExtra;
using Permission = QJN_System::eCheckPermissionResult;

// Runs a sign-in at one outside account service and hands its outcome to the callback the caller
// gave. CheckPlatformLogin stores that callback and starts the chosen service. The service answers
// through its own callbacks, and these pass id, key and name, or an error text, on to
// DeliverPlatformLogin. The channel kit goes round this path: its request carries the callback
// itself. The error text decides the outcome, so a failure must never be delivered with an empty
// one.
constexpr const char* kNoSdk = "LoginPlatform SDK not found(-1)";
// Where the services give no message, a failure still needs a text, since an empty one means success.
constexpr const char* kGameCenterFailed = "Game Center sign-in failed";
constexpr const char* kChannelFailed = "Channel sign-in failed";
constexpr const char* kAuthCodeFailed = "Google server auth code not loaded";
constexpr const char* kFacebookInitFailed = "Facebook init failed";
constexpr const char* kAccountsPermission = "android.permission.GET_ACCOUNTS";

// May be null, so the entry points test it before they start a flow. The callbacks that follow,
// such as GoogleConnected, rely on that test and dereference it directly.
GamesService* PlayGames() {
    return DeviceServices::Instance().play_games.Get();
}

SocialKit* Facebook() {
    return DeviceServices::Instance().facebook.Get();
}

// Joins message and code, so message "Timeout" with code 5 gives "Timeout(5)". Without an error
// the result is empty, and a caller reporting a failure must then put its own text in place, since
// empty means success.
std::string ErrorText(const std::optional<GamesServiceError>& error) {
    return error ? Format("{0}({1})", error->message, error->code) : std::string();
}

}  // namespace

// The resulting text is delivered as the key of a Game Center sign-in. The names set here are part
// of that credential's format, so renaming one changes what the receiver has to read.
std::string ZQDLogin::GameCenterAuthData::ToJson() const {
    Json json = Json::Object();
    json.Set("PlayerId", PlayerId);
    json.Set("BundleId", BundleId);
    json.Set("Name", Name);
    json.Set("PublicKeyUrl", PublicKeyUrl);
    json.Set("Signature", Signature);
    json.Set("Salt", Salt);
    json.Set("Timestamp", Timestamp);
    return json.ToString();
}

void ZQDLogin::DeliverPlatformLogin(LoginPlatform platform, const std::string& error, const std::string& id,
                                    const std::string& key, const std::string& name, ePlatformLoginExtra extra) {
    // Taken out first: the callback may start the next sign-in.
    const delegatePlatformLoginCallback callback = std::exchange(mPlatformLoginCallback, {});
    // With no callback held, nothing happens, so a second delivery for the same sign-in is
    // silently dropped. The added message is always empty on this path.
    if (callback) callback(platform, error, id, key, name, extra, "");
}

void ZQDLogin::CheckPlatformLogin(LoginPlatform platform, delegatePlatformLoginCallback callback) {
    mPlatformLoginCallback = std::move(callback);
    // Cleared before the attempt starts, so a sign-in that fails or is broken off does not leave
    // the mark of an earlier success.
    SaveMainData::Instance().SetLastLoginPlatformSuccess(false);
    const auto app = AppPropertyInfoManager::Instance().CurrentAppInfo();

    switch (platform) {
        case LoginPlatform::Naver:
            // No sign-in of this kind exists here, so the caller hears so at once rather than waiting for ever.
            return DeliverPlatformLogin(platform, app && app->NaverProperty ? kNoSdk : "Property not found");
        case LoginPlatform::Facebook: {
            SocialKit* kit = Facebook();
            if (!kit) return DeliverPlatformLogin(platform, kNoSdk);
            if (kit->IsInitialized()) return FBAuthLogin();
            // Set before Init, so that the kit can already report hiding and showing while it
            // initialises. The sign-in itself goes on in FBInitCallback.
            kit->on_hide = Bind(this, &ZQDLogin::FBHideCallback);
            kit->Init(Bind(this, &ZQDLogin::FBInitCallback));
            return;
        }
        case LoginPlatform::Google:
            if (!PlayGames()) return DeliverPlatformLogin(platform, kNoSdk);
            return DoGoogleConnect();
        case LoginPlatform::QuickSDK: {
            const Ref<GVFQuickSDKHandler> channel = ZQDNative::Instance().ChannelSDK();
            // This failure is delivered before the callback is moved into the request below. After
            // the move the member is empty and DeliverPlatformLogin would reach nobody.
            if (!channel) return DeliverPlatformLogin(platform, "SDK not found");
            // The kit answers this request alone, so a later sign-in cannot take over its answer.
            channel->Login(
                Bind(this, [this, platform, answer = std::exchange(mPlatformLoginCallback, {})](
                               int channel_type, const std::optional<ChannelUser>& user, const std::string& error) {
                    OnChannelLogin(platform, answer, channel_type, user, error);
                }));
            return;
        }
        default: return DeliverPlatformLogin(platform, kNoSdk);
    }
}

// Uses the callback carried by the request and not the member, which may by now belong to a later
// sign-in. A missing user is the sign of failure, and an empty error text is then replaced by the
// fixed one.
void ZQDLogin::OnChannelLogin(LoginPlatform platform, delegatePlatformLoginCallback callback, int channel_type,
                              const std::optional<ChannelUser>& user, const std::string& error) {
    if (!callback) return;
    if (!user) return callback(platform, error.empty() ? kChannelFailed : error, "", "", "", Extra::None, "");
    const std::string product = ZQDNative::Instance().ChannelSDK()->GetProductCode();
    // The name carries the channel and product along with the user: channel type 7, user "Ann" and
    // product "P1" give "7@Ann@P1".
    const std::string name = Format("{0}@{1}@{2}", channel_type, user->name, product);
    callback(platform, "", user->id, user->token, name, Extra::None, "");
}

void ZQDLogin::PlatformLogout(LoginPlatform platform) {
    switch (platform) {
        case LoginPlatform::QuickSDK:
            if (const Ref<GVFQuickSDKHandler> channel = ZQDNative::Instance().ChannelSDK()) channel->Logout();
            return;
        case LoginPlatform::Google:
            if (GamesService* games = PlayGames())
                DUMMY_TEST_FOR_GP_LOGOUT_SIGNOUT ? games->SignOut() : games->Disconnect();
            return;
        case LoginPlatform::Facebook:
            if (SocialKit* kit = Facebook()) kit->LogOut();
            return;
        default: return;
    }
}

// Google

void ZQDLogin::DoGoogleConnect() {
    GamesService* games = PlayGames();
    if (!games) return GoogleLoginComplete(kNoSdk, "", "", "", Extra::None);
    // Registered before Connect, so the event cannot be missed. AddUnique keeps a repeated attempt
    // from registering the handler twice, which would run GoogleConnected twice for one
    // connection.
    games->on_player_connected.AddUnique(Bind(this, &ZQDLogin::GoogleConnected));
    // Being connected is not enough, as a player must be signed in too. If both hold,
    // GoogleConnected is called directly, since no new connection event is awaited, and it removes
    // the handler just added.
    if (games->IsConnected() && games->SignedInPlayer()) return GoogleConnected();
    games->pauses_game = false;
    games->Connect(Bind(this, &ZQDLogin::GoogleConnectionResult));
}

void ZQDLogin::GoogleConnected() {
    GamesService& games = *PlayGames();
    // Removed at once, so that a later connection does not run this step again for a sign-in that
    // is already over.
    games.on_player_connected -= Bind(this, &ZQDLogin::GoogleConnected);
    const std::optional<GamesService::Player> player = games.SignedInPlayer();
    if (!player) return GoogleLoginComplete("Google PlayerInfo Not found", "", "", "", Extra::None);

    const auto app = AppPropertyInfoManager::Instance().CurrentAppInfo();
    // With a web client id set, the sign-in is not finished yet: a server auth code is requested
    // and becomes the key in the next handler. Without one, the sign-in succeeds here with an
    // empty key.
    if (app && app->GoogleProperty && !app->GoogleProperty->WebClientID.empty()) {
        games.on_server_auth_code.AddUnique(Bind(this, &ZQDLogin::GooglePlayManager_ActionServerAuthCodeLoaded));
        games.RequestServerAuthCode(app->GoogleProperty->WebClientID);
        return;
    }
    GoogleLoginComplete("", player->id, "", player->name, Extra::None);
}

void ZQDLogin::GoogleConnectionResult(bool success, const std::string& code_name) {
    // Success needs no action here because GoogleConnected carries on from the player-connected
    // event. Delivering here as well would end the sign-in before the player and the auth code are
    // known.
    if (success) return;
    // On failure that event is no longer awaited. Left registered, the handler would treat a later
    // connection as part of this attempt.
    if (GamesService* games = PlayGames()) games->on_player_connected -= Bind(this, &ZQDLogin::GoogleConnected);
    GoogleLoginComplete(Format("Google Login failed:{0}", code_name), "", "", "", Extra::None);
}

void ZQDLogin::GooglePlayManager_ActionServerAuthCodeLoaded(bool success, const std::string& code) {
    GamesService& games = *PlayGames();
    // The handler serves one request and is removed whether the code arrived or not.
    games.on_server_auth_code -= Bind(this, &ZQDLogin::GooglePlayManager_ActionServerAuthCodeLoaded);
    const std::optional<GamesService::Player> player = games.SignedInPlayer();
    if (!success) return GoogleLoginComplete(kAuthCodeFailed, "", "", "", Extra::None);
    GoogleLoginComplete("", player ? player->id : "", code, player ? player->name : "", Extra::None);
}

void ZQDLogin::GoogleOAuthTokenLoaded(const std::string& token) {
    GamesService* games = PlayGames();
    if (games) games->on_oauth_token -= Bind(this, &ZQDLogin::GoogleOAuthTokenLoaded);
    // An empty token counts as a failure, so a successful result from here always has a key.
    if (token.empty()) return GoogleLoginComplete("Google OAuth token invalid", "", "", "", Extra::None);
    const std::optional<GamesService::Player> player = games ? games->SignedInPlayer() : std::nullopt;
    GoogleLoginComplete("", player ? player->id : "", token, player ? player->name : "", Extra::None);
}

void ZQDLogin::GoogleIOSSignInHandler(const std::string& error, const std::string& id, const std::string& key,
                                      const std::string& name) {
    GoogleLoginComplete(error, id, key, name, Extra::None);
}

// The Google steps end here, whether they succeed or fail.
void ZQDLogin::GoogleLoginComplete(const std::string& error, const std::string& id, const std::string& key,
                                   const std::string& name, ePlatformLoginExtra extra) {
    if (!error.empty()) {
        // Disconnects before the result is delivered, because the callback may start the next
        // sign-in at once and a later disconnect would cut that one off.
        if (GamesService* games = PlayGames()) games->Disconnect();
    }
    DeliverPlatformLogin(LoginPlatform::Google, error, id, key, name, extra);
}

void ZQDLogin::GooglePermissionChecked(int32_t result) {
    GameMain::Instance().StartRoutine(AnswerGooglePermission(result));
}

// Each answer runs as a routine of its own. A result of 3 opens the explanation popup, whose yes
// button asks for the permission again, and that answer comes back through
// GooglePermissionChecked. A result of 1 goes on to DoGoogleConnect, and other values end the
// sign-in as denied.
Routine ZQDLogin::AnswerGooglePermission(int32_t result) {
    co_await EndOfFrame();
    const std::string denied = GlobalData::GetLocalizeText("Main_PermissionDeny_GET_ACCOUNTS");
    switch (Permission{result}) {
        case Permission::NeedRational:
            POPUP_Message::OpenNoYesPopup(
                GlobalData::GetLocalizeText("Main_PermissionRationale_GET_ACCOUNTS"),
                Bind(this, [this, denied](int button) {
                    // The popup is answered after this routine has ended, so the denial text is
                    // captured by copy rather than by reference.
                    if (button != kYes) return GoogleLoginComplete(denied, "", "", "", Extra::PermissionDeny);
                    QJN_System::Instance().CheckPermission(
                        true, "", {kAccountsPermission},
                        Bind(this, [this](Permission answer) { GooglePermissionChecked(ToNumber(answer)); }));
                }));
            co_return;
        case Permission::Granted: DoGoogleConnect(); co_return;
        default: GoogleLoginComplete(denied, "", "", "", Extra::PermissionDeny); co_return;
    }
}

// Facebook

void ZQDLogin::FBAuthLogin() {
    SocialKit& kit = *Facebook();
    // A login the kit still holds is reused, so its current token is delivered without asking the
    // player again.
    if (kit.IsLoggedIn()) return _FBAuthLoginCompleted();
    kit.LogIn(FB_PERMISSION_LIST, Bind(this, &ZQDLogin::FBAuthLoginCallback));
}

void ZQDLogin::FBInitCallback() {
    // The callback alone does not prove success, so the kit's own state decides between going on
    // and reporting the failure.
    if (Facebook()->IsInitialized()) return FBAuthLogin();
    DeliverPlatformLogin(LoginPlatform::Facebook, kFacebookInitFailed);
}

void ZQDLogin::FBHideCallback(bool game_shown) {
    // Scale 0 halts scaled game time while the kit hides the game, and 1 lets it run again.
    Time::SetScale(game_shown ? 1.0f : 0.0f);
}

void ZQDLogin::FBAuthLoginCallback(bool logged_in) {
    // Both the reported flag and the kit's state must agree before the token is read. Otherwise
    // the sign-in ends as canceled.
    if (logged_in && Facebook()->IsLoggedIn()) return _FBAuthLoginCompleted();
    DeliverPlatformLogin(LoginPlatform::Facebook, "Facebook Login canceled");
}

void ZQDLogin::_FBAuthLoginCompleted() {
    const std::optional<SocialKit::AccessToken> token = Facebook()->CurrentAccessToken();
    // A login without a token is of no use as a credential, so it is reported like a cancellation.
    // On success the name stays empty, as only the user id and token are passed on.
    if (!token) return DeliverPlatformLogin(LoginPlatform::Facebook, "Facebook Login canceled");
    DeliverPlatformLogin(LoginPlatform::Facebook, "", token->user_id, token->token, "");
}

// Game Center

void ZQDLogin::OnGameCenterAuthFinished(bool success, const std::optional<GamesServiceError>& error) {
    if (success) return GameCenterAuthRetrieve();
    std::string text = ErrorText(error);
    // The fallback is chosen before the hint is appended, so the text starts with a reason:
    // "Timeout(5)" stays, while a missing error becomes the fixed text.
    if (text.empty()) text = kGameCenterFailed;
    // The hint is added on a new line only if the text table has it.
    if (GlobalData::LocalizeTextContain("POPUP_Login_GameCenterSettingSuggest")) {
        text += "\n" + GlobalData::GetLocalizeText("POPUP_Login_GameCenterSettingSuggest");
    }
    DeliverPlatformLogin(LoginPlatform::AppleGameCenter, text);
}

void ZQDLogin::GameCenterAuthRetrieve() {
    GamesService* service = DeviceServices::Instance().game_center.Get();
    if (!service) return DeliverPlatformLogin(LoginPlatform::AppleGameCenter, kNoSdk);
    service->RequestIdentitySignature(Bind(this, &ZQDLogin::OnGameCenterPlayerSignatureRetrieveResult));
}

void ZQDLogin::OnGameCenterPlayerSignatureRetrieveResult(const IdentitySignature& result) {
    GamesService* service = DeviceServices::Instance().game_center.Get();
    const std::optional<GamesService::Player> player = service ? service->SignedInPlayer() : std::nullopt;
    // Both a signature and a signed-in player are needed, since the credential is built from the
    // two. If just the player is missing, there may be no error to quote, and the fixed text steps
    // in.
    if (!result.success || !player) {
        const std::string text = ErrorText(result.error);
        return DeliverPlatformLogin(LoginPlatform::AppleGameCenter, text.empty() ? kGameCenterFailed : text);
    }
    GameCenterAuthData data;
    data.PlayerId = player->id;
    data.BundleId = GlobalData::AppId2BundleId(GlobalData::g_ApplicationIdentifier);
    data.Name = player->name;
    data.PublicKeyUrl = result.public_key_url;
    // Signature and salt are turned into Base64 because raw bytes cannot be carried safely in JSON
    // text.
    data.Signature = ToBase64(result.signature);
    data.Salt = ToBase64(result.salt);
    data.Timestamp = result.timestamp;
    // The key is the whole credential as JSON. Player id and name are inside it too, but are also
    // passed separately, as for the other services.
    DeliverPlatformLogin(LoginPlatform::AppleGameCenter, "", player->id, data.ToJson(), player->name);
}

}  // namespace zqd
