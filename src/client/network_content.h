#pragma once

#include <concepts>
#include <string>

#include "base/bytes.h"
#include "base/list.h"
#include "base/routine.h"
#include "client/network_handler.h"
#include "net/content_server.h"
#include "net/content_server_flags.h"
#include "net/packets/battle_enums.h"

namespace zqd {

class ContentServer;

// The connections to the chat, arena and raid servers, each made on demand with a key from the game server. Their
// events go to the chat manager, the arena state and the raid state.
class NetworkContent : public VRL::Singleton<NetworkContent> {
public:
    using delContentsServerConnected = Delegate<bool(ContentServer&, bool connected, bool is_fast_connect)>;
    using delContentsServerDisconnected = Delegate<bool(ContentServer&, int code, const std::string& message)>;

    // Who hears of the connections: the arena's and the raid's state and the chat client, which the shell installs at
    // start-up. Until then nobody hears, and the account is none.
    struct Owners {
        ContentServerHooks hooks;
        // A reconnect of this content calls back once it is connected.
        Delegate<void(eContentServerFlags, delContentsServerConnected)> on_reconnect;
    };
    static void InstallOwners(Owners owners);

    void Load(ByteSpan configuration);
    void UpdateNetwork();

    // None before `Load`, and for anything but a single flag.
    Shared<ContentServer> GetServer(eContentServerFlags content) const;
    bool IsConnected(eContentServerFlags content) const;
    bool IsInBattleChannel() const;

    void ConnectContent(eContentServerFlags content, const std::string& host, int port, int64_t connection_key);
    // The arena and raid states do not hear of these two.
    void Disconnect(eContentServerFlags content, VRL::DisconnectErrorCode code, const std::string& message);
    void DisconnectAll(VRL::DisconnectErrorCode code, const std::string& message);
    // Waits for the game connection and then connects again with the last key.
    Routine ProcessNetworkReconnect(Ref<ContentServer> server, delContentsServerConnected on_connected);

    void SetPingCheckEnable(bool enable, float disable_timeout);
    void ClearSendWaitPackets();
    void DebugInfo() {}

    // False, and nothing is held, unless the connection is up or being made.
    template <std::derived_from<VRL::Packet> Request>
    bool SendPacket(const Request& request, eContentServerFlags content) {
        return SendIfOpen(MakeShared<Request>(request), content);
    }
    // As `Network::Ask`, to one content server. A connection that is down holds the request.
    template <std::derived_from<VRL::Packet> Request, VRL::ReplyTo<Request> Reply>
    void Ask(const Request& request, eContentServerFlags content, const Delegate<void(const Reply&)>& handler,
             eAskLock lock = eAskLock::UntilReply) {
        if (!GetServer(content)) return;
        if (const auto on_reply = NetworkHandler::AskHandler(lock, handler)) {
            NetworkHandler::ShowIndicator(true);
            NetworkHandler::Instance().Add_CS2C_Handler(on_reply, true);
        }
        Send(MakeShared<Request>(request), content);
    }
    template <std::derived_from<VRL::Packet> Request>
    void SendPacketAll(const Request& request) {
        SendToConnected(MakeShared<Request>(request));
    }
    template <class Request>
    bool SendChatPacket(const Request& request) {
        return SendPacket(request, eContentServerFlags::Chat);
    }
    template <class Request>
    bool SendRaidPacket(const Request& request) {
        return SendPacket(request, eContentServerFlags::Raid);
    }
    template <class Request>
    bool SendBattlePacket(const Request& request, eBattleMode mode) {
        return SendPacket(request, ContentOf(mode));
    }
    // None for a battle that the client runs itself.
    static eContentServerFlags ContentOf(eBattleMode mode);

private:
    void Send(Shared<const VRL::Packet> request, eContentServerFlags content);
    bool SendIfOpen(Shared<const VRL::Packet> request, eContentServerFlags content);
    void SendToConnected(const Shared<const VRL::Packet>& request);

    // Chat, arena and raid, in the order in which they are served. Empty before `Load`.
    List<Shared<ContentServer>> mServers;
};

}  // namespace zqd
