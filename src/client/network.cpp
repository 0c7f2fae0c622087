#include "client/network.h"

#include "base/log.h"

namespace zqd {

bool Network::is_Connected() const {
    NotBuilt("game connection");
    return false;
}

void Network::SendPacket(const VRL::Packet&) {
    NotBuilt("game connection");
}

std::string Network::GetCustomLoginHost() const {
    NotBuilt("custom login host");
    return {};
}

}  // namespace zqd
