#pragma once

#include "base/installed.h"
#include "platform/device_services.h"
#include "platform/gvf_quick_sdk_handler.h"
#include "platform/qjn_native_base.h"
#include "platform/qjn_system.h"
#include "platform/stores.h"

#include <map>
#include <memory>
#include <utility>
#include <vector>

// Stand-ins for a phone's services. Their public fields choose the outcome and show what was asked.
namespace zqd {

class Json;

// Fills the places that are still empty.
void InstallLocalServices(DeviceServices& device);

// The machine's locale gives the country; there is no advertising id unless one is set.
class LocalIdentity : public DeviceIdentity {
public:
    LocalIdentity();
    void RequestPackageName(Delegate<void(const std::string&)> done) override;
    void RequestCountryCode(Delegate<void(const std::string&)> done) override;
    void RequestAdvertisingId(Delegate<void(const std::string&)> done) override;

    std::string package_name = "zqd.client.local";
    std::string country_code;
    std::string advertising_id;
    int requests = 0;
};

// Hands out one token, which follows from the device.
class LocalPush : public PushService {
public:
    LocalPush();
    void RequestToken(Delegate<void(const std::string&)> done) override;

    std::string token;
    int requests = 0;
};

// Keeps what it was asked to show and gives the chosen answer at once.
class LocalReview : public ReviewDialog {
public:
    void Show(const Texts& texts, Delegate<void(Answer)> done) override;

    Answer answer = Answer::Later;
    List<Texts> shown;
};

// The desktop's video player, which has no films: each video is prepared and then finished, once, unless it is told
// to stay silent. On the game's screen a placeholder plays meanwhile, with the subtitles and a skip button. The
// replies come through the listener, as a phone's would.
// What the desktop's video module shows in place of the film. The interface installs its placeholder at start-up;
// until then a film ends at once.
class LocalVideoScreen : public Installed<LocalVideoScreen> {
public:
    using Finished = Delegate<void(bool skipped)>;

    virtual ~LocalVideoScreen() = default;

    // False where there is no screen to show it on; the caller then finishes at once.
    virtual bool Show(const std::string& /*video*/, float /*seconds*/, Finished /*finished*/) { return false; }
    virtual void SetSubtitle(const std::string& /*text*/) {}
};

class LocalVideoModule : public NativeModule {
public:
    void Init(std::string_view, std::string_view, OnResponseListener listener) override;
    void CallExecute(const std::string& line) override;
    std::string Direct(const std::string&, const List<std::string>&) override { return {}; }

    // Shown meanwhile as a placeholder, where there is a screen; else it ends at once.
    int length_milliseconds = 8000;
    bool skipped = false;
    bool answers = true;
    List<std::string> played;
    // Whether each of them offered its skip button.
    List<bool> skip_buttons;
    List<std::string> subtitles;

private:
    OnResponseListener listener_;
};

// The desktop's side of the system bridge: the window's clipboard, the engine's reachability, and chosen answers to
// permission, storage and log requests. Each request gets one reply.
class LocalSystemModule : public NativeModule {
public:
    void Init(std::string_view, std::string_view, OnResponseListener listener) override;
    void CallExecute(const std::string& line) override;
    std::string Direct(const std::string& method, const List<std::string>& arguments) override;

    QJN_System::eCheckPermissionResult permission_result = QJN_System::eCheckPermissionResult::Granted;
    List<std::string> asked_permissions;
    // Internal available and total, external available and total; from the documents folder's disk unless set.
    std::optional<QJN_System::QJN_DeviceMemorySize> memory;
    std::string native_log;
    List<List<std::string>> scheduled;
    List<int> cancelled;
    int clears = 0;

private:
    void Reply(const List<std::string>& fields) const;

    OnResponseListener listener_;
};

class LocalNotifications : public NotificationCenter {
public:
    bool OnlyRecords() const override { return false; }
    int NextId() override { return ++last_id; }
    void Add(const LocalNotification& notification) override { pending.Add(notification); }
    List<int> PendingIds() const override;
    void CancelAll() override { pending.Clear(); }

    int last_id = 0;
    List<LocalNotification> pending;
};

// Draws nothing, so unless told otherwise it gives up on every page after a moment.
class LocalWebView : public WebView, public Trackable {
public:
    void Load(const std::string& address) override;
    void Stop() override { ++load_count; }
    void ClearCacheAndCookies() override {}
    void SetShown(bool value) override { shown = value; }
    std::string CurrentUrl() const override { return url; }

    bool loads = false;
    bool shown = false;
    std::string url;
    int load_count = 0;
};

class LocalAds : public RewardedAds {
public:
    void Init() override { initialized = true; }
    bool IsInitialized() const override { return initialized; }
    void StartMediation(const std::string&) override {}
    void AddTestDevice(const std::string&) override {}
    void Load() override;
    bool IsLoaded() const override { return loaded; }
    void Show() override;

    bool initialized = false;
    bool loaded = false;
    bool answers = true;
    bool watched_to_the_end = true;
};

// The store of a desktop. It keeps its purchases itself, or, `at_stand_in`, leaves prices, purchases and the outcome of
// the next one to the stand-in's web host, where they outlast the client as a phone store's do.
class LocalBilling : public BillingClient, public Trackable {
public:
    void Connect(const List<std::string>&, const std::string&, Delegate<void(StoreFailure)> done) override;
    void RetrieveInventory(Delegate<void(StoreFailure, const List<Purchase>&)> done) override;
    void Buy(const std::string& product, const std::string& payload,
             Delegate<void(StoreFailure, std::optional<Purchase>)> done) override;
    void Consume(const std::string& product, Delegate<void(StoreFailure)> done) override;
    std::string LocalizedPrice(const std::string& product) const override;

    bool at_stand_in = false;
    std::string price;
    StoreFailure buy_failure;
    bool answers_consume = true;
    List<Purchase> owned;
    // What the stand-in's store asked for at the last connect, by product.
    std::map<std::string, std::string> prices;

private:
    // Posts to the stand-in's store and hands on its answer, or a failure.
    using Fields = std::vector<std::pair<std::string, std::string>>;
    void AskStandIn(const std::string& what, Fields fields, Delegate<void(StoreFailure, const Json&)> done);
};

class LocalAppStore : public AppStore {
public:
    bool CanMakePayments() const override { return true; }
    bool IsLoaded() const override { return true; }
    void Load(const List<std::string>&, Delegate<void(bool, std::optional<StoreError>)> done) override {
        done(true, {});
    }
    void Buy(const std::string& product, Delegate<void(const Transaction&)> done) override;
    void RestorePurchases(Delegate<void(const Transaction&)> each,
                          Delegate<void(bool success, std::optional<StoreError>)> finished) override;
    std::string LocalizedPrice(const std::string&) const override { return price; }

    std::string price;
    StoreFailure buy_failure;
    // What a replay reports: these transactions, then this error (none is success).
    List<Transaction> replayed;
    StoreFailure replay_failure;
};

// Signs in at once as a player whose id follows from the device.
class LocalGamesService : public GamesService {
public:
    LocalGamesService();
    bool IsConnected() const override { return connected; }
    void Connect(Delegate<void(bool success, const std::string& code_name)> done) override;
    void LoadAchievements(Delegate<void(bool success, const List<Achievement>&)> done) override {
        done(true, achievements);
    }
    std::optional<Player> SignedInPlayer() const override;
    void Disconnect() override;
    void SignOut() override;
    void RequestServerAuthCode(const std::string& web_client_id) override;
    void RequestIdentitySignature(Delegate<void(const IdentitySignature&)> done) override;
    // Only counted: there is no such screen here.
    void ShowAchievements() override { ++achievement_screens; }
    void ShowLeaderboards() override { ++leaderboard_screens; }

    bool connected = false;
    // What a failed connect answers; empty for success.
    std::string failure_code;
    Player player;
    std::string auth_code = "local-auth-code";
    // Whether the code is sent at once, or only asked for.
    bool answers_auth_code = true;
    std::optional<GamesServiceError> signature_error;
    List<Achievement> achievements;
    int connects = 0, disconnects = 0, sign_outs = 0;
    int achievement_screens = 0, leaderboard_screens = 0;
    std::string asked_web_client_id;
};

class LocalSocialKit : public SocialKit {
public:
    bool IsInitialized() const override { return initialized; }
    void Init(Action done) override;
    void ActivateApp() override {}
    bool IsLoggedIn() const override { return logged_in; }
    void LogIn(const List<std::string>& read_permissions, Delegate<void(bool logged_in)> done) override;
    std::optional<AccessToken> CurrentAccessToken() const override;
    void LogOut() override { logged_in = false; }

    bool initializes = true;
    bool initialized = false;
    bool accepts = true;
    bool logged_in = false;
    AccessToken token;
    List<std::string> asked_permissions;
    int log_ins = 0;
};

class LocalChannel : public ChannelKit {
public:
    void SetListener(Ref<GVFQuickSDKHandler> handler) override;
    int ChannelType() const override { return 1; }
    std::string ConfigValue(const std::string&) const override { return "local"; }
    void Login() override;
    void Logout() override { listener->onLogoutSuccess(); }
    void Pay(const ChannelOrder& order, const ChannelRole&) override;
    void ReportRole(const ChannelRole& reported, bool) override { role = reported; }
    bool HasExitDialog() const override { return false; }
    void ShowExitDialog() override { listener->onExitSuccess(); }
    void ExitGame() override;

    Ref<GVFQuickSDKHandler> listener;
    bool logs_in = true;
    // What a refused sign-in says; it may say nothing.
    std::string login_error;
    bool pays = true;
    ChannelRole role;
};

}  // namespace zqd
