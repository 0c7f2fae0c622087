#include "client/zqd_login.h"

#include "base/log.h"

namespace zqd {

void ZQDLogin::Init(bool) {
    NotBuilt("login");
}

void ZQDLogin::LoginToServer(delegateLoginProcess, bool) {
    NotBuilt("login");
}

Routine ZQDLogin::LoginWithNetworkCheck(delegateLoginProcess, bool) {
    NotBuilt("login");
    return {};
}

int64_t ZQDLogin::GameServerGUID() const {
    NotBuilt("login");
    return {};
}

void ZQDLogin::UpdateWorldList(int, const SharedList<Shared<P_LoginV2Data>>&) {
    NotBuilt("login");
}

}  // namespace zqd
