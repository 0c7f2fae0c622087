#pragma once

#include <cstdint>

#include "base/shared_list.h"
#include "net/packets/fwd.h"

namespace zqd::standin {

class Peer;

// The sweeps of world-dungeon stages whose card experience waits until the player has picked the deck that takes it.
// The direct sweep opens one; the result screen previews decks and then applies it once.
int64_t OpenDungeonSweep(Peer& peer, int card_exp);
// What each card of the deck would have; none for a key that is not pending.
SharedList<Shared<CS_CardExpData_Level>> PreviewDungeonSweep(Peer& peer, int64_t apply_key, uint8_t deck_idx);

}  // namespace zqd::standin
