#pragma once

#include <string>
#include "base/delegate.h"
#include "base/routine.h"
#include "base/shared.h"
#include "client/login_progress.h"
#include "core/singleton.h"
#include "net/disconnect_error_code.h"
#include "net/packets/fwd.h"

namespace zqd {

// Turns credentials into a logged-in game connection.
class ZQDLogin : public VRL::Singleton<ZQDLogin> {
public:
    using delegateLoginProcess =
        Delegate<void(bool success, eLoginProgress, VRL::DisconnectErrorCode, const std::string& message)>;

    void Init(bool packet_test);
    void UpdateWorldList(int refresh_timeout, const SharedList<Shared<P_LoginV2Data>>& worlds);
    void LoginToServer(delegateLoginProcess handler, bool fast);
    Routine LoginWithNetworkCheck(delegateLoginProcess handler, bool lock_input);
    int64_t GameServerGUID() const;
};

}  // namespace zqd
