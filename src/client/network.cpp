/*
 * Runs the client's two connections, first to the login server and then to the game server, and
 * drops one whose replies stay away too long. `Load` must succeed first; until then the connect
 * and send calls do nothing. After that `UpdateNetwork` drives whichever connection is in use, and
 * requests go through `Send`, which notes the waits that the update checks. Connects, drops and
 * verifications come back through callbacks that clear those waits and tell `NetworkHandler`.
 */
#include "client/network.h"

#include <algorithm>

#include "base/log.h"
#include "base/xml.h"
#include "client/connectors.h"
#include "client/network_content.h"
#include "client/player_data_base.h"
#include "client/reply_table.h"
#include "core/log.h"
#include "engine/assets/asset_store.h"
#include "net/packets/account.h"
#include "system/global_data.h"
#include "system/server_link.h"

namespace zqd {
namespace {

using VRL::DisconnectErrorCode;
using VRL::ServerType;

// Several application identifiers share one configuration: 124 and 131 both load
// `NetworkConfig-CN-QA`. One that is not listed, such as 123, gets `NetworkConfig` followed by the
// global type string.
std::string ConfigurationName() {
    switch (static_cast<int>(GlobalData::g_ApplicationIdentifier)) {
        case 121:
        case 122:
        case 124:
        case 131: return "NetworkConfig-CN-QA";
        case 112:
        case 113: return "NetworkConfig-NE-QA";
        default: return "NetworkConfig" + GlobalData::g_GlobalTypeString();
    }
}

void RouteFrameworkLog() {
    const VRL::Log::_LogDelegate warn = [](const std::string& text) { LogWarning(text); };
    // Ordinary messages are dropped; the important ones, warnings and errors all become warnings
    // of the client's log.
    VRL::Log::_Log = [](const std::string&) {};
    VRL::Log::_LogImportant = warn;
    VRL::Log::_LogWarning = warn;
    VRL::Log::_LogError = warn;
}

bool IsUp(const Shared<VRL::Connector>& connector) {
    return connector && connector->Connected();
}

// Counts an attempt in progress too, which `IsUp` does not.
bool IsUpOrConnecting(const Shared<VRL::Connector>& connector) {
    return connector && (connector->Connected() || connector->Connecting());
}

// The silence limit of a connection that is up, verified and watched, in seconds; 0 while it is not.
double ReplyWaitLimit(const VRL::Session& connection) {
    // Callers must read 0 as "not watched" and restart their waits, not as a limit that has
    // already passed.
    if (!connection.Connected() || !connection.Verified() || !connection.EnablePingCheck() ||
        !connection.PingPacket()) {
        return 0;
    }
    return connection.PingCheckTime().TotalSeconds();
}

void EndUnanswered(VRL::Session& connection, double limit) {
    LogWarning(Format("A reply did not come within {0} seconds", limit));
    // This code is not one of those that the disconnect callbacks swallow, so the screens hear of
    // the drop.
    connection.Disconnect(ToNumber(DisconnectErrorCode::PingCheckError), "Reply Check Failed");
}

}  // namespace

// Without the asset nothing is loaded, and on a first start `mIsInit` stays false, so later
// connect calls return without connecting.
void Network::Init() {
    const Shared<TextAsset> configuration = Assets::Load<TextAsset>(ConfigurationName());
    if (!configuration) {
        LogWarning("NetworkConfig does not exist in Resource");
        return;
    }
    Load(configuration->Data(), 0);
    NetworkContent::Instance().Load(configuration->Data());
    // An empty host makes `ConnectToLoginServer` use the configured address.
    SetCustomLoginHost("", 0);
}

void Network::Load(ByteSpan configuration, int version) {
    // Comes before the connectors are built, so that what they log already takes the new route.
    RouteFrameworkLog();
    const XmlDocument document = XmlDocument::Parse(AsText(configuration), "NetworkConfig");
    mVersion = version;

    const std::string service_type = ToText(GlobalData::g_ServiceType);
    const VRL::ClientVersion client = CurrentClientVersion();
    m_LoginServer = MakeShared<LoginServer>(service_type, document, client);
    m_GameServer = MakeShared<GameServer>(service_type, document, client);
    if (GlobalData::IsEditor()) {
        m_LoginServer->SetSessionLogType(VRL::SessionLogType::Detail);
        m_GameServer->SetSessionLogType(VRL::SessionLogType::Detail);
    }

    m_LoginServer->SetOnConnectedCallback(Bind(this, &Network::OnLoginServerConnected));
    m_LoginServer->SetOnDisconnectedCallback(Bind(this, &Network::OnLoginServerDisconnected));
    m_LoginServer->SetOnVerified(Bind(this, &Network::OnLoginServerVerified));
    ReplyTable::Install(*m_LoginServer);

    m_GameServer->SetOnConnectedCallback(Bind(this, &Network::OnGameServerConnected));
    m_GameServer->SetOnDisconnectedCallback(Bind(this, &Network::OnGameServerDisconnected));
    m_GameServer->SetOnVerified(Bind(this, &Network::OnGameServerVerified));
    ReplyTable::Install(*m_GameServer);

    // Set last, since the connectors' constructors can throw; after a failed first load the guards
    // on this flag keep the other methods away from null connectors.
    mIsInit = true;
}

// The result is true only when the game server was connected at the start of the call. That
// connection has precedence: while it is up, the login server gets no updates and its waits start
// over.
bool Network::UpdateNetwork() {
    if (!mIsInit) return false;
    if (is_Connected()) {
        m_GameServer->Update();
        // The update above may have ended the connection. The limit is then 0, and the waits are
        // restarted instead of ending it a second time.
        CheckReplyWait();
        mLoginReplyWaits.Restart();
        return true;
    }
    NetworkHandler::Instance().RestartOnceWaits();
    mAccountLoginWait.Restart();
    if (IsLoginConnected()) {
        m_LoginServer->Update();
        CheckLoginReplyWait();
        return false;
    }
    mLoginReplyWaits.Restart();
    // Reached only when the login server is neither up nor connecting, which is one reason why
    // `ConnectToGameServer` ends that connection first.
    if (m_GameServer->Connecting()) m_GameServer->Update();
    return false;
}

// A reply that does not come within the connection's silence limit is lost with the connection, although pings
// still pass: it ends as a lost connection does, and the login after it asks again. So does the account's login, which
// would otherwise leave the sign-in waiting, input locked, for good. A request that went out on that connection is not
// answered on the next one either: its handler goes, lest every sign-in after it end the same way.
void Network::CheckReplyWait() {
    NetworkHandler& handlers = NetworkHandler::Instance();
    const double limit = ReplyWaitLimit(*m_GameServer);
    if (limit <= 0) {
        handlers.RestartOnceWaits();
        return mAccountLoginWait.Restart();
    }
    // A wait exactly as long as the limit is still allowed: with a limit of 30, one of 30 seconds
    // goes on and one of 30.5 ends the connection.
    if (std::max(handlers.LongestOnceWait(), mAccountLoginWait.Longest()) <= limit) return;
    // Before the drop, so that the overdue handlers are gone by the time the disconnect callback
    // deals with the lost connection.
    handlers.ForgetOnceWaitsOver(limit);
    EndUnanswered(*m_GameServer, limit);
}

// The same for the login server, whose drop the title answers as any other failed sign-in.
void Network::CheckLoginReplyWait() {
    const double limit = ReplyWaitLimit(*m_LoginServer);
    if (limit <= 0) return mLoginReplyWaits.Restart();
    if (mLoginReplyWaits.Longest() > limit) EndUnanswered(*m_LoginServer, limit);
}

// Strictly an established connection; `IsGameConnected` is also true while one is being made.
bool Network::is_Connected() const {
    return m_GameServer && m_GameServer->Connected();
}

bool Network::IsGameConnected() const {
    return IsUpOrConnecting(m_GameServer);
}

bool Network::IsLoginConnected() const {
    return IsUpOrConnecting(m_LoginServer);
}

// Returns true in every case, even before `Load`, so the result does not tell whether a connection
// was started. The outcome arrives through `OnLoginServerConnected`.
bool Network::ConnectToLoginServer() {
    if (!mIsInit) return true;
    DisconnectServer(ServerType::GameServer, DisconnectErrorCode::BackToLogin, "");
    // A custom address needs both parts; a host with port 0 falls back to the configured address.
    if (!mCustomLoginHost.empty() && mCustomLoginPort != 0) {
        m_LoginServer->ConnectTo(mCustomLoginHost, mCustomLoginPort);
    } else {
        m_LoginServer->Connect();
    }
    return true;
}

bool Network::ConnectToLoginServer(const std::string& host, int port) {
    if (!mIsInit) return true;
    DisconnectServer(ServerType::GameServer, DisconnectErrorCode::BackToLogin, "");
    // Unlike the overload without an address, this one keeps a login connection that is already
    // up, even if it leads to another host.
    if (!m_LoginServer->Connected()) m_LoginServer->ConnectTo(host, port);
    return true;
}

bool Network::ConnectToGameServer(const std::string& host, int port, int64_t connection_key) {
    if (!mIsInit) return true;
    DisconnectServer(ServerType::GameServer, DisconnectErrorCode::BackToLogin, "");
    // `Normal` makes `OnLoginServerDisconnected` return early, so this planned change of server is
    // not shown as a lost connection.
    DisconnectServer(ServerType::LoginServer, DisconnectErrorCode::Normal,
                     Format("Connect to GameServer({0}:{1})", host, port));
    // A request may come before the account is logged in on the new connection; the server would refuse it. It
    // waits for the login reply instead.
    m_GameServer->HoldSends();
    // Only after the hold is set, so that no request can slip out ahead of the account's login.
    m_GameServer->ConnectTo(host, port, connection_key);
    return true;
}

// Ends an established connection only; an attempt still in progress is left to run.
void Network::DisconnectServer(ServerType type, DisconnectErrorCode code, const std::string& message) {
    if (type == ServerType::GameServer && IsUp(m_GameServer)) m_GameServer->Disconnect(code, message);
    if (type == ServerType::LoginServer && IsUp(m_LoginServer)) m_LoginServer->Disconnect(code, message);
}

void Network::DisconnectAll(DisconnectErrorCode code, const std::string& message) {
    // Asked before the connections are ended, because afterwards `is_Connected` would be false.
    if (is_Connected()) PlayerDataBaseManager::Instance().SetLogin(false);
    DisconnectServer(ServerType::GameServer, code, message);
    DisconnectServer(ServerType::LoginServer, code, message);
    NetworkContent::Instance().DisconnectAll(code, "");
}

int Network::GetLoginServerPort() const {
    return m_LoginServer ? m_LoginServer->DefaultPort() : 0;
}

void Network::SetCustomLoginHost(const std::string& host, int port) {
    mCustomLoginHost = host;
    mCustomLoginPort = port;
}

// Gives `host:port`, such as `example:7000`, or an empty text when no usable custom address is
// set. `NetworkLink` relies on the empty text to tell the two apart.
std::string Network::GetCustomLoginHost() const {
    if (mCustomLoginHost.empty() || mCustomLoginPort <= 0) return {};
    return Format("{0}:{1}", mCustomLoginHost, mCustomLoginPort);
}

void Network::SetPingCheckEnable(bool enable, float disable_timeout) {
    NetworkContent::Instance().SetPingCheckEnable(enable, disable_timeout);
    // Switching the check on twice sends nothing the second time, while switching it off is sent
    // each time, as a new timeout may come with it.
    if (!is_Connected() || (enable && m_GameServer->EnablePingCheck())) return;

    // The connection and the server get the same two values, so both ends follow one setting.
    m_GameServer->SetEnablePingCheck(enable, disable_timeout);
    C2G_SetPingCheckEnable request;
    request.check_enabled = enable;
    request.disable_timeout = disable_timeout;
    SendPacket(request);
}

void Network::ClearSendWaitPackets() {
    if (!mIsInit) return;
    m_LoginServer->ClearSendWaitPackets();
    m_GameServer->ClearSendWaitPackets();
}

void Network::Send(ServerType type, Shared<const VRL::Packet> request) {
    if (!mIsInit) return;
    if (type == ServerType::LoginServer) {
        // Noted before the packet is sent, so a reply handled in the update below already finds
        // its wait.
        mLoginReplyWaits.Sent();
        m_LoginServer->SendPacket(std::move(request));
    } else {
        // The type must be read before the request is moved into `SendPacket`. Of the game
        // server's packets only the account's login is timed here.
        if (GameServer::IsAccountLogin(*request)) mAccountLoginWait.Sent();
        m_GameServer->SendPacket(std::move(request));
    }
    UpdateNetwork();
}

void Network::OnLoginServerConnected(bool connected) {
    const NetworkHandler& screens = NetworkHandler::Instance();
    if (connected) {
        screens.ServerConnected(ServerType::LoginServer);
    } else {
        // Cleared before the screens are told, so that a sign-in they start in answer keeps its
        // own waits.
        mLoginReplyWaits.Clear();
        screens.ServerDisconnected(ServerType::LoginServer, DisconnectErrorCode::ConnectFail, "Connect failed");
    }
}

void Network::OnLoginServerDisconnected(VRL::Session&, int code, const std::string& message) {
    mLoginReplyWaits.Clear();
    const auto reason = static_cast<DisconnectErrorCode>(code);
    // A planned end, such as the step on to the game server, is not reported.
    if (reason == DisconnectErrorCode::Normal) return;
    NetworkHandler::Instance().ServerDisconnected(ServerType::LoginServer, reason, message);
}

void Network::OnLoginServerVerified() {
    NetworkHandler::Instance().ServerVerified(ServerType::LoginServer);
}

void Network::OnGameServerConnected(bool connected) {
    const NetworkHandler& screens = NetworkHandler::Instance();
    if (connected) {
        screens.ServerConnected(ServerType::GameServer);
    } else {
        mAccountLoginWait.Clear();
        screens.ServerDisconnected(ServerType::GameServer, DisconnectErrorCode::ConnectFail, "");
    }
}

// The requests made since the login went out on this connection; until the login nothing did, as all was held.
void Network::OnGameServerDisconnected(VRL::Session&, int code, const std::string& message) {
    if (!m_GameServer->HoldsSends()) NetworkHandler::Instance().GameConnectionLost();
    mAccountLoginWait.Clear();
    PlayerDataBaseManager::Instance().SetLogin(false);
    const auto reason = static_cast<DisconnectErrorCode>(code);
    // `BackToLogin` is not among the silent codes, so a return to the login server is still
    // reported to the screens.
    if (reason == DisconnectErrorCode::Normal || reason == DisconnectErrorCode::ClientQuit) return;
    NetworkHandler::Instance().ServerDisconnected(ServerType::GameServer, reason, message);
}

// Before the requests held for the login go out: the waits that remain from a lost connection are never answered on
// this one, and would otherwise end it at the silence limit.
void Network::AccountLoginAnswered() {
    mAccountLoginWait.Answered();
    NetworkHandler::Instance().ForgetOnceWaitsOfLostConnections();
}

void Network::OnGameServerVerified() {
    NetworkHandler::Instance().ServerVerified(ServerType::GameServer);
}

namespace {

// The clock and the saves reach the game server through this connection.
class NetworkLink final : public ServerLink {
public:
    bool IsConnected() const override { return Network::Instance().is_Connected(); }
    void SendTimeSync() override { Network::Instance().SendPacket(C2G_TimeSync()); }
    bool HasCustomLoginHost() const override { return !Network::Instance().GetCustomLoginHost().empty(); }
};

// Only the side effect matters: the link is installed while static objects are initialized, with
// no call from elsewhere. The comma expression supplies the value for the constant.
[[maybe_unused]] const bool kIsInstalled = (ServerLink::Install(std::make_unique<NetworkLink>()), true);

}  // namespace

}  // namespace zqd
