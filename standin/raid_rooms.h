#pragma once

#include <cstdint>

#include "base/shared.h"
#include "net/packets/raid_room.h"
#include "standin/server.h"

namespace zqd::standin {

// The raid room of a key that is still open, or none.
Shared<P_RaidRoomEnterData> FindRaidRoom(Server& server, int64_t raid_key);

}  // namespace zqd::standin
