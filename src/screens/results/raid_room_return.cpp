/*
 * Builds the packets that take a player from a finished raid back into a room, and judges the
 * reply to a newly created one. The two builders only fill and return a request; sending it is up
 * to the caller.
 */
#include "screens/results/raid_room_return.h"

#include "net/packets/raid.h"
#include "net/packets/raid_room.h"
#include "player/player_raid_data.h"
#include "screens/raid/raid_room_entry.h"
#include "ui/alarm_manager.h"

namespace zqd {

C2G_RaidRoomEnter RaidRoomReturn::EnterRequest(const P_RaidRoomEnterData& room) {
    return RaidRoomEntry::EnterRequest(room, eRAID_ROOM_ENTER_TYPE::Select_Private);
}

C2G_RaidRoomCreate RaidRoomReturn::CreateRequest(const P_RaidRoomEnterData& room) {
    C2G_RaidRoomCreate request;
    request.raid_idn = room.raid_idn;
    request.stage = room.raid_stage;
    // Only Guild is carried over; whatever other type the old room had, the new one is Private.
    request.room_type = room.room_type == eRAID_ROOM_TYPE::Guild ? eRAID_ROOM_TYPE::Guild : eRAID_ROOM_TYPE::Private;
    request.raid_key = room.raid_key;
    request.room_title = room.room_title;
    request.req_level = room.req_level;
    request.room_options = room.room_options;
    request.is_tutorial = false;
    return request;
}

bool RaidRoomReturn::CheckCreated(const G2C_RaidRoomCreateAck& packet) {
    if (packet.raid_room_connection) return true;
    // The connection decides, not the result code: a Success without one still fails, with a toast
    // of its own.
    if (packet.result != eRaidRoomCreateResult::Success) {
        PlayerRaidData::ShowError(packet.result);
    } else {
        AlarmManager::Instance().Show("POPUP_BattleDefeat_Raid_RoomCreateFailedAlarm");
    }
    return false;
}

}  // namespace zqd
