/*
 * Refuses a refresh, with a toast, until the configured seconds have passed since
 * mLastRefreshTime, which the derived bodies must stamp.
 */
#include "screens/friends/ui_friend_body_base.h"

#include "engine/scene/describe.h"
#include "net/packets/social.h"
#include "player/player_friend_data.h"
#include "screens/friends/page_friend.h"
#include "system/halv_time.h"
#include "ui/alarm_manager.h"

namespace zqd {

ZQD_DESCRIBE(UIFriendBodyBase) {}

bool UIFriendBodyBase::IsRefreshTooSoon() const {
    const int seconds = PlayerFriendData::Instance().FriendConfig()->refresh_timeout;
    // The limit itself passes: after a redraw at 12:00:00 with 5 seconds set, a refresh goes at
    // 12:00:05.
    if (mLastRefreshTime + TimeSpan::FromSeconds(seconds) <= HalvTime::REAL_TIME()) return false;
    AlarmManager::Instance().Show("COMMON_RefreshTimeTooFast");
    return true;
}

}  // namespace zqd
