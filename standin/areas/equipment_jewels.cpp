// Setting jewels into the sockets of a piece. A jewel set where another was replaces it, and the old one is lost.

#include "net/packets/account_login.h"
#include "net/packets/card_data.h"
#include "net/packets/equipment.h"
#include "net/packets/reward.h"
#include "standin/areas/equipment_items.h"
#include "standin/player.h"
#include "standin/server.h"
#include "tables/equipment_info.h"

namespace zqd::standin {

namespace {

// Works in two passes: the first only checks the whole request, the second detaches the piece,
// pays the jewels and fills the sockets. A bad entry late in the list is thus refused before
// earlier ones have cost anything.
void SetJewels(Peer& peer, const C2G_EquipmentResourceEquip& request) {
    Player player(peer);
    const Shared<EquipmentInfo> info = EquipmentRow(request.equipment_idn);
    if (request.resource_list.IsEmpty()) Refuse("No jewel was named.");
    List<int> positions;
    for (const Shared<P_EquipResourceData>& jewel : request.resource_list) {
        const Shared<EquipmentInfo> row = EquipmentRow(jewel->equip_resource_idn);
        if (row->SocketType != eEQUIP_SOCKET_TYPE::Jewel) Refuse("Only jewels go into sockets.");
        // Positions count from 1. With a JewelSlot of 2, positions 1 and 2 pass, 0 and 3 are
        // refused, and so is naming 1 twice.
        if (jewel->equip_position < 1 || jewel->equip_position > info->JewelSlot ||
            positions.Contains(jewel->equip_position)) {
            Refuse("The piece has no such socket.");
        }
        positions.Add(jewel->equip_position);
        // Counts every entry that names the same jewel, not just this one. If one jewel is named
        // for sockets 1 and 2 and the account owns a single piece, wanted is 2 and the request is
        // refused here.
        int wanted = 0;
        for (const Shared<P_EquipResourceData>& other : request.resource_list)
            wanted += other->equip_resource_idn == jewel->equip_resource_idn ? 1 : 0;
        if (player.Count(eREWARD_TYPE::EquipmentIDN, jewel->equip_resource_idn) < wanted)
            Refuse("The account holds too few of a jewel.");
    }
    CS_RewardApplyData applied;
    // Kept until after the checks because it can take a piece off its stack.
    const OwnedItem target = FindOrDetach(player, request.card_idn, request.equipment_idn, request.expand_idn, applied);
    // A reference to the item's own field, so a list created on the next line belongs to the item
    // and not to a local copy.
    SharedList<Shared<CS_EquipmentResourceData>>& sockets = target.item->equipment_resource_list;
    if (!sockets) sockets = ShareList<Shared<CS_EquipmentResourceData>>();
    for (const Shared<P_EquipResourceData>& jewel : request.resource_list) {
        if (!player.Pay({eREWARD_TYPE::EquipmentIDN, jewel->equip_resource_idn, 1}, applied))
            Refuse("The account holds too few of a jewel.");
        // A filled socket is overwritten in place, which keeps one entry for each position.
        Shared<CS_EquipmentResourceData> socket = target.item->GetResource(jewel->equip_position);
        if (!socket) {
            socket = MakeShared<CS_EquipmentResourceData>();
            socket->position = jewel->equip_position;
            sockets->Add(socket);
        }
        socket->resource_idn = jewel->equip_resource_idn;
    }
    G2C_EquipmentResourceEquipAck reply;
    // Takes the expand id from the item rather than the request, so a piece just detached is
    // reported under its new id instead of 0.
    NameChanged(target, request.equipment_idn, reply);
    // Lists every socket of the piece, untouched ones included, as copies that share no record
    // with the account.
    for (const Shared<CS_EquipmentResourceData>& socket : *sockets)
        reply.updated_resource_list.Add(MakeShared<CS_EquipmentResourceData>(*socket));
    reply.updated_equipment_list = OrEmpty(applied.update_equipment_list);
    peer.Send(reply);
}

const Area kArea([](Routes& routes) { routes.On(SetJewels); });

}  // namespace

}  // namespace zqd::standin
