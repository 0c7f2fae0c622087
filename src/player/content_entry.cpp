/*
 * Checks a content's level lock and shows the refusal itself, so a caller only has to stop on
 * false.
 */
#include "player/content_entry.h"

#include "player/player_data.h"
#include "player/player_flows.h"

namespace zqd {

bool CheckContentUnlocked(const std::string& content_name) {
    int unlock_level = 0;
    if (!PlayerData::Instance().IsLockedContent(content_name, unlock_level)) return true;
    PlayerFlows::Current().Toast("COMMON_LevelLockedContent", unlock_level);
    return false;
}

}  // namespace zqd
