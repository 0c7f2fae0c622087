#include "platform/local_services.h"

#include "app/game_main.h"
#include "base/date_time.h"
#include "base/format.h"
#include "engine/device/device_facts.h"
#include "engine/scene/frame_loop.h"

namespace zqd {

namespace {

std::string NewOrderId() {
    static int count = 0;
    return Format("local-{0}-{1}", DateTime::Now().Ticks(), ++count);
}

}  // namespace

void InstallLocalServices(DeviceServices& device) {
    if (!device.notifications) device.notifications = MakeShared<LocalNotifications>();
    if (!device.web_view) device.web_view = MakeShared<LocalWebView>();
    if (!device.ads) device.ads = MakeShared<LocalAds>();
    if (!device.billing) device.billing = MakeShared<LocalBilling>();
    if (!device.app_store) device.app_store = MakeShared<LocalAppStore>();
    if (!device.channel) device.channel = MakeShared<LocalChannel>();
    if (!device.play_games) device.play_games = MakeShared<LocalGamesService>();
    if (!device.facebook) device.facebook = MakeShared<LocalSocialKit>();
}

LocalGamesService::LocalGamesService() : player{"local-" + DeviceFacts::UniqueIdentifier(), "Local player"} {}

void LocalGamesService::Connect(Delegate<void(bool success, const std::string& code_name)> done) {
    ++connects;
    if (!failure_code.empty()) {
        on_state_changed(State::Disconnected);
        return done(false, failure_code);
    }
    connected = true;
    on_state_changed(State::Connected);
    done(true, "SUCCESS");
    on_player_connected();
}

std::optional<GamesService::Player> LocalGamesService::SignedInPlayer() const {
    if (!connected) return std::nullopt;
    return player;
}

void LocalGamesService::Disconnect() {
    ++disconnects;
    connected = false;
    on_state_changed(State::Disconnected);
}

void LocalGamesService::SignOut() {
    ++sign_outs;
    connected = false;
    on_state_changed(State::Disconnected);
}

void LocalGamesService::RequestServerAuthCode(const std::string& web_client_id) {
    asked_web_client_id = web_client_id;
    if (answers_auth_code) on_server_auth_code(true, auth_code);
}

void LocalGamesService::RequestIdentitySignature(Delegate<void(const IdentitySignature&)> done) {
    IdentitySignature result;
    result.success = !signature_error;
    result.error = signature_error;
    if (result.success) {
        result.public_key_url = "https://127.0.0.1/local-key.cer";
        result.signature = Bytes{1, 2, 3, 4};
        result.salt = Bytes{5, 6, 7, 8};
        result.timestamp = DateTime::Now().Ticks() / 10000;
    }
    done(result);
}

void LocalSocialKit::Init(Action done) {
    initialized = initializes;
    done();
}

void LocalSocialKit::LogIn(const List<std::string>& read_permissions, Delegate<void(bool logged_in)> done) {
    ++log_ins;
    asked_permissions = read_permissions;
    logged_in = accepts;
    if (logged_in && token.user_id.empty()) token = {"local-" + DeviceFacts::UniqueIdentifier(), "local-token"};
    done(logged_in);
}

std::optional<SocialKit::AccessToken> LocalSocialKit::CurrentAccessToken() const {
    if (!logged_in) return std::nullopt;
    return token;
}

List<int> LocalNotifications::PendingIds() const {
    List<int> ids;
    for (const LocalNotification& notification : pending) ids.Add(notification.id);
    return ids;
}

void LocalWebView::Load(const std::string& address) {
    url = address;
    GameMain::Instance().CallLater(1, Bind(this, [this, load = ++load_count] {
                                       if (load == load_count)
                                           on_load_complete(loads, loads ? "" : "This device shows no web pages");
                                   }));
    on_load_begin(url);
}

void LocalAds::Load() {
    if (!answers) return;
    loaded = true;
    on_loaded();
}

void LocalAds::Show() {
    loaded = false;
    on_opened();
    on_started();
    if (watched_to_the_end) on_rewarded("reward", 1);
    on_closed();
}

void LocalBilling::Buy(const std::string& product, const std::string& payload,
                       Delegate<void(StoreFailure, std::optional<Purchase>)> done) {
    if (buy_failure) return done(buy_failure, {});
    for (const Purchase& held : owned) {
        if (held.sku == product) return done(StoreError{"Already owned", kAlreadyOwned}, {});
    }
    const Purchase purchase{product, NewOrderId(), payload, "{}", "local-token", "local-signature"};
    owned.Add(purchase);
    done({}, purchase);
}

void LocalBilling::Consume(const std::string& product, Delegate<void(StoreFailure)> done) {
    if (!answers_consume) return;
    owned.RemoveAll([&](const Purchase& held) { return held.sku == product; });
    done({});
}

void LocalAppStore::Buy(const std::string& product, Delegate<void(const Transaction&)> done) {
    done({buy_failure ? State::Failed : State::Purchased, product, NewOrderId(), "local-receipt", "", buy_failure});
}

void LocalChannel::SetListener(Ref<GVFQuickSDKHandler> handler) {
    listener = std::move(handler);
    listener->onInitSuccess();
}

void LocalChannel::Login() {
    if (!logs_in) return listener->onLoginFailed(login_error);
    listener->onLoginSuccess({DeviceFacts::UniqueIdentifier(), "Local player", "local-token"});
}

void LocalChannel::Pay(const ChannelOrder& order, const ChannelRole&) {
    const ChannelPayResult result{NewOrderId(), order.developer_order_id, order.extra};
    pays ? listener->onPaySuccess(result) : listener->onPayCancel(result);
}

void LocalChannel::ExitGame() {
    FrameLoop::RequestQuit();
}

}  // namespace zqd
