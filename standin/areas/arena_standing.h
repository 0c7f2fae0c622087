#pragma once

#include <string>

#include "base/list.h"
#include "base/shared.h"
#include "net/packets/arena_enums.h"
#include "net/packets/fwd.h"

namespace zqd::standin {

class Account;
class Peer;
class Server;

// A player of a league group as every page shows it, from its one record: a sample's entry of the group, or an
// account's standing with its name, level, key card and guild as they are now.
struct ArenaRanker {
    // The row of the arena's ranking: name, level, rating, place and the cards that the others see.
    Shared<CS_ArenaUser> row;
    eARENA_LEAGUE_TIER tier{};
    uint8_t division = 0;
    int32_t key_card_idn = 0;
    std::string guild;
    // The player's account; null for a sample's.
    Account* account = nullptr;
};

// The group by rating, places counted from 1: the sample's players and every account, of this run or kept by an
// earlier one, that stands in the group, `own` among them whether or not it has fought yet. A tie puts players before
// the sample's, and players in the order of their accounts' names.
List<ArenaRanker> ArenaLadder(Server& server, int64_t group, Account& own);

// The account's place in the arena's season, in the shape of the info reply: its league, rating, ranking and tally.
G2C_ArenaInfoGetAck& ArenaStanding(Peer& peer);

// The rival that a search finds for the account: that of its group, or of the sample's first group for a group that the
// sample lacks, with its league, rating, place and cards as its group's ranking has them.
void FillArenaRival(Peer& peer, CS_ArenaBattleUser& rival);

// The player's side of a battle as the standing has it.
void FillArenaSide(Peer& peer, CS_ArenaBattleUser& user);

// Whether this search request finds the rival now. A search that must wait answers nothing, or the refusal, which
// this sends.
bool TakeArenaRival(Peer& peer, const C2G_ArenaSearchEnemy& request, G2C_ArenaSearchEnemyAck& refusal);

// Counts a finished battle into the standing and tells the client its new rating and ranking.
void FinishArenaBattle(Peer& peer, bool won, CS2C_ArenaBattleFinishedNotify& notice);

}  // namespace zqd::standin
