/*
 * Maps requests to handlers by the address of their record type, and gathers the set-ups that
 * areas register before a server runs them.
 */
#include "standin/routes.h"

#include "net/packet_exception.h"

namespace zqd::standin {

void Refuse(const std::string& why) {
    throw VRL::PacketException(VRL::DisconnectErrorCode::InGameError, why);
}

void Routes::On(const VRL::RecordType& request, PacketHandler handler) {
    if (!handlers_.emplace(&request, std::move(handler)).second) {
        throw Error(std::string(request.name) + " has two handlers or fixed replies");
    }
}

const Routes::PacketHandler* Routes::Find(const VRL::RecordType& request) const {
    const auto handler = handlers_.find(&request);
    return handler == handlers_.end() ? nullptr : &handler->second;
}

std::vector<Area::Setup>& Area::All() {
    // Built at the first call, so areas in other files can register during static initialization
    // in whatever order.
    static std::vector<Setup> setups;
    return setups;
}

}  // namespace zqd::standin
