#pragma once

#include "net/packets/account_enums.h"
#include "player/player_data_base.h"

namespace zqd {

// The buffs of the account.
class PlayerGameBuffData : public PlayerDataSingleton<PlayerGameBuffData> {
public:
    void Init() override;
    int CalcBuffValue(eGameBuffType type, int value);
};

}  // namespace zqd
