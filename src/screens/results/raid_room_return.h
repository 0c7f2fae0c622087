#pragma once

#include "net/packets/fwd.h"

namespace zqd {

// The way back from a raid's end into its room, which the result and the defeat panel take alike: entering the room
// again by its key, or opening it anew with its settings, and the toast of a room that could not be opened.
struct RaidRoomReturn {
    static C2G_RaidRoomEnter EnterRequest(const P_RaidRoomEnterData& room);
    static C2G_RaidRoomCreate CreateRequest(const P_RaidRoomEnterData& room);
    // False, after its toast, when the reply brings no connection.
    static bool CheckCreated(const G2C_RaidRoomCreateAck& packet);
};

}  // namespace zqd
