#include "client/network.h"

#include "base/log.h"

namespace zqd {

void Network::Init() {
    NotBuilt("game connection");
}

bool Network::UpdateNetwork() {
    NotBuilt("game connection");
    return {};
}

bool Network::IsGameConnected() const {
    NotBuilt("game connection");
    return {};
}

void Network::DisconnectAll(VRL::DisconnectErrorCode, const std::string&) {
    NotBuilt("game connection");
}

void Network::SetCustomLoginHost(const std::string&, int) {
    NotBuilt("game connection");
}

void Network::SetPingCheckEnable(bool, int) {
    NotBuilt("game connection");
}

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
