#pragma once

#include <cstdint>
#include <string>

#include "base/list.h"

namespace zqd::standin {

class Peer;
class Server;

// Whether the player with that number is in the friend book of the account signed in on the peer.
bool IsFriendOf(Peer& peer, int64_t player_idx);
// The numbers of the friends in that book, in its order.
List<int64_t> FriendsOf(Peer& peer);
// The name that the samples give the sample player of that number; empty for any other player.
std::string SamplePlayerName(Server& server, int64_t player_idx);

}  // namespace zqd::standin
