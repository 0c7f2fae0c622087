#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>

#include "base/bytes.h"
#include "base/delegate.h"
#include "base/event.h"
#include "base/list.h"
#include "base/shared.h"
#include "core/singleton.h"

// What the game asks of a phone. A service may answer inside the call or frames later, on the main thread.
namespace zqd {

class ChannelKit;
class NativeModule;
class AppStore;
class BillingClient;

class DeviceIdentity {
public:
    virtual ~DeviceIdentity() = default;
    virtual void RequestPackageName(Delegate<void(const std::string&)> done) = 0;
    virtual void RequestCountryCode(Delegate<void(const std::string&)> done) = 0;
    virtual void RequestAdvertisingId(Delegate<void(const std::string&)> done) = 0;
};

class PushService {
public:
    virtual ~PushService() = default;
    virtual void RequestToken(Delegate<void(const std::string&)> done) = 0;
};

class SocialKit {
public:
    struct AccessToken {
        std::string user_id, token;
    };

    virtual ~SocialKit() = default;
    virtual bool IsInitialized() const = 0;
    virtual void Init(Action done) = 0;
    virtual void ActivateApp() = 0;
    virtual bool IsLoggedIn() const = 0;
    virtual void LogIn(const List<std::string>& read_permissions, Delegate<void(bool logged_in)> done) = 0;
    virtual std::optional<AccessToken> CurrentAccessToken() const = 0;
    virtual void LogOut() = 0;

    // While the kit's own screen covers the game, with false, and with true once the game shows again.
    Delegate<void(bool game_shown)> on_hide;
};

struct GamesServiceError {
    std::string message;
    int code = 0;
};

// What proves the identity of a game service's local player to a server.
struct IdentitySignature {
    bool success = false;
    std::optional<GamesServiceError> error;
    std::string public_key_url;
    Bytes signature;
    Bytes salt;
    int64_t timestamp = 0;
};

// Sign-in and achievements.
class GamesService {
public:
    struct Achievement {
        std::string id;
        float progress = 0;  // 100 once unlocked
        bool is_incremental = false;
    };
    enum class State { Disconnected, Connecting, Connected };
    struct Player {
        std::string id, name;
    };

    virtual ~GamesService() = default;
    virtual bool IsConnected() const = 0;
    // The done callback is the connection's result; a player who is then signed in also raises `on_player_connected`.
    virtual void Connect(Delegate<void(bool success, const std::string& code_name)> done) = 0;
    virtual void LoadAchievements(Delegate<void(bool success, const List<Achievement>&)> done) = 0;
    virtual std::optional<Player> SignedInPlayer() const = 0;
    virtual void Disconnect() = 0;
    virtual void SignOut() = 0;
    // Answers through `on_server_auth_code`.
    virtual void RequestServerAuthCode(const std::string& web_client_id) = 0;
    virtual void RequestIdentitySignature(Delegate<void(const IdentitySignature&)> done) = 0;
    // The service's own screens.
    virtual void ShowAchievements() = 0;
    virtual void ShowLeaderboards() = 0;

    bool pauses_game = true;
    Delegate<void(State)> on_state_changed;
    Event<> on_player_connected;
    Event<bool, const std::string&> on_server_auth_code;
    Event<const std::string&> on_oauth_token;
};

class ReviewDialog {
public:
    struct Texts {
        std::string title, message, rate, later, decline, url_or_id;
    };
    enum class Answer { Rate, Later, Decline, Dismissed };

    virtual ~ReviewDialog() = default;
    virtual void Show(const Texts& texts, Delegate<void(Answer)> done) = 0;
};

struct LocalNotification {
    int id = 0;
    std::string title, message, icon_small, icon_big;
    int seconds = 0;
    std::string sound;
    bool vibrate = false;
    bool show_in_foreground = true;
    bool repeating = false;
    int repeat_delay = 0;
    Bytes big_picture_png;
    std::optional<std::array<float, 4>> accent_argb;
    int wake_lock_time = 0;
};

class NotificationCenter {
public:
    virtual ~NotificationCenter() = default;
    // On newer systems the center only keeps the list, and `QJN_System` does the scheduling.
    virtual bool OnlyRecords() const = 0;
    virtual int NextId() = 0;
    virtual void Add(const LocalNotification& notification) = 0;
    virtual List<int> PendingIds() const = 0;
    // Also removes those that are shown.
    virtual void CancelAll() = 0;
};

// What a web page sends through a link.
struct WebViewMessage {
    std::string raw_message;
    std::string scheme;
    std::string path;
    std::map<std::string, std::string> args;
};

class WebView {
public:
    struct Insets {
        int top = 50, left = 50, bottom = 50, right = 50;
    };

    virtual ~WebView() = default;
    virtual void Load(const std::string& url) = 0;
    virtual void Stop() = 0;
    virtual void ClearCacheAndCookies() = 0;
    virtual void SetShown(bool shown) = 0;
    virtual std::string CurrentUrl() const = 0;

    Insets insets;
    bool back_button_enabled = true;
    Delegate<void(const std::string& url)> on_load_begin;
    Delegate<void(bool success, const std::string& error)> on_load_complete;
    Delegate<void(const WebViewMessage&)> on_message;
    Delegate<bool()> on_should_close;
};

class RewardedAds {
public:
    virtual ~RewardedAds() = default;
    virtual void Init() = 0;
    virtual bool IsInitialized() const = 0;
    virtual void StartMediation(const std::string& placement) = 0;
    virtual void AddTestDevice(const std::string& id) = 0;
    virtual void Load() = 0;
    virtual bool IsLoaded() const = 0;
    virtual void Show() = 0;

    std::string unit_id;
    Action on_loaded, on_opened, on_started, on_closed, on_left_application;
    Delegate<void(int code, const std::string& error)> on_load_failed;
    Delegate<void(const std::string& item, int count)> on_rewarded;
};

// The platform's full-screen movie player, which covers the game while a movie plays. The movie is done when it has
// played out or the player has cancelled it.
class MoviePlayer {
public:
    enum class Controls { Hidden, CancelOnTouch };
    enum class Scaling { FillKeepingAspect };
    struct Movie {
        std::string file;
        std::string background = "#000000";
        Controls controls = Controls::Hidden;
        Scaling scaling = Scaling::FillKeepingAspect;
    };

    virtual ~MoviePlayer() = default;
    // SubRip cues shown over the next movie, at that text size.
    virtual void SetSubtitle(const std::string& srt_text, int size) = 0;
    // Whether a touch that cancels asks first, with that title and message.
    virtual void SetCancelAlert(bool use_alert, const std::string& title, const std::string& message) = 0;
    virtual void Play(const Movie& movie, Action done) = 0;
};

// The services that this device has. An empty handle is a service that it lacks.
class DeviceServices : public VRL::Singleton<DeviceServices> {
public:
    std::map<std::string, Shared<NativeModule>> native_modules;  // by class name
    Shared<DeviceIdentity> identity;
    Shared<PushService> push;
    Shared<SocialKit> facebook;
    Shared<GamesService> game_center;
    Shared<GamesService> play_games;
    Shared<ReviewDialog> review;
    Shared<NotificationCenter> notifications;
    Shared<WebView> web_view;
    Shared<RewardedAds> ads;
    Shared<ChannelKit> channel;
    Shared<BillingClient> billing;
    // Where a development build pays; without one it asks the game server directly.
    Shared<BillingClient> develop_store;
    Shared<AppStore> app_store;
    // None on a phone, whose films play through the video bridge, nor on the desktop.
    Shared<MoviePlayer> movie_player;
    Delegate<void(int flags)> set_system_ui_visibility;
};

}  // namespace zqd
