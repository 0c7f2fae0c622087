#pragma once

#include "base/delegate.h"
#include "net/packets/fwd.h"

namespace zqd {

class Component;

// The way back from a raid's end into its room, which the result and the defeat panel take alike: entering the room
// again by its key, or opening it anew with its settings, and the toast of a room that could not be opened.
struct RaidRoomReturn {
    static C2G_RaidRoomEnter EnterRequest(const P_RaidRoomEnterData& room);
    static C2G_RaidRoomCreate CreateRequest(const P_RaidRoomEnterData& room);
    // False, after its toast, when the reply brings no connection.
    static bool CheckCreated(const G2C_RaidRoomCreateAck& packet);
    // The leader opens the raid anew, so the panel first has the player cover what opening it costs, offering to buy a
    // missing item, and goes on only once all is covered.
    static void AfterOpenCosts(Component& panel, const P_RaidRoomEnterData& room, Action go_on);
};

}  // namespace zqd
