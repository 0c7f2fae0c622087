#pragma once

#include "net/packets/fwd.h"

namespace zqd::standin {

class Peer;

// What the account has climbed in either tower, in the shape of the info replies.
G2C_SoulTowerInfoGetAck& FirstTower(Peer& peer);
G2C_SoulTower_2_InfoGetAck& SecondTower(Peer& peer);

}  // namespace zqd::standin
