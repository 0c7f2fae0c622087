#pragma once

#include "base/shared.h"
#include "net/packets/fwd.h"

namespace zqd::standin {

class Peer;
class Server;
struct HostedBattle;

// Passes a friendly battle request on to the signed-in player that it names. False when it names nobody who is
// signed in, for the sample rival to answer instead.
bool RelayPvPRequest(Peer& peer, const C2G_PvPRequest& request);

// The enter replies of a friendly battle whose players have all entered, each with its side and the other's.
void SendPvPEnter(Server& server, HostedBattle& match);

}  // namespace zqd::standin
