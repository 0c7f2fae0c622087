#pragma once

#include "net/packets/shop.h"

namespace zqd::standin {

class Peer;

// Adds the gacha tutorial's free summons to the goods while the account's gacha tutorial is not complete.
void OfferTutorialGacha(Peer& peer, G2C_GachaShopInfoGetAck& offer);

}  // namespace zqd::standin
