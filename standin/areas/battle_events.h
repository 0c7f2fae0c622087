#pragma once

#include "net/packets/event_dungeon.h"
#include "standin/server.h"

namespace zqd::standin {

// The battle events that a battle of the event dungeon offers: the group that the sample data gives the dungeon, or
// none.
Shared<CS_BattleEventGroupData> BattleEventsOf(Server& server, int32_t dungeon_idn);

}  // namespace zqd::standin
