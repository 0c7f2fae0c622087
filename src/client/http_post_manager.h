#pragma once

#include "core/singleton.h"

namespace zqd {

// Sends the requests of the web services.
class HttpPostManager : public VRL::Singleton<HttpPostManager> {
public:
    void Init();
};

}  // namespace zqd
