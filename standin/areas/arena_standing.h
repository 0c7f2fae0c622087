#pragma once

#include "net/packets/fwd.h"

namespace zqd {
class Json;
}

namespace zqd::standin {

class Peer;

// The account's place in the arena's season, in the shape of the info reply: its league, rating, ranking and tally.
G2C_ArenaInfoGetAck& ArenaStanding(Peer& peer);

// The rival that a search finds for the account: that of its group, or of the sample's first group for a group that the
// sample lacks.
const Json& ArenaRival(Peer& peer);

// The player's side of a battle as the standing has it.
void FillArenaSide(Peer& peer, CS_ArenaBattleUser& user);

// Whether this search request finds the rival now. A search that must wait answers nothing, or the refusal, which
// this sends.
bool TakeArenaRival(Peer& peer, const C2G_ArenaSearchEnemy& request, G2C_ArenaSearchEnemyAck& refusal);

// Counts a finished battle into the standing and tells the client its new rating and ranking.
void FinishArenaBattle(Peer& peer, bool won, CS2C_ArenaBattleFinishedNotify& notice);

}  // namespace zqd::standin
