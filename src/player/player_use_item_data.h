#pragma once

#include <string>
#include "base/shared.h"
#include "player/player_data_base.h"

namespace zqd {

// The battle items of the account.
class PlayerUseItemData : public PlayerDataSingleton<PlayerUseItemData> {
public:
    void Init() override;
    static std::string GetName(int idn);
    Shared<CS_UseItemBagData> UseItemBag() const;
    int GetUseItemCount(int useitem_idn) const;
};

}  // namespace zqd
