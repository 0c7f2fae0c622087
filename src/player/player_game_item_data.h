#pragma once

#include "base/shared.h"
#include "player/player_data_base.h"

namespace zqd {

// The game items of the account.
class PlayerGameItemData : public PlayerDataSingleton<PlayerGameItemData> {
public:
    void Init() override;
    bool ItemCheck(const SharedList<Shared<CS_PaidGameItemData>>& items);
    void NotEnoughItemAlarmMessage() const;
};

}  // namespace zqd
