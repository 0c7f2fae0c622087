#pragma once

#include <string>

#include "base/ref.h"
#include "net/packets/fwd.h"
#include "net/packets/raid_enums.h"
#include "player/player_raid_data.h"

namespace zqd {

class POPUP_Progress;

// The entry into a raid room behind the progress popup, as a room of the lobby's list, a raid request and a chat's
// invitation run it. The popup's close tells how it went: `kEntered`, `kGivenUp`, or the connection's error code.
class RaidRoomEntry {
public:
    static constexpr int kGivenUp = -1;
    static constexpr int kEntered = 0;

    // The entry into a room chosen from a list, the lobby's or an invitation's, or into the room a battle came from.
    static C2G_RaidRoomEnter EnterRequest(const CS_RaidRoomListData& room,
                                          eRAID_ROOM_ENTER_TYPE type = eRAID_ROOM_ENTER_TYPE::Select);
    static C2G_RaidRoomEnter EnterRequest(const CS_ChattingRaidInvite& room,
                                          eRAID_ROOM_ENTER_TYPE type = eRAID_ROOM_ENTER_TYPE::Select);
    static C2G_RaidRoomEnter EnterRequest(const P_RaidRoomEnterData& room, eRAID_ROOM_ENTER_TYPE type);
    // The server has let the player in: the connection to the room, at the card level that the room asks, if any.
    static void Connect(const G2C_RaidRoomEnterAck& packet, PlayerRaidData::EnterCallback entered);
    // The popup closes as the connection answered.
    static void CloseProgress(const Ref<POPUP_Progress>& popup, bool success, int error_code);
    // Once the popup has closed: the room's page when entered; unless the entry was given up, the toast of the text
    // under `failed_key` with the error code. True for that toast.
    static bool AfterProgress(int button, const std::string& failed_key);
};

}  // namespace zqd
