#pragma once

#include <cstdint>

namespace zqd::standin {

class Peer;

// Whether the player with that number is in the friend book of the account signed in on the peer.
bool IsFriendOf(Peer& peer, int64_t player_idx);

}  // namespace zqd::standin
