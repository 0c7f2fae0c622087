#pragma once

#include <string>

#include "base/list.h"
#include "base/shared.h"
#include "net/packets/fwd.h"

namespace zqd::standin {

class Peer;

// Whether the account has bought that store product.
bool HasBought(Peer& peer, const std::string& product_id);
// The details of the packages that a store product buys, as this account sees them.
List<Shared<CS_IAPPackageInfoData>> PackageInfosOfProduct(Peer& peer, const std::string& product_id);

}  // namespace zqd::standin
