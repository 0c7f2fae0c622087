#pragma once

#include "player/player_data_base.h"

namespace zqd {

// The buffs of the account.
class PlayerGameBuffData : public PlayerDataSingleton<PlayerGameBuffData> {
public:
    void Init() override;
};

}  // namespace zqd
