// Many owned pieces of equipment for the equipment and inventory benchmarks.
#pragma once

#include "net/packets/fwd.h"
#include "player/record_lists.h"

namespace zqd {

// `count` individual pieces, each weapon, armour and accessory of the sample table in turn, with the expand ids -1
// downwards; with `upgraded` each has an upgrade of 0 to 4.
Records<CS_EquipmentExpandData> ManyOwnedPieces(int count, bool upgraded);

}  // namespace zqd
