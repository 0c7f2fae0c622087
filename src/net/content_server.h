#pragma once

#include "net/connector_kinds.h"
#include "net/content_server_flags.h"
#include "net/packet_handler_manager.h"

namespace zqd {

class ContentServer;

// How a content connection reaches the game above it. What is left empty is skipped.
struct ContentServerHooks {
    // The connection, whether it succeeded, and whether it was a fast reconnect.
    using Connected = Delegate<void(ContentServer&, bool, bool)>;
    // The connection, the code and the message.
    using Disconnected = Delegate<void(ContentServer&, int, const std::string&)>;

    Connected on_arena_connected;
    Disconnected on_arena_disconnected;
    Connected on_raid_connected;
    Disconnected on_raid_disconnected;
    Delegate<void(bool)> on_chat_connected;
    Delegate<void(int)> on_chat_disconnected;
    Action hide_indicator;
    Delegate<int64_t()> account_player_idx;
};

// The connection to the chat, raid or arena server. It tells that content's owner of a connection
// once it is verified, and of its loss.
class ContentServer : public VRL::ContentsVersionKeyConnector {
public:
    ContentServer(const std::string& service_type, const XmlDocument& configuration, eContentServerFlags content_type,
                  const VRL::ClientVersion& client, ContentServerHooks hooks);

    eContentServerFlags ContentType() const { return mUserContentType; }
    void SetContentsType(eContentServerFlags content_type);

    // Set before a deliberate disconnect, which the raid and arena owners then do not hear of.
    bool DontCheckOnDisconnect() const { return mDontCheckOnDisconnect; }
    void SetDontCheckOnDisconnect(bool value) { mDontCheckOnDisconnect = value; }
    // What the server called the previous socket; reconnect requests quote it.
    int PrevSocketUserIndex() const { return mPrevSocketUserIndex; }
    void SetPrevSocketUserIndex(int index) { mPrevSocketUserIndex = index; }

    template <class Handler>
    void AddHandler(Handler handler) {
        Handlers().AddHandler(std::move(handler));
    }
    template <class PT>
    void AddDummyHandler() {
        Handlers().AddDummyHandler<PT>();
    }

    // Connects again with the same key, and then sends what was held meanwhile.
    void FastReconnect(const std::string& localize);

protected:
    void _Connect() override;
    void OnConnected(bool success) override;
    void OnVerifyFinished() override;
    void OnDisconnected() override;

private:
    VRL::PacketHandlerManager<ContentServer>& Handlers();
    void DoConnectedProcess(bool success);

    ContentServerHooks mHooks;
    bool mDontCheckOnDisconnect = false;
    eContentServerFlags mUserContentType;
    int mPrevSocketUserIndex = 0;
    bool mIsFastConnect = false;
};

}  // namespace zqd
