#pragma once

#include "net/packets/shop.h"

namespace zqd::standin {

class Peer;

// The gacha shop as an account sees it, with the banner addresses on this stand-in's web host: the gacha page asks for
// it, and the item shops carry it when they include the gacha.
G2C_GachaShopInfoGetAck GachaShopOffer(Peer& peer);

// Whether some goods of the shop may be drawn free now, which the update check tells the lobby's summon button.
bool HasFreeDraw(Peer& peer);

}  // namespace zqd::standin
