#pragma once

#include "net/packets/shop.h"

namespace zqd::standin {

class Peer;

// Whether the gacha tutorial's free summons may be drawn: while the account's gacha tutorial has yet to report the
// draw, so that it gives its one card once.
bool TutorialGachaOpen(Peer& peer);

// Adds the gacha tutorial's free summons to the goods while it may be drawn.
void OfferTutorialGacha(Peer& peer, G2C_GachaShopInfoGetAck& offer);

}  // namespace zqd::standin
