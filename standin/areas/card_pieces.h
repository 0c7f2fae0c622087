#pragma once

#include "net/packets/fwd.h"

namespace zqd::standin {

class Peer;

// Buys the product of the card pieces' own mileage; false for another mileage, and nothing is sent.
bool BuyCardPieceMileageProduct(Peer& peer, const C2G_MileageProductPurchase& request);

}  // namespace zqd::standin
