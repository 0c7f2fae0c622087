#include "client/network_content.h"

#include "base/log.h"

namespace zqd {

void NetworkContent::UpdateNetwork() {
    NotBuilt("content connections");
}

void NetworkContent::DisconnectAll(VRL::DisconnectErrorCode, const std::string&) {
    NotBuilt("content connections");
}

void NetworkContent::SendRaidPacket(const VRL::Packet&) {
    NotBuilt("content connections");
}

void NetworkContent::SendChatPacket(const VRL::Packet&) {
    NotBuilt("content connections");
}

void NetworkContent::ConnectContent(eContentServerFlags, const std::string&, int, int64_t) {
    NotBuilt("content connections");
}

void NetworkContent::Disconnect(eContentServerFlags, VRL::DisconnectErrorCode, const std::string&) {
    NotBuilt("content connections");
}

}  // namespace zqd
