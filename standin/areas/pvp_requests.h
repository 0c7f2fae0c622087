#pragma once

#include "base/shared.h"
#include "net/packets/fwd.h"

namespace zqd::standin {

class Peer;
struct HostedBattle;

// Passes a friendly battle request on to the signed-in player that it names. False when it names nobody who is
// signed in, for the sample rival to answer instead.
bool RelayPvPRequest(Peer& peer, const C2G_PvPRequest& request);

// An entry into a battle that two players agreed on: the reply waits for the other player's deck. False for a battle
// that is no such pair.
bool EnterAgreedPvP(Peer& peer, HostedBattle& match, const Shared<CS_PvPBattleUser>& self);

// The enter reply of a friendly battle against the match's rival.
void SendPvPEnter(Peer& peer, HostedBattle& match, const Shared<CS_PvPBattleUser>& self);

}  // namespace zqd::standin
