#pragma once

#include "net/packets/fwd.h"

namespace zqd::standin {

class Peer;

// Tells the events in an update check as they stand: an event's name is ready to claim while one of its rewards is,
// and the flag of the reward-take events is up while one of theirs is, so that a reward taken lights no dot again.
void TellPlayerEvents(Peer& peer, G2C_CheckUpdateDataAck& reply);

}  // namespace zqd::standin
