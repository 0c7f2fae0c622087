// The mileage shops: points that draws have gathered buy the products of their mileage's shop, those of the gacha
// shop's mileages and the card pieces' own one.

#include "base/shared_list.h"
#include "net/packets/reward.h"
#include "net/packets/shop.h"
#include "standin/areas/card_pieces.h"
#include "standin/areas/gacha_shop.h"
#include "standin/player.h"
#include "standin/server.h"

namespace zqd::standin {

namespace {

// Card piece mileages get the request first, and a true answer from their handler ends it here,
// reply included. Otherwise the shop is found by mileage and the product by its index within that
// shop, so the price comes from the offer and not from the request.
void BuyMileageProduct(Peer& peer, const C2G_MileageProductPurchase& request) {
    if (BuyCardPieceMileageProduct(peer, request)) return;
    const G2C_GachaShopInfoGetAck offer = GachaShopOffer(peer);
    const auto shop = OrEmpty(offer.mileage_shop_list).Find([&](const auto& each) {
        return each->mileage_idn == request.mileage_idn;
    });
    // The lines after each Refuse dereference what was looked up, so they rely on Refuse not
    // returning.
    if (!shop) Refuse("No such mileage.");
    const auto product = shop->product_list.Find([&](const auto& each) { return each->idx == request.product_idx; });
    if (!product) Refuse("No such product.");

    Player player(peer);
    CS_RewardApplyData applied;
    // Payment precedes the grant, so a player short of points receives nothing. Both write to the
    // same applied data, which the reply then carries whole.
    if (!player.Pay({eREWARD_TYPE::MileagePoint, shop->mileage_idn, product->price}, applied))
        Refuse("Not enough mileage for that product.");
    G2C_MileageProductPurchaseAck reply;
    reply.mileage_idn = shop->mileage_idn;
    AddToList(reply.real_reward_list,
              player.Grant(CS_RewardData{product->reward_type, product->reward_value, product->reward_count}, applied));
    // Counted after paying and granting, so the client gets the final balance.
    reply.update_value = player.Count(eREWARD_TYPE::MileagePoint, shop->mileage_idn);
    reply.reward_apply_data = MakeShared<CS_RewardApplyData>(applied);
    peer.Send(reply);
}

const Area kArea([](Routes& routes) { routes.On(BuyMileageProduct); });

}  // namespace

}  // namespace zqd::standin
