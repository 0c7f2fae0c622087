#include "player/player_raid_data.h"

#include "base/log.h"

namespace zqd {

std::string PlayerRaidData::GetBossName(int, int) {
    NotBuilt("raid boss names");
    return {};
}

}  // namespace zqd
