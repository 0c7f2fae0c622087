// In a public raid room the one real player who keeps the others waiting leaves by a countdown; every seat that is
// waited for shows a countdown graph. A pause takes out the player who is waited for, and cancels anyone else's ready.

#include "net/packets/raid.h"
#include "net/packets/raid_room.h"
#include "player/player_data.h"
#include "player/player_raid_data.h"
#include "screens/raid/room/page_raid_room.h"
#include "screens/raid/room/ui_raid_room_user.h"
#include "shell/game_main.h"
#include "system/halv_time.h"
#include "ui/alarm_manager.h"
#include "ui/framework/popup_message.h"

namespace zqd {
namespace {

// Hired cards stand under negative indexes.
bool IsRealPlayer(const CS_RaidPlayer& member) {
    return member.player_idx > 0;
}

}  // namespace

bool PAGE_RaidRoom::EnableAutoBan() const {
    if (!mAutoBanData || !mRoomData || mRoomData->room_type != eRAID_ROOM_TYPE::Public) return false;
    int players = 0;
    int ready = 0;
    for (const auto& member : mRoomData->raid_player_list) {
        if (!IsRealPlayer(*member)) continue;
        ++players;
        if (member->is_ready) ++ready;
    }
    return players >= 2 && ready == players - 1;
}

// The deadline is set when the count begins and stays while it runs.
void PAGE_RaidRoom::UpdateAutoBan(bool is_enter) {
    if (!EnableAutoBan()) {
        mRunAutoBan = false;
        return;
    }
    const auto self = LocalMember();
    if (!self) return;
    if (self->is_ready) {
        mRunAutoBan = false;
        return;
    }
    if (mRunAutoBan) return;
    mRunAutoBan = true;
    mAutoBanTime = HalvTime::REAL_TIME().AddSeconds(mAutoBanData->GetWaitSeconds(is_enter));
}

void PAGE_RaidRoom::UpdateAutoBanProgress(const Shared<CS_RaidPlayer>& enter_player) {
    const bool enabled = EnableAutoBan();
    const int64_t local = PlayerData::Instance().AccountPlayerIdx();
    for (const Ref<UIRaidRoomUser>& slot : m_RoomUsers) {
        const auto& member = slot->GetRaidPlayerData();
        if (!enabled || !member || slot->IsAI() || member->is_ready) {
            slot->StopAutoBanProgress();
            continue;
        }
        int seconds = mAutoBanData->wait_seconds;
        if (enter_player) {
            seconds = mAutoBanData->GetWaitSeconds(enter_player == member);
            if (enter_player->player_idx != local) seconds += ADJUST_ADD_BAN_TIME_ON_GRAPH_IN_OTHERUSERS;
        }
        slot->StartAutoBanPrograss(seconds);
    }
}

// Once a second. A ready that is on its way holds the count, so a player who pressed in time is not taken out.
void PAGE_RaidRoom::AutoBanCheck() {
    if (!mAutoBanData || !mRunAutoBan) return;
    const DateTime now = HalvTime::REAL_TIME();
    if (mSendingReadyPacket) return;
    if ((now - mAutoBanLastCheckTime).TotalSeconds() < 1) return;
    mAutoBanLastCheckTime = now;
    if (mAutoBanTime < now) return DisconnectByAutoBan();
    if (mAutoBanData->ui_show_seconds < 1) return;
    // Counted in whole seconds, also beyond a minute.
    const int left = static_cast<int>((mAutoBanTime - now).TotalSeconds());
    if (left < mAutoBanData->ui_show_seconds) AlarmManager::Instance().Show("PAGE_RaidRoom_AutoBanAlarm", left + 1);
}

void PAGE_RaidRoom::DisconnectByAutoBan() {
    mRunAutoBan = false;
    mAutoBanData = nullptr;
    PlayerRaidData::Instance().ExitRaidRoom(true);
    POPUP_Message::OpenPopup("PAGE_RaidRoom_AutoBan", Bind(this, [this](int) { LeaveFor("PAGE_RaidLobby"); }));
}

void PAGE_RaidRoom::OnPaused(bool paused) {
    if (!paused || !mRoomData) return;
    const auto self = LocalMember();
    if (!self) return;
    if (!self->is_ready && mAutoBanData && mRunAutoBan) return DisconnectByAutoBan();
    if (mIsGoingToBattle) return;
    self->is_ready = false;
    SendReady(false, false, false);
    UpdateReadyButton(true, false);
    UpdateAutoBan(false);
    UpdateAutoBanProgress(nullptr);
}

}  // namespace zqd
