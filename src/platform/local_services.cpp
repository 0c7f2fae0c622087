/*
 * Lets the game run on a desktop by answering for the services of a phone. InstallLocalServices
 * puts these classes into the device's empty places, and the game then calls them through the same
 * interfaces as on a phone. Most answers come inside the call, so state is set before a callback
 * runs and the callback may call straight back. Web pages, requests to the local store host and
 * videos on a screen answer later. The two bridge modules take text lines, split them into a name
 * and fields, and reply through their listener.
 */
#include "platform/local_services.h"

#include <filesystem>

#include "base/checked.h"
#include "base/date_time.h"
#include "base/folders.h"
#include "base/format.h"
#include "base/json.h"
#include "base/parse.h"
#include "base/text.h"
#include "engine/device/device_facts.h"
#include "engine/http/http_request.h"
#include "engine/scene/frame_loop.h"
#include "engine/window/window.h"
#include "net/local_ports.h"
#include "platform/qjn_video_view.h"
#include "system/shell.h"

namespace zqd {

namespace {

// The counter keeps two orders of the same tick apart: they end in "-1" and "-2". It starts again
// with each run, where the ticks tell the orders apart.
std::string NewOrderId() {
    static int count = 0;
    return Format("local-{0}-{1}", DateTime::Now().Ticks(), ++count);
}

// A call line: its name, and what follows the first separator.
std::pair<std::string, std::string> SplitCall(const std::string& line) {
    // Only the first separator splits, so the second part of a line with several fields still
    // holds separators and is split again by the caller.
    const size_t split = line.find(QJN_NativeBase::CALL_SEPARATOR);
    if (split == std::string::npos) return {line, ""};
    return {line.substr(0, split), line.substr(split + QJN_NativeBase::CALL_SEPARATOR.size())};
}

using StoreAnswer = Delegate<void(StoreFailure, const Json&)>;

// Polls once a frame until the request is done. Both parameters are taken by value, so the routine
// keeps the request and the callback alive while it is suspended. A failed request and a reply
// that is not JSON give the same error, kServiceUnavailable.
Routine AwaitStandIn(std::shared_ptr<HttpRequest> request, StoreAnswer done) {
    while (!request->Poll()) co_await NextFrame();
    const std::optional<Json> answer = request->IsSuccess() ? Json::TryParse(request->Text()) : std::nullopt;
    if (!answer) co_return done(StoreError{"The store cannot be reached", BillingClient::kServiceUnavailable}, Json());
    done(std::nullopt, *answer);
}

// "intro" of "Movies/intro.mp4".
std::string NameOfVideo(const std::string& file) {
    // Without a slash, find_last_of gives npos, and npos + 1 wraps to 0, so the whole text is the
    // name. Without a dot, rfind gives npos and substr keeps everything.
    const std::string name = file.substr(file.find_last_of('/') + 1);
    return name.substr(0, name.rfind('.'));
}

std::string ReplyLine(const List<std::string>& fields) {
    return Join(QJN_NativeBase::RECV_SEPARATOR, fields);
}

}  // namespace

// Services that are already set stay, and try_emplace likewise keeps a module registered under the
// same class name. The places for `game_center` and `movie_player` are not filled here, so code
// that uses them must still expect an empty handle.
void InstallLocalServices(DeviceServices& device) {
    device.native_modules.try_emplace(QJN_System::kAndroidClassName, MakeShared<LocalSystemModule>());
    device.native_modules.try_emplace(QJN_VideoView::kAndroidClassName, MakeShared<LocalVideoModule>());
    if (!device.identity) device.identity = MakeShared<LocalIdentity>();
    if (!device.push) device.push = MakeShared<LocalPush>();
    if (!device.review) device.review = MakeShared<LocalReview>();
    if (!device.notifications) device.notifications = MakeShared<LocalNotifications>();
    if (!device.web_view) device.web_view = MakeShared<LocalWebView>();
    if (!device.ads) device.ads = MakeShared<LocalAds>();
    if (!device.billing) device.billing = MakeShared<LocalBilling>();
    if (!device.develop_store) {
        const auto store = MakeShared<LocalBilling>();
        // The flag is what separates the two stores: `billing` keeps its purchases in memory,
        // while this one asks the local host for everything.
        store->at_stand_in = true;
        device.develop_store = store;
    }
    if (!device.app_store) device.app_store = MakeShared<LocalAppStore>();
    if (!device.channel) device.channel = MakeShared<LocalChannel>();
    if (!device.play_games) device.play_games = MakeShared<LocalGamesService>();
    if (!device.facebook) device.facebook = MakeShared<LocalSocialKit>();
}

LocalGamesService::LocalGamesService() : player{"local-" + DeviceFacts::UniqueIdentifier(), "Local player"} {}

// On success `connected` is set before anyone is told, so a handler can already read
// SignedInPlayer. The order is the state change, then the result, then `on_player_connected`. A
// chosen `failure_code` ends the call after the first two.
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

// Has the same effect as Disconnect; the separate counter shows which of the two was asked for.
void LocalGamesService::SignOut() {
    ++sign_outs;
    connected = false;
    on_state_changed(State::Disconnected);
}

void LocalGamesService::RequestServerAuthCode(const std::string& web_client_id) {
    asked_web_client_id = web_client_id;
    // When this is off, the id is still recorded but no event is raised, so the request stays
    // open.
    if (answers_auth_code) on_server_auth_code(true, auth_code);
}

void LocalGamesService::RequestIdentitySignature(Delegate<void(const IdentitySignature&)> done) {
    IdentitySignature result;
    // A chosen `signature_error` makes the request fail, and the key, signature, salt and
    // timestamp then keep their defaults.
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
    // The callback runs whether or not this succeeds, so a caller has to check IsInitialized
    // afterwards.
    initialized = initializes;
    done();
}

void LocalSocialKit::LogIn(const List<std::string>& read_permissions, Delegate<void(bool logged_in)> done) {
    ++log_ins;
    asked_permissions = read_permissions;
    logged_in = accepts;
    // Filled only at the first accepted login without a user id, so a token set beforehand is
    // kept. A refusal or LogOut leaves the token in place, and CurrentAccessToken hides it by
    // looking at `logged_in`.
    if (logged_in && token.user_id.empty()) token = {"local-" + DeviceFacts::UniqueIdentifier(), "local-token"};
    done(logged_in);
}

std::optional<SocialKit::AccessToken> LocalSocialKit::CurrentAccessToken() const {
    if (!logged_in) return std::nullopt;
    return token;
}

// Lists the ids in the order they were added, duplicates included. Within this class only
// CancelAll takes notifications off the list, so one whose time has passed still counts as
// pending.
List<int> LocalNotifications::PendingIds() const {
    List<int> ids;
    for (const LocalNotification& notification : pending) ids.Add(notification.id);
    return ids;
}

void LocalWebView::Load(const std::string& address) {
    url = address;
    // The load takes its number now, not when the delayed call runs. Load and Stop both raise
    // `load_count`, so an outdated load stays silent: if this is load 1 and Stop raises the count
    // to 2, the delayed call finds 1 != 2 and reports nothing.
    Shell::Current().Main()->CallLater(1, Bind(this, [this, load = ++load_count] {
                                           if (load == load_count)
                                               on_load_complete(loads, loads ? "" : "This device shows no web pages");
                                       }));
    // Comes after the number is taken, so a handler that calls Stop or Load here cancels this load
    // and not a later one.
    on_load_begin(url);
}

void LocalAds::Load() {
    // Stays silent instead of raising `on_load_failed`, which leaves the caller waiting for an
    // answer.
    if (!answers) return;
    loaded = true;
    on_loaded();
}

void LocalAds::Show() {
    // Cleared before the events, so an ad that a handler loads again, for example in `on_closed`,
    // is not marked as used up afterwards. The reward is raised before the close, and an ad that
    // was not watched to the end raises no reward.
    loaded = false;
    on_opened();
    on_started();
    if (watched_to_the_end) on_rewarded("reward", 1);
    on_closed();
}

void LocalBilling::AskStandIn(const std::string& what, Fields fields, Delegate<void(StoreFailure, const Json&)> done) {
    const int port = LocalPorts::Current().http;
    // No port means no local host, and the failure is then given inside the call. With a port, the
    // answer comes from a routine on a later poll, so callers must cope with both timings.
    if (port == 0) return done(StoreError{"The store cannot be reached", kServiceUnavailable}, Json());
    auto request =
        std::make_shared<HttpRequest>(Format("http://127.0.0.1:{0}/store/{1}", port, what), AddressOrigin::Client);
    request->SetForm(fields);
    request->Send();
    Shell::Current().Main()->StartRoutine(AwaitStandIn(std::move(request), std::move(done)));
}

void LocalBilling::Connect(const List<std::string>&, const std::string&, Delegate<void(StoreFailure)> done) {
    if (!at_stand_in) return done({});
    AskStandIn("prices", {}, Bind(this, [this, done](StoreFailure failure, const Json& answer) {
                   if (!failure) {
                       // Replaced only after a successful answer; when the host cannot be reached,
                       // the prices of the last connect remain.
                       prices.clear();
                       for (const auto& member : answer.Members()) prices[member.name] = member.value.AsString();
                   }
                   done(failure);
               }));
}

std::string LocalBilling::LocalizedPrice(const std::string& product) const {
    // The in-memory store has one price for every product. The other knows only what the last
    // successful connect brought and gives an empty text for an unknown product.
    if (!at_stand_in) return price;
    const auto found = prices.find(product);
    return found == prices.end() ? std::string() : found->second;
}

namespace {

// The values go in by position, so this list and the one in Buy must both follow the order in
// which Purchase declares its fields.
BillingClient::Purchase PurchaseOf(const Json& entry) {
    return {entry["sku"].AsString(),     entry["order_id"].AsString(),
            entry["payload"].AsString(), "{}",
            entry["token"].AsString(),   "local-signature"};
}

}  // namespace

void LocalBilling::RetrieveInventory(Delegate<void(StoreFailure, const List<Purchase>&)> done) {
    // The callback gets a copy, so it can buy or consume while going through the list.
    if (!at_stand_in) return done({}, List<Purchase>(owned));
    AskStandIn("inventory", {}, Bind(this, [done](StoreFailure failure, const Json& answer) {
                   List<Purchase> held;
                   for (const Json& entry : answer.Items()) held.Add(PurchaseOf(entry));
                   done(failure, held);
               }));
}

// The outcome is decided by the host's `result` field or, for the in-memory store, by
// `buy_failure` and `owned`. A chosen failure comes before the ownership check, so it also hides
// that a product is already held.
void LocalBilling::Buy(const std::string& product, const std::string& payload,
                       Delegate<void(StoreFailure, std::optional<Purchase>)> done) {
    if (at_stand_in) {
        return AskStandIn("buy", {{"product", product}, {"payload", payload}},
                          Bind(this, [done](StoreFailure failure, const Json& answer) {
                              if (failure) return done(failure, {});
                              const std::string& result = answer["result"].AsString();
                              if (result == "success") return done({}, PurchaseOf(answer["purchase"]));
                              if (result == "cancel") return done(StoreError{"Cancelled", kUserCancelled}, {});
                              if (result == "owned") return done(StoreError{"Already owned", kAlreadyOwned}, {});
                              // Any other result is a failure that carries the host's own message
                              // and code.
                              done(StoreError{answer["message"].AsString(), answer["code"].AsInt()}, {});
                          }));
    }
    if (buy_failure) return done(buy_failure, {});
    // A product can be held once. Buying "gem" a second time gives kAlreadyOwned until
    // Consume("gem") removes it.
    for (const Purchase& held : owned) {
        if (held.sku == product) return done(StoreError{"Already owned", kAlreadyOwned}, {});
    }
    const Purchase purchase{product, NewOrderId(), payload, "{}", "local-token", "local-signature"};
    // Recorded before the answer, so the callback can consume the purchase at once. It is handed
    // the separate `purchase`, which that removal does not touch.
    owned.Add(purchase);
    done({}, purchase);
}

void LocalBilling::Consume(const std::string& product, Delegate<void(StoreFailure)> done) {
    if (at_stand_in) {
        // The body of the answer is not looked at: only an unreachable host or an unreadable reply
        // counts as a failure.
        return AskStandIn("consume", {{"product", product}},
                          Bind(this, [done](StoreFailure failure, const Json&) { done(failure); }));
    }
    // Without an answer the product also stays in `owned`, so it shows up again in the next
    // inventory.
    if (!answers_consume) return;
    owned.RemoveAll([&](const Purchase& held) { return held.sku == product; });
    done({});
}

void LocalAppStore::Buy(const std::string& product, Delegate<void(const Transaction&)> done) {
    // `buy_failure` both picks the state and travels along as the error. Product and order id are
    // filled in either way.
    done({buy_failure ? State::Failed : State::Purchased, product, NewOrderId(), "local-receipt", "", buy_failure});
}

void LocalAppStore::RestorePurchases(Delegate<void(const Transaction&)> each,
                                     Delegate<void(bool, std::optional<StoreError>)> finished) {
    // Goes through a copy, so `each` may change `replayed`. The final result follows after the
    // last transaction.
    for (const Transaction& transaction : List<Transaction>(replayed)) each(transaction);
    finished(!replay_failure, replay_failure);
}

void LocalChannel::SetListener(Ref<GVFQuickSDKHandler> handler) {
    listener = std::move(handler);
    // Reports inside the call, so the handler's Init returns with InitSuccess already true and a
    // login can follow directly. The listener has to be stored first for that.
    listener->onInitSuccess();
}

void LocalChannel::Login() {
    if (!logs_in) return listener->onLoginFailed(login_error);
    listener->onLoginSuccess({DeviceFacts::UniqueIdentifier(), "Local player", "local-token"});
}

void LocalChannel::Pay(const ChannelOrder& order, const ChannelRole&) {
    // The order's own id and `extra` go back unchanged, so the game can match the result to its
    // order. A refusal is reported as a cancel, not as a failed payment.
    const ChannelPayResult result{NewOrderId(), order.developer_order_id, order.extra};
    pays ? listener->onPaySuccess(result) : listener->onPayCancel(result);
}

void LocalChannel::ExitGame() {
    FrameLoop::RequestQuit();
}

LocalIdentity::LocalIdentity() {
    const List<std::string> culture = Split(DeviceFacts::CultureName(), '-');
    // The last part is the country: "en-US" gives "US" and "zh-Hans-CN" gives "CN". A bare "en"
    // names no country and leaves the field empty.
    if (culture.Count() > 1) country_code = culture.Last();
}

void LocalIdentity::RequestPackageName(Delegate<void(const std::string&)> done) {
    // One counter serves all three requests, so it tells how many were made but not which.
    ++requests;
    done(package_name);
}

void LocalIdentity::RequestCountryCode(Delegate<void(const std::string&)> done) {
    ++requests;
    done(country_code);
}

void LocalIdentity::RequestAdvertisingId(Delegate<void(const std::string&)> done) {
    ++requests;
    done(advertising_id);
}

LocalPush::LocalPush() : token("local-push-" + DeviceFacts::UniqueIdentifier()) {}

void LocalPush::RequestToken(Delegate<void(const std::string&)> done) {
    ++requests;
    done(token);
}

void LocalReview::Show(const Texts& texts, Delegate<void(Answer)> done) {
    shown.Add(texts);
    done(answer);
}

void LocalVideoModule::Init(std::string_view, std::string_view, OnResponseListener listener) {
    listener_ = std::move(listener);
}

// Understands "subtitle" and "play" and ignores other names. In a play line the first field is the
// video and the third tells whether a skip button is offered; `played` and `skip_buttons` grow
// together, so equal indexes belong to the same video.
void LocalVideoModule::CallExecute(const std::string& line) {
    const auto [name, rest] = SplitCall(line);
    if (name == "subtitle") {
        subtitles.Add(rest);
        LocalVideoScreen::Current().SetSubtitle(rest);
        return;
    }
    if (name != "play") return;
    const List<std::string> fields = Split(rest, QJN_NativeBase::CALL_SEPARATOR);
    const std::string video = fields.First();
    played.Add(video);
    skip_buttons.Add(fields.AtOr(2) == ToText(true));
    if (!answers) return;
    // The listener gets the length in milliseconds and the screen gets seconds: 8000 is shown for
    // 8.
    listener_(true, ReplyLine({"onVideoPrepared", video, ToText(length_milliseconds)}));
    // Holds its own copy of the video's name, since the screen may call it long after this method
    // has returned.
    const auto finish = [this, video](bool was_skipped) {
        listener_(true, ReplyLine({"onVideoFinished", video, ToText(was_skipped)}));
    };
    // A skip that is asked for ends it before it is shown.
    if (!skipped &&
        LocalVideoScreen::Current().Show(NameOfVideo(video), Ratio(length_milliseconds, 1000), Unowned(finish)))
        return;
    // Reached when a skip was chosen or no screen took the video. Otherwise the screen calls
    // `finish`, so the end is reported from one place only.
    finish(skipped);
}

void LocalSystemModule::Init(std::string_view, std::string_view, OnResponseListener listener) {
    listener_ = std::move(listener);
}

void LocalSystemModule::Reply(const List<std::string>& fields) const {
    listener_(true, ReplyLine(fields));
}

void LocalSystemModule::CallExecute(const std::string& line) {
    const auto [name, rest] = SplitCall(line);
    if (name == "setclipboard") return Window::SetClipboardText(rest);
    if (name == "checkPermissions") {
        const List<std::string> fields = Split(rest, QJN_NativeBase::CALL_SEPARATOR);
        // The permissions start at the third field: of four fields, the last two are recorded. A
        // single `permission_result` then answers for them all.
        for (int i = 2; i < fields.Count(); ++i) asked_permissions.Add(fields[i]);
        return Reply({name, ToText(ToNumber(permission_result))});
    }
    if (name == "getNativeLog") return Reply({name, native_log});
    if (name != "getDeviceMemorySize") return;

    // Starts at zero, so a disk query that fails still gets a reply, with four zeros. Figures set
    // in `memory` take precedence over the disk.
    QJN_System::QJN_DeviceMemorySize figures{};
    if (memory) {
        figures = *memory;
    } else {
        std::error_code failure;
        // Passing an error code keeps this call from throwing when the folder's disk cannot be
        // read.
        const auto disk = std::filesystem::space(Folders::Documents(), failure);
        if (!failure) figures = {static_cast<int64_t>(disk.available), static_cast<int64_t>(disk.capacity), 0, 0};
    }
    Reply({name, ToText(figures.internal_available), ToText(figures.internal_total), ToText(figures.external_available),
           ToText(figures.external_total)});
}

// Answers by return value, not through the listener. The notification calls are only recorded and,
// like unknown names, return an empty text.
std::string LocalSystemModule::Direct(const std::string& method, const List<std::string>& arguments) {
    if (method == "getclipboard") return Window::ClipboardText();
    if (method == "checkNetwork") return ToText(ToNumber(QJN_System::StatusOfReachability()));
    if (method == "hasSoftNavigation") return ToText(false);
    if (method == "getString") return DeviceFacts::UniqueIdentifier();
    if (method == "ScheduleLocalNotification") scheduled.Add(arguments);
    // An id that is missing or not a number is recorded as 0.
    if (method == "cancelLocalNotification") cancelled.Add(TryParse<int>(arguments.AtOr(0)).value_or(0));
    if (method == "clearAllLocalNotications") ++clears;
    return {};
}

}  // namespace zqd
