#pragma once

#include "base/shared.h"
#include "net/packets/fwd.h"

namespace zqd {

// The goal of a gem-store event that applies to a product, unless the player has completed it.
Shared<CS_UEventObject_GemStore> OpenGemStoreGoal(const CS_UEventData_GemStore& event, int package_idn);

}  // namespace zqd
