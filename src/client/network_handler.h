#pragma once

#include <map>
#include <string>

#include "base/event.h"
#include "base/shared.h"
#include "core/singleton.h"
#include "net/codec/packet.h"
#include "net/codec/reply.h"
#include "net/disconnect_error_code.h"
#include "net/net_clock.h"
#include "net/server_type.h"

namespace zqd {

// How a request asked with `Ask` holds the player's input.
enum class eAskLock {
    // Locked before the send, unlocked before the handler runs.
    UntilReply,
    // Locked before the send; the handler, or what it starts, unlocks.
    UntilHandlerUnlocks,
    // Not locked: the request runs beside the player's play.
    None,
};

// Whether the shell's wait indicator shows while a request asked with `Ask` waits for its reply.
enum class eAskIndicator {
    Shown,
    // For a request that the game itself waits for, such as a tutorial step that locks input without a sign.
    Hidden,
};

// Hands the servers' packets and the connections' events to the screens that wait for them. The player's state has
// taken a packet in before it comes here. What a subscriber throws goes to the unhandled-error report.
class NetworkHandler : public VRL::Singleton<NetworkHandler> {
public:
    template <class PT>
    using delegateOnReceivedPacket = Delegate<void(const PT&)>;
    using delegateOnServerConnected = Delegate<void(VRL::ServerType)>;
    using delegateOnServerDisconnected = Delegate<void(VRL::ServerType, VRL::DisconnectErrorCode, const std::string&)>;
    using delegateOnServerVerified = Delegate<void(VRL::ServerType)>;

    // A handler with `once` replaces the one that waits for the same packet, and runs before the lasting ones.
    template <class PT>
    void Add_L2C_Handler(const delegateOnReceivedPacket<PT>& handler) {
        Add(mL2C_Handlers, handler, false);
    }
    template <class PT>
    void Add_G2C_Handler(const delegateOnReceivedPacket<PT>& handler, bool once = false) {
        Add(once ? mG2C_OnceHandlers : mG2C_Handlers, handler, once);
        if (once) mG2C_OnceHandlers[VRL::PACKET<PT>::Attr().GetPacketIdRaw()]->connection = mGameConnection;
    }
    template <class PT>
    void Add_CS2C_Handler(const delegateOnReceivedPacket<PT>& handler, bool once = false) {
        Add(once ? mCS2C_OnceHandlers : mCS2C_Handlers, handler, once);
    }

    // Each removes the last equal handler of the lasting ones.
    template <class PT>
    void Remove_L2C_Handler(const delegateOnReceivedPacket<PT>& handler) {
        Remove(mL2C_Handlers, handler);
    }
    template <class PT>
    void Remove_G2C_Handler(const delegateOnReceivedPacket<PT>& handler) {
        Remove(mG2C_Handlers, handler);
    }
    template <class PT>
    void Remove_CS2C_Handler(const delegateOnReceivedPacket<PT>& handler) {
        Remove(mCS2C_Handlers, handler);
    }
    void OnceHandlerClear();
    // Whether a one-shot handler waits for a game server packet of one of those classes: its request is on its way,
    // or held until the connection is back. Input is locked for a request only while the connection is up, so a
    // screen that changes the account from what it shows asks this before it sends again: until the reply it still
    // shows the state that the waiting request changes.
    template <class... PT>
    bool IsAwaited_G2C() const {
        return (mG2C_OnceHandlers.contains(VRL::PACKET<PT>::Attr().GetPacketIdRaw()) || ...);
    }
    // How long the oldest one-shot handler of the game server has waited for its reply, in seconds of the network
    // clock; 0 when none waits. The restart lets the wait begin anew, while the connection is down or unwatched.
    double LongestOnceWait() const;
    void RestartOnceWaits();
    // Drops the one-shot handlers of the game server that have waited longer than that, as a page switch drops them.
    void ForgetOnceWaitsOver(double seconds);
    // A game connection on which requests went out has ended: their replies cannot come on the next one. Until the
    // account's login on that one their handlers still wait, so that a screen sends no second request from what it
    // showed before; the login ends them. What is sent meanwhile is held for the login and waits on.
    void GameConnectionLost() { ++mGameConnection; }
    void ForgetOnceWaitsOfLostConnections();

    void Received_L2C_Packet(const VRL::Packet& packet);
    // These two also turn the wait indicator off.
    void Received_G2C_Packet(const VRL::Packet& packet);
    void Received_CS2C_Packet(const VRL::Packet& packet);

    void ServerConnected(VRL::ServerType type) const { OnServerConnectedHandler(type); }
    void ServerVerified(VRL::ServerType type) const { OnServerVerifiedHandler(type); }
    void ServerDisconnected(VRL::ServerType type, VRL::DisconnectErrorCode code, const std::string& message) const {
        OnServerDisconnectedHandler(type, code, message);
    }

    // The shell's wait indicator, if there is a shell.
    static void ShowIndicator(bool show);

    // What `Ask` waits with: the handler, once, after the input lock that `lock` asks for is lifted.
    template <class Reply>
    static delegateOnReceivedPacket<Reply> AskHandler(eAskLock lock, const delegateOnReceivedPacket<Reply>& handler) {
        LockForAsk(lock);
        if (lock != eAskLock::UntilReply) return handler;
        return Unowned([handler](const Reply& reply) {
            UnlockAfterAsk();
            handler(reply);
        });
    }

    delegateOnServerConnected OnServerConnectedHandler;
    delegateOnServerDisconnected OnServerDisconnectedHandler;
    delegateOnServerVerified OnServerVerifiedHandler;

private:
    struct IReceivedPacketHander {
        virtual ~IReceivedPacketHander() = default;
        virtual void handle_packet(const VRL::Packet& packet) const = 0;
        // When a one-shot handler began to wait, and the game connection its request goes out on.
        VRL::NetClock::Duration since = VRL::NetClock::Now();
        int connection = 0;
    };
    template <class PT>
    struct ReceivedPacketHandler final : IReceivedPacketHander {
        void handle_packet(const VRL::Packet& packet) const override { mHandler(dynamic_cast<const PT&>(packet)); }
        Event<const PT&> mHandler;
    };
    // By packet id.
    using Handlers = std::map<int16_t, Shared<IReceivedPacketHander>>;

    template <class PT>
    static void Add(Handlers& handlers, const delegateOnReceivedPacket<PT>& handler, bool replace) {
        Shared<IReceivedPacketHander>& entry = handlers[VRL::PACKET<PT>::Attr().GetPacketIdRaw()];
        if (replace || !entry) entry = MakeShared<ReceivedPacketHandler<PT>>();
        Cast<ReceivedPacketHandler<PT>>(entry)->mHandler += handler;
    }
    template <class PT>
    static void Remove(Handlers& handlers, const delegateOnReceivedPacket<PT>& handler) {
        const auto entry = handlers.find(VRL::PACKET<PT>::Attr().GetPacketIdRaw());
        if (entry == handlers.end()) return;
        if (!(Cast<ReceivedPacketHandler<PT>>(entry->second)->mHandler -= handler)) handlers.erase(entry);
    }
    static void Dispatch(const VRL::Packet& packet, Handlers* once, const Handlers& lasting);
    static void LockForAsk(eAskLock lock);
    static void UnlockAfterAsk();

    Handlers mL2C_Handlers;
    Handlers mG2C_Handlers;
    Handlers mG2C_OnceHandlers;
    Handlers mCS2C_Handlers;
    Handlers mCS2C_OnceHandlers;
    // Counts the game connections lost with requests on them.
    int mGameConnection = 0;
};

}  // namespace zqd
