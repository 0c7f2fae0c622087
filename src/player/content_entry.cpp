#include "player/content_entry.h"

#include "app/alarm_manager.h"
#include "player/player_data.h"

namespace zqd {

bool CheckContentUnlocked(const std::string& content_name) {
    int unlock_level = 0;
    if (!PlayerData::Instance().IsLockedContent(content_name, unlock_level)) return true;
    AlarmManager::Instance().Show("COMMON_LevelLockedContent", unlock_level);
    return false;
}

}  // namespace zqd
