// A use item fired in a battle: the account has one fewer, and the reply tells how many are left.

#include "net/packets/item.h"
#include "net/packets/reward.h"
#include "standin/areas/quest_progress.h"
#include "standin/player.h"
#include "standin/server.h"

namespace zqd::standin {

namespace {

// One that the account no longer has is used up already: the count stays at none.
void UseItem(Peer& peer, const C2G_UseItemUse& request) {
    Player player(peer);
    CS_RewardApplyData applied;
    player.Pay({eREWARD_TYPE::UseItem, request.useitem_idn, 1}, applied);
    G2C_UseItemUseAck reply;
    reply.useitem_idn = request.useitem_idn;
    reply.update_count = player.Count(eREWARD_TYPE::UseItem, request.useitem_idn);
    peer.Send(reply);
    CountDeed(peer, Deed::UseItem);
}

const Area kArea([](Routes& routes) { routes.On(UseItem); });

}  // namespace

}  // namespace zqd::standin
