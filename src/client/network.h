#pragma once

#include <concepts>
#include <string>

#include "base/bytes.h"
#include "client/network_handler.h"
#include "client/reply_waits.h"

namespace zqd {

class GameServer;
class LoginServer;

namespace VRL {
class Session;
}

// The connections to the login server and the game server. What comes in goes to the handlers in shell/replies/,
// which update the player's state, and from there to `NetworkHandler`. Until a configuration is loaded nothing
// connects and what is sent is dropped.
class Network : public VRL::Singleton<Network> {
public:
    // Loads the edition's configuration, for the content connections too. Throws when it is faulty.
    void Init();
    void Load(ByteSpan configuration, int version);
    bool IsInit() const { return mIsInit; }
    int GetVersion() const { return mVersion; }
    bool IsLoaded(int version) const { return mVersion >= version; }
    // The packet test screen logs in without the chat.
    bool ForPacketTest() const { return mForPacketTest; }
    void SetForPacketTest(bool value) { mForPacketTest = value; }

    // True when the game connection was up.
    bool UpdateNetwork();

    bool is_Connected() const;
    // These two also count a connect that is under way.
    bool IsGameConnected() const;
    bool IsLoginConnected() const;

    bool ConnectToLoginServer();
    bool ConnectToLoginServer(const std::string& host, int port);
    bool ConnectToGameServer(const std::string& host, int port, int64_t connection_key);
    void DisconnectServer(VRL::ServerType type, VRL::DisconnectErrorCode code, const std::string& message);
    void DisconnectAll(VRL::DisconnectErrorCode code, const std::string& message);

    int GetLoginServerPort() const;
    void SetCustomLoginHost(const std::string& host, int port);
    // "host:port", or empty while the edition's own login server is used.
    std::string GetCustomLoginHost() const;

    // A disabled check turns itself on again after `disable_timeout` seconds, or never for 0.
    void SetPingCheckEnable(bool enable, float disable_timeout);

    // Every send pumps at once. What is sent while the connection is down is held for the next login.
    template <std::derived_from<VRL::Packet> Request>
    void SendPacket(const Request& request) {
        Send(VRL::ServerType::GameServer, MakeShared<Request>(request));
    }
    // Sends a request and runs `handler` once with its reply, which follows from the request's name. The
    // wait indicator shows meanwhile, unless it is hidden; the handler does not run when the page is switched before
    // the reply.
    template <std::derived_from<VRL::Packet> Request, VRL::ReplyTo<Request> Reply>
    void Ask(const Request& request, const Delegate<void(const Reply&)>& handler, eAskLock lock = eAskLock::UntilReply,
             eAskIndicator indicator = eAskIndicator::Shown) {
        SendPacket(request, NetworkHandler::AskHandler(lock, handler), indicator);
    }
    template <std::derived_from<VRL::Packet> Request>
    void SendLoginPacket(const Request& request) {
        Send(VRL::ServerType::LoginServer, MakeShared<Request>(request));
    }
    void ClearSendWaitPackets();
    // Each reply of the login server answers its oldest request. The account's login on the game server is answered
    // only by the reply that ends it: the fast login's, or the login post that follows a full login's.
    void LoginServerAnswered() { mLoginReplyWaits.Answered(); }
    void AccountLoginAnswered();
    // For a packet whose class is known only at run time, as the packet test screen builds them.
    void SendPacketObject(VRL::ServerType type, Shared<const VRL::Packet> packet) { Send(type, std::move(packet)); }

private:
    void Send(VRL::ServerType type, Shared<const VRL::Packet> request);
    void CheckReplyWait();
    void CheckLoginReplyWait();
    // Shows the wait indicator unless it is hidden. The handler runs once, unless the page is switched before the
    // reply.
    template <class Request, class Reply>
    void SendPacket(const Request& request, const Delegate<void(const Reply&)>& on_reply,
                    eAskIndicator indicator = eAskIndicator::Shown) {
        if (on_reply) {
            if (indicator == eAskIndicator::Shown) NetworkHandler::ShowIndicator(true);
            NetworkHandler::Instance().Add_G2C_Handler(on_reply, true);
        }
        SendPacket(request);
    }

    void OnLoginServerConnected(bool connected);
    void OnLoginServerDisconnected(VRL::Session& session, int code, const std::string& message);
    void OnLoginServerVerified();
    void OnGameServerConnected(bool connected);
    void OnGameServerDisconnected(VRL::Session& session, int code, const std::string& message);
    void OnGameServerVerified();

    Shared<LoginServer> m_LoginServer;
    Shared<GameServer> m_GameServer;
    ReplyWaits mLoginReplyWaits;
    // The game server's answer to the account's login, which no handler of a screen waits for.
    ReplyWaits mAccountLoginWait;
    bool mIsInit = false;
    int mVersion = 0;
    bool mForPacketTest = false;
    std::string mCustomLoginHost;
    int mCustomLoginPort = 0;
};

}  // namespace zqd
