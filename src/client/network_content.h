#pragma once

#include <string>
#include "net/content_server_flags.h"
#include "base/delegate.h"
#include "core/singleton.h"
#include "net/codec/packet.h"
#include "net/disconnect_error_code.h"

namespace zqd {

// The connections to the chat, arena and raid servers.
class NetworkContent : public VRL::Singleton<NetworkContent> {
public:
    void UpdateNetwork();
    void DisconnectAll(VRL::DisconnectErrorCode code, const std::string& text);
    void SendRaidPacket(const VRL::Packet& packet);
    template <class Reply>
    void SendRaidPacket(const VRL::Packet& request, const Delegate<void(const Reply&)>& /*on_reply*/) {
        SendRaidPacket(request);
    }
    void SendChatPacket(const VRL::Packet& packet);
    void ConnectContent(eContentServerFlags content, const std::string& host, int port, int64_t key);
    void Disconnect(eContentServerFlags content, VRL::DisconnectErrorCode code, const std::string& text);
};

}  // namespace zqd
