#pragma once

#include <optional>
#include <string>
#include <vector>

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

// The group by rating: the sample's players and every account, of this run or kept by an earlier one, that stands in
// the group, `own` among them whether or not it has fought yet. A tie puts players before the sample's, and players in
// the order of their accounts' names. The order comes from the accounts' summaries, so that a place is found without
// reading the accounts of the others, and only the rankers asked for are read.
class ArenaLadder {
public:
    ArenaLadder(Server& server, int64_t group, Account& own);

    int Count() const { return count_; }
    // The ranker at that place, counted from 0, as it is now; its row's ranking counts from 1.
    ArenaRanker At(int index) const;
    // The place of `own`, or of the sample's player of that name; -1 for none.
    int OwnIndex() const { return own_index_; }
    int SampleIndex(const std::string& nickname) const;

private:
    Server& server_;
    Account& own_;
    List<ArenaRanker> samples_;
    // The place of each sample's player.
    std::vector<int> sample_rows_;
    // Of the group's players in the summaries' order: where the group begins, how many there are but `own`, `own`'s
    // place among them by its standing, and the place of the summary that still lists it.
    size_t group_first_ = 0;
    size_t players_ = 0;
    std::optional<size_t> own_player_;
    std::optional<size_t> kept_own_;
    std::string own_text_;
    int count_ = 0;
    int own_index_ = -1;
};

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
