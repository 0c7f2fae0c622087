#pragma once

#include <cstdint>

#include "net/packets/raid_room.h"

namespace zqd::standin {

// The player index under which a companion that the room's owner asked for sits at a position.
int64_t CompanionIndex(int64_t owner_player_idx, int position);

// Whether the member is a companion that the requesting player seated.
bool IsCompanionOf(const CS_RaidPlayer& member, int64_t owner_player_idx);

}  // namespace zqd::standin
