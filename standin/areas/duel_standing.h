#pragma once

#include <cstdint>

#include "base/list.h"
#include "base/shared.h"
#include "net/packets/fwd.h"

namespace zqd::standin {

class Account;
class Peer;
class Server;

// The account as the others meet it on the duels' ladder: its name, level, place and the cards of its last challenge;
// null until it has opened the duels.
Shared<CS_DuelUser> DuelRival(Server& server, Account& account);
// The accounts that hold a place on the ladder up to that place, by their summaries, the highest first: only those
// accounts are read.
List<Account*> DuelPlayersUpTo(Server& server, int64_t last_place);
// The asking player as the others meet it on the ladder, at the place that it holds, or takes now as a first opening
// of the duels takes it.
Shared<CS_DuelUser> OwnDuelRival(Peer& peer);

}  // namespace zqd::standin
