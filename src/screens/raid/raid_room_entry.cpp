/*
 * Holds the shared steps of entering a raid room: building the request, connecting once the server
 * has agreed, and ending the progress popup. CloseProgress passes the result on as the popup's
 * button id, and AfterProgress reads that number to load the room page, stay silent or show an
 * alarm.
 */
#include "screens/raid/raid_room_entry.h"

#include "base/format.h"
#include "net/packets/content_server.h"
#include "net/packets/raid.h"
#include "net/packets/raid_room.h"
#include "shell/game_main.h"
#include "system/global_data.h"
#include "ui/alarm_manager.h"
#include "ui/widgets/popup_progress.h"

namespace zqd {

namespace {

// One body serves three packet types because they name these fields alike; a type that lacks one
// fails to compile.
template <class Room>
C2G_RaidRoomEnter Enter(const Room& room, eRAID_ROOM_ENTER_TYPE type) {
    C2G_RaidRoomEnter request;
    request.raid_idn = room.raid_idn;
    request.raid_stage = room.raid_stage;
    request.raid_key = room.raid_key;
    request.guild_idx = room.guild_idx;
    request.enter_type = type;
    request.content_server_id = room.content_server_id;
    return request;
}

}  // namespace

C2G_RaidRoomEnter RaidRoomEntry::EnterRequest(const CS_RaidRoomListData& room, eRAID_ROOM_ENTER_TYPE type) {
    return Enter(room, type);
}

C2G_RaidRoomEnter RaidRoomEntry::EnterRequest(const CS_ChattingRaidInvite& room, eRAID_ROOM_ENTER_TYPE type) {
    return Enter(room, type);
}

C2G_RaidRoomEnter RaidRoomEntry::EnterRequest(const P_RaidRoomEnterData& room, eRAID_ROOM_ENTER_TYPE type) {
    return Enter(room, type);
}

void RaidRoomEntry::Connect(const G2C_RaidRoomEnterAck& packet, PlayerRaidData::EnterCallback entered) {
    // The level is passed on only when the room limits cards; otherwise 0 goes in its place, even
    // if req_level is 40.
    const int card_level = HasAnyFlag(packet.room_options, eRAID_ROOM_OPTION_FLAG::ReqCardLevel) ? packet.req_level : 0;
    // The caller must have checked that raid_room_connection is not null.
    PlayerRaidData::Instance().DoRoomConnect(*packet.raid_room_connection, card_level, std::move(entered));
}

void RaidRoomEntry::CloseProgress(const Ref<POPUP_Progress>& popup, bool success, int error_code) {
    if (!popup) return;
    popup->CloseAdvance(success ? kEntered : error_code, success ? 1.0f : 0.0f);
}

// Returns true only for a failure. A button that is neither constant is taken as an error code, so
// 17 shows the failure text followed by (17).
bool RaidRoomEntry::AfterProgress(int button, const std::string& failed_key) {
    if (button == kGivenUp) return false;
    if (button == kEntered) {
        GameMain::Instance().LoadPage("PAGE_RaidRoom");
        return false;
    }
    AlarmManager::Instance().Show(Format("{0}({1})", GlobalData::GetLocalizeText(failed_key), button));
    return true;
}

}  // namespace zqd
