#include "player/player_data.h"

#include "app/global_data.h"
#include "base/log.h"

namespace zqd {

Version PlayerData::ServerVersion() const {
    NotBuilt("server version");
    return GlobalData::VERSION();
}

Shared<CS_GameConfig> PlayerData::GameConfig() const {
    NotBuilt("game configuration");
    return nullptr;
}

Shared<CS_PointChargeConfig> PlayerData::GetPointChargetConfig(ePOINT_TYPE) const {
    NotBuilt("point recharge");
    return nullptr;
}

}  // namespace zqd
