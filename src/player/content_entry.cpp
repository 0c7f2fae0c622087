#include "player/content_entry.h"

#include "app/alarm_manager.h"
#include "player/player_data.h"
#include "ui/framework/popup_manager.h"
#include "ui/requests/dungeon.h"

namespace zqd {

bool CheckContentUnlocked(const std::string& content_name) {
    int unlock_level = 0;
    if (!PlayerData::Instance().IsLockedContent(content_name, unlock_level)) return true;
    AlarmManager::Instance().Show("COMMON_LevelLockedContent", unlock_level);
    return false;
}

void OpenPortalPopup(ePORTAL_TYPE type, delegatePopupCallback callback) {
    const auto request = MakeShared<PopupPortalProperty>();
    request->m_Callback = std::move(callback);
    request->m_PortalType = type;
    request->m_PopupBlockAlpha = 0.8f;
    PopupManager::Instance().OpenPopup(request);
}

}  // namespace zqd
