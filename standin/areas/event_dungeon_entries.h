#pragma once

#include "net/packets/event_dungeon.h"
#include "standin/peer.h"
#include "standin/player.h"

namespace zqd::standin {

// The entry rules of an event dungeon's start: its window, its entries today and in the window, and the game items it
// takes. A start that breaks none has its entry counted in the reply and the account, and its items taken; otherwise
// the reply's result says why.
bool EnterEventDungeon(Peer& peer, Player& player, const CS_EventDungeonData& dungeon,
                       G2C_EventDungeonBattleStartAck& reply, CS_RewardApplyData& applied);

}  // namespace zqd::standin
