#include "player/player_game_item_data.h"

#include "base/log.h"

namespace zqd {

void PlayerGameItemData::Init() {
    NotBuilt("game items");
}

}  // namespace zqd
