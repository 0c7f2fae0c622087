// The currencies' recharge and the agreement to the terms.

#include "net/packets/account.h"
#include "net/packets/currency.h"
#include "standin/player.h"
#include "standin/server.h"

namespace zqd::standin {

namespace {

// A currency that the account does not keep is refused.
void AutoCharge(Peer& peer, const C2G_PointAutoCharge& request) {
    Player player(peer);
    if (!player.HasCurrency(request.point_type)) Refuse("There is no such currency.");
    player.Recharge(request.point_type);

    G2C_PointAutoChargeAck reply;
    reply.server_time = peer.GetServer().Now();
    reply.point_type = request.point_type;
    reply.update_point = player.Point(request.point_type);
    reply.last_charge_time = player.LastChargeTime(request.point_type);
    peer.Send(reply);
}

// The account has agreed to the terms, and its next login stops asking.
void Agree(Peer& peer, const C2G_AccountAgree&) {
    eLOGIN_HAS_FLAG& flags = Player(peer).State().has_flags;
    flags = flags & ~eLOGIN_HAS_FLAG::NeedAgree;
}

const Area kArea([](Routes& routes) {
    routes.On(AutoCharge);
    routes.On(Agree);
    routes.Accept<C2G_PointMixCheckChanged>();
});

}  // namespace

}  // namespace zqd::standin
