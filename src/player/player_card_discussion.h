#pragma once

#include "player/player_data_base.h"

namespace zqd {

// The card discussions of the account.
class PlayerCardDiscussion : public PlayerDataSingleton<PlayerCardDiscussion> {
public:
    void Init() override;
};

}  // namespace zqd
