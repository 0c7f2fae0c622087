#pragma once

#include <cstdint>

#include "base/enum.h"

// Enumerations for use items, game items, gift boxes and item mixing.
namespace zqd {

ZQD_ENUM(eItemMixExecuteResult, uint8_t, Success, EventTimeExpired, ReqItemNotEnough, ItemMixMaxCount);

}  // namespace zqd
