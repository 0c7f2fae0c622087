#pragma once

#include "net/packets/raid_enums.h"

namespace zqd {

// Puts on the menu bar the currencies that a raid of the type costs, in its lobby and in its rooms.
void ShowRaidCurrencies(eRAID_CONTENT_TYPE content_type);

}  // namespace zqd
