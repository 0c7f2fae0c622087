#include "client/http_post_manager.h"

#include "base/log.h"

namespace zqd {

void HttpPostManager::Init() {
    NotBuilt("web services");
}

}  // namespace zqd
