// The two soul towers: what the player has climbed, and the start of a second-tower battle.

#include "base/shared_list.h"
#include "net/packet_exception.h"
#include "net/packets/common.h"
#include "net/packets/soul_tower.h"
#include "standin/accounts.h"
#include "standin/areas/supporters.h"
#include "standin/player.h"
#include "standin/server.h"
#include "tables/soul_tower2_info.h"

namespace zqd::standin {

namespace {

using Flag = eSoulTower_RequestFlag;

// What the account has climbed, in the shape of the replies. Each reply sends only what was asked for.
G2C_SoulTowerInfoGetAck& FirstTower(Peer& peer) {
    return peer.GetAccount().Section<G2C_SoulTowerInfoGetAck>("soul_tower");
}
G2C_SoulTower_2_InfoGetAck& SecondTower(Peer& peer) {
    return peer.GetAccount().Section<G2C_SoulTower_2_InfoGetAck>("soul_tower_2");
}

int FirstTowerFloor(Peer& peer) {
    const auto& play = FirstTower(peer).play_data;
    return play ? play->last_clear_floor : 0;
}

// Both stay open: for the second tower the client itself names the floor of the first that opens it.
Shared<CS_SoulTowerPortalData> Portals(Peer& peer) {
    const auto portals = MakeShared<CS_SoulTowerPortalData>();
    portals->tower_1_last_floor = FirstTowerFloor(peer);
    const auto& second = SecondTower(peer).play_2_data;
    portals->tower_2_require_tower_1_floor = second ? second->req_tower_1_floor : 0;
    portals->portal_list = ShareList<Shared<CS_PortalData>>();
    for (const ePORTAL_CONTENS tower : {ePORTAL_CONTENS::SoulTower1, ePORTAL_CONTENS::SoulTower2}) {
        const auto portal = MakeShared<CS_PortalData>();
        portal->portal_contents = tower;
        portal->image_name = tower == ePORTAL_CONTENS::SoulTower1 ? "portal_tower1" : "portal_tower2";
        portal->is_open = true;
        portal->show_type = ePortalShowType::Show;
        portals->portal_list->Add(portal);
    }
    return portals;
}

void PortalList(Peer& peer, const C2G_SoulTowerPortalListGet&) {
    G2C_SoulTowerPortalListGetAck reply;
    reply.portal_data = Portals(peer);
    peer.Send(reply);
}

void FirstTowerInfo(Peer& peer, const C2G_SoulTowerInfoGet& request) {
    const G2C_SoulTowerInfoGetAck& held = FirstTower(peer);
    G2C_SoulTowerInfoGetAck reply;
    reply.flags = held.flags;
    if (HasAnyFlag(request.request_flags, Flag::PlayData_1)) reply.play_data = held.play_data;
    if (HasAnyFlag(request.request_flags, Flag::RepeatRewardData_1)) {
        reply.reqpeat_reward_reset = true;
        reply.repeat_reward_list = held.repeat_reward_list;
    }
    if (HasAnyFlag(request.request_flags, Flag::PortalData)) reply.portal_data = Portals(peer);
    peer.Send(reply);
}

void SecondTowerInfo(Peer& peer, const C2G_SoulTower_2_InfoGet& request) {
    const G2C_SoulTower_2_InfoGetAck& held = SecondTower(peer);
    G2C_SoulTower_2_InfoGetAck reply;
    if (HasAnyFlag(request.request_flags, Flag::Tower2Config)) reply.config = held.config;
    if (HasAnyFlag(request.request_flags, Flag::PlayData_2) && held.play_2_data) {
        reply.play_2_data = held.play_2_data;
        reply.play_2_data->tower_1_last_floor = FirstTowerFloor(peer);
    }
    if (HasAnyFlag(request.request_flags, Flag::RepeatRewardData_2)) {
        reply.reqpeat_reward_reset = true;
        reply.repeat_reward_list = held.repeat_reward_list;
    }
    if (HasAnyFlag(request.request_flags, Flag::PortalData)) reply.portal_data = Portals(peer);
    peer.Send(reply);
}

// The stand-in lends no support cards, so a chosen supporter is never found.
void StartSecondTower(Peer& peer, const C2G_SoulTower_2_BattleStart& request) {
    const Shared<CS_SoulTower2PlayData>& play = SecondTower(peer).play_2_data;
    const Shared<SoulTower2Info> floor = SoulTower2InfoManager::Instance().GetInfoByIntKey(request.floor);
    if (!play || !floor || request.floor < 1 || request.floor > play->AvailableFloor())
        throw VRL::PacketException(VRL::DisconnectErrorCode::InGameError, "That floor is not open.");

    Player player(peer);
    for (const int card_idn : request.deck_card_idns) {
        if (!player.FindCard(card_idn) || !floor->IsAvailableCard(card_idn))
            throw VRL::PacketException(VRL::DisconnectErrorCode::InGameError, "That card may not climb this floor.");
    }

    G2C_SoulTower_2_BattleStartAck reply;
    reply.floor = request.floor;
    bool refused = false;
    const Shared<CS_SupportCardData> supporter = LendSupporter(peer, request.support_select, refused);
    if (refused) {
        reply.result = request.support_select->supporter_type == eSUPPORTER_TYPE::Friend
                           ? eSoulTower2StartResult::FriendNotFound
                           : eSoulTower2StartResult::SupportNotFound;
        peer.Send(reply);
        return;
    }
    reply.support_card = supporter;
    reply.result = eSoulTower2StartResult::Success;
    reply.battle_flags = eBattleFlags::CanLoop;
    reply.monster_card_list = ShareList(floor->GetMonsterList());
    play->UpdateFloorData_Start(request.floor, ShareList(request.deck_card_idns));
    peer.Send(reply);
}

const Area kArea([](Routes& routes) {
    routes.On(PortalList);
    routes.On(FirstTowerInfo);
    routes.On(SecondTowerInfo);
    routes.On(StartSecondTower);
});

}  // namespace

}  // namespace zqd::standin
