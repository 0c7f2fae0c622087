#pragma once

#include "player/player_data_base.h"

namespace zqd {

// The game items of the account.
class PlayerGameItemData : public PlayerDataSingleton<PlayerGameItemData> {
public:
    void Init() override;
};

}  // namespace zqd
