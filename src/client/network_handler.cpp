#include "client/network_handler.h"

#include "base/log.h"

namespace zqd {

void NetworkHandler::OnceHandlerClear() {
    NotBuilt("reply handlers");
}

}  // namespace zqd
