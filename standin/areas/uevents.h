#pragma once

#include "net/packets/fwd.h"

namespace zqd::standin {

class Peer;

// Takes the reward of an objective or point reward of a user event that the account follows; false for an event that
// it does not know.
bool TakeUEventObjective(Peer& peer, const C2G_UEventRewardTake& request);

}  // namespace zqd::standin
