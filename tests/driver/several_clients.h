#pragma once

#include <optional>
#include <string>

#include "base/date_time.h"
#include "net/local_ports.h"

namespace zqd::driver {

class Journey;

// What a client started by another driver process takes over from it: the stand-in and the calendar.
struct Leader {
    std::string client;
    LocalPorts ports;
    DateTime clock;
};

// Set in a driver that plays a client for another; empty in the journey's own.
const std::optional<Leader>& LedBy();

// The name of the client that this process plays: "A" in the journey's own.
std::string ThisClient();

// Whether this client is making a frame for another client's step, in which it acts on its own only as a player who
// touches at the same time would.
bool OnlyKeepsPace();

// The stand-in of the journey: started by the first client, reached by the others. Defined with the steps that start
// the client.
void EnsureServer(Journey& journey);
// In the journey's own driver: its stand-in begins on a state folder that holds that many players of their own beside
// the samples, and with `let_go` lets go before each step of every account that it may let go, as it does of those read
// longest ago once a thousand more are read.
void BeginServerOnState(Journey& journey, int accounts, bool let_go);

// Plays the steps that the leader sends over `socket`, one frame at a time as it allows, until it ends the journey.
bool FollowLeader(Journey& journey, int socket);

}  // namespace zqd::driver
