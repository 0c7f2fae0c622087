/*
 * Numbers the server kinds from Unknown, 0, to ContentServer, 7.
 */
#pragma once

#include <cstdint>

#include "base/enum.h"

namespace zqd::VRL {

ZQD_ENUM(ServerType, int32_t, Unknown, MasterServer, DaemonServer, LoginServer, WorldServer, GameServer, RelayServer,
         ContentServer);

}  // namespace zqd::VRL
