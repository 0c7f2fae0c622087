// The battle bag: an item goes to a place, moves to another, or comes out. The reply names the place that it has now.

#include "net/packets/item.h"
#include "net/packets/reward.h"
#include "standin/player.h"
#include "standin/server.h"

namespace zqd::standin {

namespace {

constexpr int kBagPlaces = 4;

void PlaceInBag(Peer& peer, const C2G_UseItemBagPosition& request) {
    Player player(peer);
    if (request.position > kBagPlaces) Refuse("The bag has four places.");
    if (player.Count(eREWARD_TYPE::UseItem, request.useitem_idn) < 1) Refuse("That item is not owned.");
    Shared<CS_UseItemBagData>& bag = player.State().useitem_bag_data;
    if (!bag) bag = MakeShared<CS_UseItemBagData>();
    bag->UpdateBagPosition(bag->GetPosition(request.useitem_idn), 0);
    // What stood in the place goes out of the bag.
    if (request.position > 0) bag->UpdateBagPosition(request.position, request.useitem_idn);
    G2C_UseItemBagPositionAck reply;
    reply.useitem_idn = request.useitem_idn;
    reply.update_position = request.position;
    peer.Send(reply);
}

const Area kArea([](Routes& routes) { routes.On(PlaceInBag); });

}  // namespace

}  // namespace zqd::standin
