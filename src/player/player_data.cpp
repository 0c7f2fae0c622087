#include "player/player_data.h"

#include "app/global_data.h"
#include "base/log.h"

namespace zqd {

void PlayerData::Init() {
    NotBuilt("player state");
}

Shared<CS_PageMainConfig> PlayerData::PageMainConfig() const {
    NotBuilt("player state");
    return {};
}

bool PlayerData::HasFlag_LoginPostHasFlag(eLOGINPOST_HAS_FLAG) const {
    NotBuilt("player state");
    return {};
}

bool PlayerData::NeedForcedDialogue(eFORCED_DIALOGUE_TYPE) const {
    NotBuilt("player state");
    return {};
}

bool PlayerData::IsLockedContent(const std::string&, int&) const {
    NotBuilt("player state");
    return {};
}

std::string PlayerData::GetPlayerTextParse(const std::string& text) const {
    NotBuilt("player state");
    return text;
}

void PlayerData::SetAddictionRuntimeOfflineTime(int) {
    NotBuilt("player state");
}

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
