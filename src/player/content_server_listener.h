#pragma once

#include <string>
#include "base/delegate.h"

namespace zqd {

class ContentServer;

// Hands a content server's next connect result and next disconnect to whoever asked for them last. Each callback runs
// once, and may install the next.
class ContentServerListener {
public:
    using ConnectedCallback = Delegate<bool(ContentServer&, bool connected, bool is_fast_connect)>;
    using DisconnectedCallback = Delegate<bool(ContentServer&, int error_code, const std::string& error_msg)>;

    void SetOnServerConnectedCallback(ConnectedCallback callback) { mOnConnectedCallback = std::move(callback); }
    void SetOnServerDisconnectedCallback(DisconnectedCallback callback) {
        mOnDisconnectedCallback = std::move(callback);
    }

    // The callback's answer; true without one.
    bool OnConnected(ContentServer& server, bool connected, bool is_fast_connect) {
        const ConnectedCallback callback = mOnConnectedCallback.Take();
        return !callback || callback(server, connected, is_fast_connect);
    }
    // A loss that nobody waits for, while a connect's result is awaited, is that connect's failure: the connection
    // ended before it was let in, as when the server refuses its key.
    bool OnDisconnected(ContentServer& server, int error_code, const std::string& error_msg) {
        const DisconnectedCallback callback = mOnDisconnectedCallback.Take();
        if (!callback && mOnConnectedCallback) return OnConnected(server, false, false);
        return !callback || callback(server, error_code, error_msg);
    }

private:
    ConnectedCallback mOnConnectedCallback;
    DisconnectedCallback mOnDisconnectedCallback;
};

}  // namespace zqd
