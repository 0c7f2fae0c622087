#pragma once

#include "player/player_data_base.h"

namespace zqd {

// The collections of the account.
class PlayerCollectionData : public PlayerDataSingleton<PlayerCollectionData> {
public:
    void Init() override;
};

}  // namespace zqd
