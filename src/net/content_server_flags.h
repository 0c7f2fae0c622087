/*
 * Gives each content its own bit; ALL is 1 + 2 + 4.
 */
#pragma once

#include <cstdint>

#include "base/enum.h"

namespace zqd {

ZQD_FLAGS(eContentServerFlags, int32_t, None = 0, Chat = 1, Raid = 2, Arena = 4, ALL = 7);

}  // namespace zqd
