#pragma once

#include "net/packets/event_dungeon.h"
#include "standin/peer.h"
#include "standin/player.h"

namespace zqd::standin {

// The entry rules of an event dungeon's start: its window, its entries today and in the window, and the game items it
// takes. A start of `times` entries (a sweep's) that breaks none has them counted in the reply and the account, and
// its items taken; otherwise nothing is taken and the reply's result says why.
bool EnterEventDungeon(Peer& peer, Player& player, const CS_EventDungeonData& dungeon,
                       G2C_EventDungeonBattleStartAck& reply, CS_RewardApplyData& applied, int times = 1);

// The entries of the account that a dungeon counts on: its own, or its main dungeon's for a level without limits.
CS_EventDungeonPlayData EventDungeonPlay(Peer& peer, const CS_EventDungeonData& dungeon);

// The event dungeon of the account's battle, from its start until it is finished; 0 while none is fought.
int32_t& EventDungeonInBattle(Peer& peer);
// The battle events whose rewards that battle has taken.
List<int32_t>& EventDungeonEventsTaken(Peer& peer);

}  // namespace zqd::standin
