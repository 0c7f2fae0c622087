#include "player/player_game_buff_data.h"

#include "base/log.h"

namespace zqd {

void PlayerGameBuffData::Init() {
    NotBuilt("buffs");
}

}  // namespace zqd
