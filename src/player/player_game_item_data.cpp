#include "player/player_game_item_data.h"

#include "base/log.h"

namespace zqd {

void PlayerGameItemData::Init() {
    NotBuilt("game items");
}

bool PlayerGameItemData::ItemCheck(const SharedList<Shared<CS_PaidGameItemData>>&) {
    NotBuilt("game items");
    return {};
}

void PlayerGameItemData::NotEnoughItemAlarmMessage() const {
    NotBuilt("game items");
}

}  // namespace zqd
