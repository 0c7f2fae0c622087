// Selling use items, boosters and card pieces, one stack or many at once: the items are gone and their gold is paid.
// An item whose price is below 0 may not be sold; a card piece is priced by its card's grade.

#include <set>

#include "base/checked.h"
#include "net/packets/account_login.h"
#include "net/packets/card.h"
#include "net/packets/item.h"
#include "net/packets/lookup.h"
#include "net/packets/reward.h"
#include "standin/player.h"
#include "standin/server.h"
#include "tables/card_info.h"
#include "tables/game_item_info.h"
#include "tables/use_item_info.h"

namespace zqd::standin {

namespace {

int PiecePrice(const Player& player, int card_idn) {
    const auto card = CardInfoManager::Instance().GetInfoByIntKey(card_idn);
    const auto config =
        card ? FirstWith(player.Config().cardpiece_configs, &CS_CardPieceConfig::grade, card->Grade) : nullptr;
    return config ? config->sell_price : 0;
}

int PriceOf(const Player& player, eREWARD_TYPE type, int idn) {
    if (type == eREWARD_TYPE::CardPieceIDN) {
        const int price = PiecePrice(player, idn);
        if (price < 0) Refuse("Those pieces may not be sold.");
        return price;
    }
    const int price = type == eREWARD_TYPE::UseItem
                          ? [&] {
                                const auto row = UseItemInfoManager::Instance().GetInfoByIntKey(idn);
                                return row ? row->GoldPrice : -1;
                            }()
                          : [&] {
                                const auto row = GameItemInfoManager::Instance().GetInfoByIntKey(idn);
                                return row ? row->GoldPrice : -1;
                            }();
    if (price < 0) Refuse("That item may not be sold.");
    return price;
}

// Sells `count` of the item, or every one when `count` is none; answers the gold now held.
int Sell(Player& player, eREWARD_TYPE type, int idn, std::optional<int> count) {
    const int owned = player.Count(type, idn);
    const int sold = count.value_or(owned);
    if (sold < 1 || sold > owned) Refuse("Not so many are owned.");
    const int64_t gold = int64_t{PriceOf(player, type, idn)} * sold;
    CS_RewardApplyData applied;
    player.Pay({type, idn, sold}, applied);
    player.Grant({eREWARD_TYPE::Gold, 0, Narrow<int>(std::min<int64_t>(gold, INT32_MAX))}, applied);
    return player.Point(ePOINT_TYPE::Gold);
}

// Sells `count` of one item and answers with the gold and the count left, in the reply's fields for them.
template <class Reply, class Id, class Count>
void SellCounted(Peer& peer, eREWARD_TYPE type, int idn, int count, Id Reply::*idn_field, Count Reply::*count_field) {
    Player player(peer);
    Reply reply;
    reply.*idn_field = idn;
    reply.update_gold = Sell(player, type, idn, count);
    reply.*count_field = player.Count(type, idn);
    peer.Send(reply);
}

// A list is sold whole or not at all: each item of it is owned, may be sold and is named once, or nothing is sold.
template <class Ids>
void CheckList(const Player& player, eREWARD_TYPE type, const Ids& idns) {
    std::set<int> named;
    for (const int idn : idns) {
        if (!named.insert(idn).second || player.Count(type, idn) < 1) Refuse("Not so many are owned.");
        PriceOf(player, type, idn);
    }
}

// Sells every item of the list whole and names each as removed.
template <class Reply, class Ids, class Removed>
void SellWhole(Peer& peer, eREWARD_TYPE type, const Ids& idns, Removed Reply::*removed) {
    Player player(peer);
    CheckList(player, type, idns);
    Reply reply;
    reply.update_gold = player.Point(ePOINT_TYPE::Gold);
    for (const int idn : idns) {
        reply.update_gold = Sell(player, type, idn, std::nullopt);
        (reply.*removed).Add(idn);
    }
    peer.Send(reply);
}

void SellUseItem(Peer& peer, const C2G_UseItemSell& request) {
    SellCounted(peer, eREWARD_TYPE::UseItem, request.useitem_idn, request.count, &G2C_UseItemSellAck::useitem_idn,
                &G2C_UseItemSellAck::useitem_count);
}

void SellUseItems(Peer& peer, const C2G_UseItemSellPackage& request) {
    SellWhole(peer, eREWARD_TYPE::UseItem, request.useitem_idn_list,
              &G2C_UseItemSellPackageAck::removed_useitem_idn_list);
}

void SellGameItem(Peer& peer, const C2G_GameItemSell& request) {
    SellCounted(peer, eREWARD_TYPE::GameItem, request.item_idn, request.count, &G2C_GameItemSellAck::item_idn,
                &G2C_GameItemSellAck::item_count);
}

void SellGameItems(Peer& peer, const C2G_GameItemSellPackage& request) {
    SellWhole(peer, eREWARD_TYPE::GameItem, request.item_idn_list, &G2C_GameItemSellPackageAck::removed_item_idn_list);
}

void SellPieces(Peer& peer, const C2G_CardPieceSell& request) {
    Player player(peer);
    G2C_CardPieceSellAck reply;
    reply.update_gold = Sell(player, eREWARD_TYPE::CardPieceIDN, request.cardpiece_idn, request.count);
    reply.cardpiece_data = MakeShared<CS_CardPieceShortData>();
    reply.cardpiece_data->card_idn = request.cardpiece_idn;
    reply.cardpiece_data->piece_count = player.Count(eREWARD_TYPE::CardPieceIDN, request.cardpiece_idn);
    peer.Send(reply);
}

void SellManyPieces(Peer& peer, const C2G_CardPieceSellPackage& request) {
    Player player(peer);
    CheckList(player, eREWARD_TYPE::CardPieceIDN, request.cardpiece_idn_list);
    G2C_CardPieceSellPackageAck reply;
    reply.update_gold = player.Point(ePOINT_TYPE::Gold);
    for (const int idn : request.cardpiece_idn_list) {
        reply.update_gold = Sell(player, eREWARD_TYPE::CardPieceIDN, idn, std::nullopt);
        reply.removed_cardpiece_idn_list.Add(idn);
    }
    peer.Send(reply);
}

const Area kArea([](Routes& routes) {
    routes.On(SellPieces);
    routes.On(SellManyPieces);
    routes.On(SellUseItem);
    routes.On(SellUseItems);
    routes.On(SellGameItem);
    routes.On(SellGameItems);
});

}  // namespace

}  // namespace zqd::standin
