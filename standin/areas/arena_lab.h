#pragma once

#include "net/packets/arena_lab.h"

namespace zqd::standin {

class Account;
class Peer;
class Server;

// The account's arena lab: what the data request and the ban vote read, and what the lab's battles change. Its round
// and season are those under way on the server's clock.
G2C_ArenaLabDataGetAck& ArenaLabHeld(Server& server, Account& account);
G2C_ArenaLabDataGetAck& ArenaLabHeld(Peer& peer);
// A card of the deck as the season lends it: the stats of the offer's level and enchantment. None when the season does
// not lend it.
Shared<CS_ArenaLabCardBaseData> LentCard(Peer& peer, const CS_ArenaLabPlayCardData& card);
// Counts a finished battle into the round that the player is playing, and answers the round's tally.
CS_ArenaLabPlayRoundData CountLabBattle(Peer& peer, bool won);

}  // namespace zqd::standin
