/*
 * Takes a player from platform credentials to a running game session in two connections.
 * LoginToServer connects to the login server, whose reply leads to a game server: the one named
 * for a fast login, the world used last, the single world there is, or the one picked in a popup.
 * OnServerConnected serves both connections and sends the request that fits each. The ids in the
 * game server's reply are kept for a later fast login, which skips the choice of world when the
 * login server names a host. Progress and failures reach the caller through Report, and input
 * stays locked for most of the way.
 */
#include "shell/zqd_login.h"

#include "base/format.h"
#include "client/network.h"
#include "client/network_handler.h"
#include "engine/device/device_facts.h"
#include "engine/scene/time.h"
#include "net/packets/account_login.h"
#include "net/packets/login_server.h"
#include "platform/qjn_system.h"
#include "platform/zqd_iap.h"
#include "platform/zqd_native.h"
#include "player/player_data.h"
#include "shell/chatting_manager.h"
#include "shell/game_main.h"
#include "system/global_data.h"
#include "system/localize_manager.h"
#include "system/save/save_data.h"
#include "system/save/save_main_data.h"
#include "tables/config_manager.h"
#include "ui/alarm_manager.h"
#include "ui/framework/popup_manager.h"
#include "ui/framework/popup_message.h"
#include "ui/requests/title.h"

namespace zqd {

namespace {

using Code = VRL::DisconnectErrorCode;

constexpr int kChooseWorld = 1;
// These numbers are handed to the popup as button ids and compared with its answer in
// ProcessNetworkCheck.
constexpr int kNetworkCheckGoTitle = 0;
constexpr int kNetworkCheckRetry = 1;

std::string CurrentLanguage() {
    const Ref<LocalizeManager> manager = LocalizeManager::Find();
    return manager ? manager->GetLocalize() : std::string();
}

// The shell reacts to drops again once a login has ended.
void GiveDisconnectsToShell() {
    if (GameMain::Exists()) GameMain::Instance().SetServerDisconnectedHandler();
}

void ShowIndicator(bool show) {
    if (GameMain::Exists()) GameMain::Instance().ShowIndicator(show);
}

// Only Wi-Fi and mobile count as online; any other status is treated as no network.
bool IsNetworkAvailable() {
    using Status = QJN_System::eDeviceNetwrokStatus;
    const Status status = QJN_System::Instance().CheckNetwork();
    return status == Status::WifiConnected || status == Status::MobileConnected;
}

}  // namespace

void ZQDLogin::Init(bool packet_test) {
    mForPacketTest = packet_test;
    // With both ids at zero, a fast login adds neither a world nor a game server to its request
    // until a login has set them.
    mGameServerGUID = 0;
    mCurrentWorldIDN = 0;
    mFastLogin = false;
    mFastLoginIDX = 0;
    Network::Instance().SetForPacketTest(packet_test);
    mProceedToGameServer = false;

    // A second call, as the packet test screen makes, must not have every reply handled twice.
    NetworkHandler& handlers = NetworkHandler::Instance();
    const auto world_list = Bind(this, &ZQDLogin::L2C_LoginV2AckHandler);
    const auto login = Bind(this, &ZQDLogin::G2C_AccountLoginAckHandler);
    const auto login_post = Bind(this, &ZQDLogin::G2C_AccountLoginPostNotifyHandler);
    const auto fast_login = Bind(this, &ZQDLogin::G2C_AccountFastLoginAckHandler);
    // The second call builds new bindings, so removal depends on their comparing equal to those of
    // the first. On the first call there is nothing to remove.
    handlers.Remove_L2C_Handler(world_list);
    handlers.Remove_G2C_Handler(login);
    handlers.Remove_G2C_Handler(login_post);
    handlers.Remove_G2C_Handler(fast_login);
    handlers.Add_L2C_Handler(world_list);
    handlers.Add_G2C_Handler(login);
    handlers.Add_G2C_Handler(login_post);
    handlers.Add_G2C_Handler(fast_login);
}

// The enumerator's name completes the text key, so None looks up Platform_None and a new platform
// needs a text of its own.
std::string ZQDLogin::GetLoginPlatformName(LoginPlatform platform) {
    return GlobalData::GetLocalizeText("Platform_" + std::string(EnumName(platform)));
}

Shared<P_LoginV2Data> ZQDLogin::FindWorld(int world_idn) const {
    for (const Shared<P_LoginV2Data>& world : mLoginV2DataList) {
        if (world && world->world_idn == world_idn) return world;
    }
    return nullptr;
}

std::string ZQDLogin::GetWorldName() const {
    // Before a world has been entered the id is 0, and the name normally falls back to Unknown.
    const Shared<P_LoginV2Data> world = FindWorld(mCurrentWorldIDN);
    return world ? world->name : "Unknown";
}

void ZQDLogin::UpdateWorldList(int refresh_timeout, const SharedList<Shared<P_LoginV2Data>>& worlds) {
    mLoginV2RefreshTimeout = refresh_timeout;
    // Cleared first, so a null list from the server leaves no worlds instead of the old ones.
    mLoginV2DataList.Clear();
    if (worlds) mLoginV2DataList = *worlds;
}

void ZQDLogin::Report(bool success, eLoginProgress progress, Code code, const std::string& message) {
    if (mLoginHandler) mLoginHandler(success, progress, code, message);
}

void ZQDLogin::PlatformLogin(const std::string& id, const std::string& key, const std::string& name,
                             eLoginTypeFlag type, LoginPlatform platform, delegateLoginProcess handler) {
    // The credentials are stored before connecting, because OnServerConnected reads them much
    // later, once the game server has been verified. A fast login reads the same fields again and
    // needs no new sign-in.
    GlobalData::g_LoginPlatform = platform;
    mPlatformLoginID = id;
    mPlatformLoginKey = key;
    mPlatformLoginName = name;
    mLoginTypeFlag = type;
    SaveMainData& saved = SaveMainData::Instance();
    saved.SetLastLoginID(id);
    saved.SetLastLoginPlatform(platform);
    if (GlobalData::g_IsGooglePlaySupport() && !mGooglePlayWatched) {
        // Set at the first login that finds Google Play support, so later logins do not register
        // the callback again.
        mGooglePlayWatched = true;
        ZQDNative::Instance().GooglePlayStateChangeCallbackSet();
    }
    LoginToServer(std::move(handler), false);
}

void ZQDLogin::LoginToServer(delegateLoginProcess handler, bool fast) {
    mLoginHandler = std::move(handler);
    mFastLogin = fast;
    if (!mForPacketTest) GameMain::LockInput(false, false);
    Report(true, eLoginProgress::Connect, Code::Normal, "");
    // The report may have unlocked it.
    if (!mForPacketTest) GameMain::LockInput(false, false);
    ConnectToLoginServer();
}

void ZQDLogin::ConnectToLoginServer() {
    NetworkHandler& handlers = NetworkHandler::Instance();
    handlers.OnServerVerifiedHandler = Bind(this, &ZQDLogin::OnServerConnected);
    handlers.OnServerDisconnectedHandler = Bind(this, &ZQDLogin::OnServerDisconnected);
    Network::Instance().ConnectToLoginServer();
}

void ZQDLogin::OnServerConnected(VRL::ServerType type) {
    if (type == VRL::ServerType::LoginServer) {
        // Opens the gate in L2C_LoginV2AckHandler. Until a login reaches this point after Init, a
        // world list that arrives does not start a game connection.
        mProceedToGameServer = true;
        C2L_LoginV2 request;
        request.curr_localize = CurrentLanguage();
        if (mFastLogin) {
            if (mCurrentWorldIDN > 0) request.world_idn = mCurrentWorldIDN;
            if (mGameServerGUID > 0) request.gameserver_guid = mGameServerGUID;
        }
        Network::Instance().SendLoginPacket(request);
        return;
    }
    if (type != VRL::ServerType::GameServer) return;

    NetworkHandler& handlers = NetworkHandler::Instance();
    // The login request is about to go out, so another verification must not send it again. The
    // disconnect handler stays, because a drop before the login ends still has to be reported.
    handlers.OnServerConnectedHandler = {};
    handlers.OnServerVerifiedHandler = {};
    Report(true, eLoginProgress::Login, Code::Normal, "");

    PlayerData& player = PlayerData::Instance();
    player.SetAccountPlatformID(mPlatformLoginID);
    player.SetAccountPlatformName(mPlatformLoginName);
    player.SetAccountProfilePictureURL("");

    const SaveUserData& saved = SaveData::Instance();
    C2G_AccountLogin request;
    // Despite its name the field carries an index, not a yes or no: after a login reply with
    // fast_login_idx 42, a fast login sends 42 and an ordinary one sends 0.
    request.is_fast_login = mFastLogin ? mFastLoginIDX : 0;
    request.player_idx = player.AccountPlayerIdx();
    request.login_type_flag = mLoginTypeFlag;
    request.login_platform = GlobalData::g_LoginPlatform;
    request.platform_id = mPlatformLoginID;
    request.platform_key = mPlatformLoginKey;
    request.platform_name = mPlatformLoginName;
    request.device_type = DeviceFacts::Model();
    request.device_key = DeviceFacts::UniqueIdentifier();
    request.location = ZQDNative::Instance().Location();
    request.os_version = DeviceFacts::OperatingSystem();
    request.push_token = saved.PushToken();
    request.push_enable = saved.HasNotificationFlag(eSettingNotificationFlag::ExternalPUSH);
    request.localize = CurrentLanguage();
    request.profile_picture_url = player.AccountProfilePictureURL();
    request.app_store_type = GlobalData::g_StoreType;
    request.tbl_version_list = ConfigManager::Instance().GetTBLVersionList();
    request.prev_socket_userindex = mPrevSocketUserIndex;
    request.advertising_id = ZQDNative::Instance().AdvertisingId();
    Network::Instance().SendPacket(request);
}

void ZQDLogin::L2C_LoginV2AckHandler(const L2C_LoginV2Ack& reply) {
    if (!mProceedToGameServer) return;
    // The server has named the host itself, so the world id, the chat and the loaded user data
    // stay as they are.
    if (reply.fast_login_data) {
        const P_FastLoginData& to = *reply.fast_login_data;
        Network::Instance().ConnectToGameServer(to.host_name, to.port, to.connectionKey);
        return;
    }

    // Zero means that no world is remembered, as Logout leaves it. The list searched here is the
    // one that UpdateWorldList stored, so that has to be filled before this reply is handled.
    const int last = SaveMainData::Instance().LastSelectedWorldIDN();
    const Shared<P_LoginV2Data> last_world = last > 0 ? FindWorld(last) : nullptr;
    if (last_world && !last_world->is_maintenance) {
        SaveData::MainInstance().LoadUserData(mPlatformLoginID, GlobalData::g_LoginPlatform, last, false);
        // The user data has to be loaded before its mark can be read. If the mark names this
        // world, the game connection starts at once, and load_user_data is false because the load
        // has just been done.
        if (SaveData::Instance().AutoSelectedWorldIDN() == last) return ConnectToGameServer(*last_world, false, true);
    }

    // From here on the player may take time to choose, so the login connection is closed. The
    // Normal code keeps OnServerDisconnected from reporting this as a failure.
    Network::Instance().DisconnectAll(Code::Normal, "");
    // An empty list also opens the popup, so the first element is read below only when there is
    // exactly one.
    if (mLoginV2DataList.Count() != 1) {
        GameMain::UnlockInput();
        auto request = MakeShared<PopupWorldSelectProperty>();
        request->m_OpenType = PopupWorldSelectProperty::eOpenType::ShowAllWorld;
        request->m_Callback = Bind(this, &ZQDLogin::OnWorldChosen);
        PopupManager::Instance().OpenPopup(request);
        return;
    }

    const Shared<P_LoginV2Data> only = mLoginV2DataList[0];
    // A single world needs no choice. Under maintenance it ends the login as a failure, with input
    // unlocked before the report.
    if (!only->is_maintenance) return ConnectToGameServer(*only, true, true);
    GiveDisconnectsToShell();
    GameMain::UnlockInput();
    Report(false, eLoginProgress::GameServerMaintenance, Code::ConnectFail,
           GlobalData::GetLocalizeText("POPUP_WorldSelect_Maintenance", only->name));
}

void ZQDLogin::OnWorldChosen(int button, const ValueList& params) {
    if (button == kChooseWorld && !params.IsEmpty()) {
        // The popup returns an id, which is looked up again in the current list. A missing or
        // malformed id, an unknown world and one under maintenance all fall through to the report
        // below, which sends the player back to account selection.
        const std::optional<int64_t> world_idn = params[0].ToInteger();
        const Shared<P_LoginV2Data> world = world_idn ? FindWorld(static_cast<int>(*world_idn)) : nullptr;
        if (world && !world->is_maintenance) {
            NetworkHandler::Instance().OnServerVerifiedHandler = Bind(this, &ZQDLogin::OnServerConnected);
            return ConnectToGameServer(*world, true, true);
        }
    }
    Report(true, eLoginProgress::AccountSelect, Code::Normal, "");
}

void ZQDLogin::ConnectToGameServer(const P_LoginV2Data& world, bool load_user_data, bool automatic) {
    // Compared before the id is overwritten, so that the chat is cleared on a change of world and
    // kept on a return to the same one.
    if (world.world_idn != mCurrentWorldIDN) ChattingManager::Instance().Clear();
    mCurrentWorldIDN = world.world_idn;
    SaveMainData::Instance().SetLastSelectedWorldIDN(world.world_idn);
    if (load_user_data) {
        SaveData::MainInstance().LoadUserData(mPlatformLoginID, GlobalData::g_LoginPlatform, world.world_idn, false);
        // Marked after the load, so that the mark goes into the data of the chosen world. The next
        // login finds it there and skips the choice.
        if (automatic) SaveData::Instance().SetAutoSelectedWorldIDN(world.world_idn);
    }
    Network::Instance().ConnectToGameServer(world.host_name, world.port, world.connectionKey);
}

// Stores what a later login sends back and reports nothing yet; the login counts as finished when
// G2C_AccountLoginPostNotify arrives.
void ZQDLogin::G2C_AccountLoginAckHandler(const G2C_AccountLoginAck& reply) {
    mFastLoginIDX = reply.fast_login_idx;
    mGameServerGUID = reply.gameserver_guid;
    mPrevSocketUserIndex = reply.socket_userindex;
}

void ZQDLogin::G2C_AccountLoginPostNotifyHandler(const G2C_AccountLoginPostNotify&) {
    if (!mForPacketTest) {
        // The shell takes over disconnects and input is unlocked before the report, so the handler
        // runs with the login already over.
        GiveDisconnectsToShell();
        GameMain::UnlockInput();
    }
    Report(true, eLoginProgress::Finished, Code::Normal, "");
    // Without a GameMain there is no restore to check, and the product load goes ahead.
    const bool restoring = GameMain::Exists() && GameMain::Instance().CheckIAPRestoreSilent({}, false, false);
    if (!restoring) ZQDIAP::Instance().DoStoreProductLoad({});
}

void ZQDLogin::G2C_AccountFastLoginAckHandler(const G2C_AccountFastLoginAck& reply) {
    if (!mForPacketTest) {
        GiveDisconnectsToShell();
        GameMain::UnlockInput();
    }
    // The fast login index is not renewed here; the one from the last full login goes on being
    // used.
    mGameServerGUID = reply.gameserver_guid;
    mPrevSocketUserIndex = reply.socket_userindex;
    Report(true, eLoginProgress::FastFinished, Code::Normal, "");
    const bool restoring = GameMain::Exists() && GameMain::Instance().CheckIAPRestoreSilent({}, false, false);
    if (restoring) ZQDIAP::Instance().DoStoreProductLoad({});
}

void ZQDLogin::OnServerDisconnected(VRL::ServerType type, Code code, const std::string& message) {
    // A game connection that a sign-in closes as it begins leaves that sign-in the report of its own drops.
    if (type == VRL::ServerType::GameServer && code != Code::BackToLogin) {
        NetworkHandler::Instance().OnServerDisconnectedHandler = {};
    }
    // Deliberate closings end here without a report. With any other code the player gets input
    // back and the handler hears a failure at the Connect stage.
    if (code == Code::Normal || code == Code::BackToLogin) return;
    if (!mForPacketTest) {
        GiveDisconnectsToShell();
        GameMain::UnlockInput();
    }
    Report(false, eLoginProgress::Connect, code, message);
}

void ZQDLogin::Logout(LoginPlatform last_platform, eLoginTypeFlag type) {
    Network::Instance().DisconnectAll(Code::Normal, "");
    SaveMainData& saved = SaveMainData::Instance();
    saved.SetLastLoginPlatform(last_platform);
    // Zero makes the next login pass over the world used last, so with several worlds the popup
    // opens again.
    saved.SetLastSelectedWorldIDN(0);
    GlobalData::g_LoginTypeFlag = type;
    // Called while the global still names the platform in use, which the next line resets to None.
    PlatformLogout(GlobalData::g_LoginPlatform);
    GlobalData::g_LoginPlatform = LoginPlatform::None;
    GameMain::Instance().LoadPage("PAGE_Title", {last_platform == LoginPlatform::None});
}

Routine ZQDLogin::LoginWithNetworkCheck(delegateLoginProcess handler, bool lock_input) {
    co_await WaitSeconds(1);
    co_await ProcessNetworkCheck();
    // The player chose the title page, which the check has begun to load: a fast login would only race it.
    if (mNetworkCheckGoTitle) co_return;
    if (lock_input) GameMain::LockInput();
    LoginToServer(handler, true);
}

Routine ZQDLogin::ProcessNetworkCheck() {
    // Two clocks run in this routine: _tmp_oneseconds spaces the network probes a second apart,
    // and elapsed measures the wait until the player is asked. Both use unscaled time, so a paused
    // game does not stop them.
    _tmp_oneseconds = 0;
    float elapsed = 0;
    mNetworkCheckGoTitle = false;
    ShowIndicator(true);
    GameMain::LockInput();

    bool connected = IsNetworkAvailable();
    if (!connected) AlarmManager::Instance().Show("Main_NetworkNotReachability");
    while (!connected && !mNetworkCheckGoTitle) {
        co_await NextFrame();
        elapsed += Time::UnscaledDelta();
        _tmp_oneseconds += Time::UnscaledDelta();
        if (_tmp_oneseconds >= 1) {
            _tmp_oneseconds = 0;
            connected = IsNetworkAvailable();
            AlarmManager::Instance().Show(connected ? "Main_NetworkReachability" : "Main_NetworkNotReachability");
        }
        // Until the timeout is reached the loop just waits for the next frame. A connection found
        // in the same frame wins over the popup.
        if (connected || elapsed < _tmp_timeout) continue;

        GameMain::UnlockInput();
        // Emptied before the popup opens, since the wait below ends as soon as a value is present
        // and would otherwise accept the answer to an earlier popup.
        mNetworkCheckAnswer.reset();
        POPUP_Message::OpenPopup(
            GlobalData::GetLocalizeText("Main_NetworkCheckConfirm", static_cast<int>(_tmp_timeout)),
            {{kNetworkCheckGoTitle, "POPUP_GoTitle", true}, {kNetworkCheckRetry, "POPUP_YES", true}},
            Bind(this, [this](int button) { mNetworkCheckAnswer = button; }));
        while (!mNetworkCheckAnswer) co_await NextFrame();
        if (*mNetworkCheckAnswer == kNetworkCheckRetry) {
            GameMain::LockInput();
            elapsed = 0;
            // Starting at a full second makes the next frame probe the network at once, while the
            // zeroed elapsed gives the player the whole timeout again.
            _tmp_oneseconds = 1;
        } else if (*mNetworkCheckAnswer == kNetworkCheckGoTitle) {
            mNetworkCheckGoTitle = true;
        }
    }

    // Runs however the loop ended, so the indicator and the lock do not outlast the check. The
    // title page is loaded after that, and LoginWithNetworkCheck reads the same flag to stop.
    ShowIndicator(false);
    GameMain::UnlockInput();
    if (mNetworkCheckGoTitle) GameMain::Instance().GoToTitle(Code::ClientDisconnect);
}

}  // namespace zqd
