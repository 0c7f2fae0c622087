#pragma once

#include "client/network_handler.h"
#include "net/packets/card.h"

namespace zqd {

// Whether a change of a deck that the server keeps still waits for its reply, which it may do while the game
// connection comes back and the change is held for it. Until the reply the deck on screen is not what the server
// holds, and a change made from it names a slot or a card that the first one changes: the server would refuse it, or
// put a card where the first one went.
inline bool IsDeckChangeAwaited() {
    return NetworkHandler::Instance().IsAwaited_G2C<G2C_CardDeckSetAck, G2C_CardDeckResetAck>();
}

}  // namespace zqd
