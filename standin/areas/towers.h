#pragma once

#include "net/codec/record.h"
#include "net/packets/fwd.h"

namespace zqd::standin {

class Peer;

// What the account has climbed in either tower, in the shape of the info replies.
G2C_SoulTowerInfoGetAck& FirstTower(Peer& peer);
G2C_SoulTower_2_InfoGetAck& SecondTower(Peer& peer);

// The battles under way in either tower, which alone can be ended, each once: the first tower's climb by its key, with
// the floor that it fights, and the floor of the second tower's battle. None is 0.
struct TowerBattles : VRL::Record {
    ZQD_RECORD;
    int64_t climb_key = 0;
    int32_t climb_floor = 0;
    int32_t second_tower_floor = 0;
};
TowerBattles& TowerBattlesOf(Peer& peer);

}  // namespace zqd::standin
