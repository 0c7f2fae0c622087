// A card made from its pieces: the pieces that make it are spent and the card joins the account, keeping the pieces
// left over.

#include "net/packets/card.h"
#include "net/packets/card_enums.h"
#include "standin/areas/collections.h"
#include "standin/areas/quest_progress.h"
#include "standin/player.h"
#include "standin/server.h"
#include "tables/card_info.h"

namespace zqd::standin {

namespace {

void MakeCard(Peer& peer, const C2G_CardMake& request) {
    Player player(peer);
    const Shared<CardInfo> row = CardInfoManager::Instance().GetInfoByIntKey(request.card_idn);
    if (!row) Refuse("No such card.");
    if (player.FindCard(request.card_idn)) Refuse("The account owns that card already.");
    if (row->HasCardFilter(eCARD_FILTER_FLAG::CannotSummon)) Refuse("That card cannot be made from pieces.");
    CS_RewardApplyData applied;
    if (row->CPMake < 1 || !player.Pay({eREWARD_TYPE::CardPieceIDN, row->IDN, row->CPMake}, applied))
        Refuse("The account does not hold the pieces for that card.");
    player.Grant(CS_RewardData{eREWARD_TYPE::CardIDN, row->IDN, 1}, applied);
    G2C_CardMakeAck reply;
    reply.make_type = request.make_type;
    reply.card_data = MakeShared<CS_CardData>(*player.FindCard(row->IDN));
    peer.Send(reply);
    CountDeed(peer, Deed::MakeCard);
    CompleteCollections(peer, player);
}

const Area kArea([](Routes& routes) { routes.On(MakeCard); });

}  // namespace

}  // namespace zqd::standin
