#pragma once

#include <cstdint>

#include "base/enum.h"

namespace zqd {

// How the picture behind a battle moves.
ZQD_ENUM(eBGIMotion, int32_t, None, Rotate, Position);

}  // namespace zqd
