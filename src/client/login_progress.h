#pragma once

#include "base/enum.h"

namespace zqd {

// How far a login has come.
ZQD_ENUM(eLoginProgress, int32_t, Connect, Login, Finished, FastFinished, AccountSelect, GameServerMaintenance);

}  // namespace zqd
