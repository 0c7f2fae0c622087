#pragma once

#include <string>
#include "base/delegate.h"
#include "base/log.h"
#include "core/singleton.h"
#include "net/disconnect_error_code.h"
#include "net/server_type.h"

namespace zqd {

// Hands the replies of the servers to those who wait for them.
class NetworkHandler : public VRL::Singleton<NetworkHandler> {
public:
    Delegate<void(VRL::ServerType, VRL::DisconnectErrorCode, const std::string&)> OnServerDisconnectedHandler;

    void OnceHandlerClear();

    template <class PT>
    void Add_G2C_Handler(const Delegate<void(const PT&)>& /*handler*/, bool /*once*/) {
        NotBuilt("reply handlers");
    }
};

}  // namespace zqd
