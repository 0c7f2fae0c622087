#include "player/player_game_buff_data.h"

#include "base/log.h"

namespace zqd {

void PlayerGameBuffData::Init() {
    NotBuilt("buffs");
}

int PlayerGameBuffData::CalcBuffValue(eGameBuffType, int) {
    NotBuilt("buffs");
    return {};
}

}  // namespace zqd
