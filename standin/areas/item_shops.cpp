// The item shops: their sellers and stock, purchases that are paid for before they are given, limits on how often a
// product sells, and new stock for the price of a refresh. Every account starts with the shops of "item_shops.json";
// what it bought and refreshed is its own. The guild shop is open to the members of a guild alone.

#include <algorithm>

#include "base/shared_list.h"
#include "battle/game_calculator.h"
#include "net/packets/currency_enums.h"
#include "net/packets/reward.h"
#include "net/packets/shop.h"
#include "standin/accounts.h"
#include "standin/areas/gacha_shop.h"
#include "standin/areas/guilds.h"
#include "standin/player.h"
#include "standin/server.h"

namespace zqd::standin {

namespace {

// A refresh numbers its products anew, so that a purchase from the old stock finds nothing.
constexpr int kIdxPerRefresh = 1000;

G2C_ItemShopOpenAck& Shops(Peer& peer) {
    auto& shops = peer.GetAccount().Section<G2C_ItemShopOpenAck>("item_shops");
    // A null list marks an account whose shops were never filled in. An empty list does not, so
    // shops that have closed are not brought back from the sample.
    if (!shops.shop_list) {
        const auto sample = peer.GetServer().Data().Load<G2C_ItemShopOpenAck>("item_shops");
        shops = *sample;
        // Callers use shop_list without a null check, and a list left null would be filled from
        // the sample again at each call.
        if (!shops.shop_list) shops.shop_list = ShareList<Shared<CS_ItemShop>>();
    }
    return shops;
}

// The stock a shop began with, from which each refresh draws.
Shared<CS_ItemShop> SampleShop(Peer& peer, eITEM_SHOP_TYPE type, int idn) {
    const auto sample = peer.GetServer().Data().Load<G2C_ItemShopOpenAck>("item_shops");
    // Null when the sample has no such shop; Refresh then works from the current products.
    return OrEmpty(sample->shop_list).Find([&](const auto& shop) {
        return shop->shop_type == type && shop->tbl_shop_idn == idn;
    });
}

Shared<CS_ItemShopBuyData> BuyData(int buy_max) {
    auto data = MakeShared<CS_ItemShopBuyData>();
    // Only the limit is carried over, not the purchases already made.
    data->buy_max = buy_max;
    return data;
}

bool IsOpen(const CS_ItemShop& shop, DateTime now) {
    // The opening moment counts and the closing one does not; whichever of close_time and end_time
    // comes first shuts the shop.
    return now >= shop.open_time && now < shop.close_time && now < shop.end_time;
}

// The guild shop sells to the members of a guild only; to a player without one it is closed.
bool IsOffered(Peer& peer, const CS_ItemShop& shop, DateTime now) {
    return IsOpen(shop, now) && (shop.shop_type != eITEM_SHOP_TYPE::GuildShop || MemberGuild(peer));
}

Shared<CS_ItemShop> FindShop(Peer& peer, eITEM_SHOP_TYPE type, int idn) {
    // Type and number must both match. The shop found is the account's own object, so callers
    // change its stock through it. Opening hours are not checked here, which is why Purchase and
    // Refresh ask IsOffered themselves.
    return Shops(peer).shop_list->Find(
        [&](const auto& shop) { return shop->shop_type == type && shop->tbl_shop_idn == idn; });
}

// Closed shops leave the account; the client hears of those it holds.
void OpenShops(Peer& peer, const C2G_ItemShopOpen& request) {
    G2C_ItemShopOpenAck& shops = Shops(peer);
    const DateTime now = peer.GetServer().Now();
    G2C_ItemShopOpenAck reply;
    reply.last_check_time = now;
    reply.shop_list = ShareList<Shared<CS_ItemShop>>();
    reply.closed_list = ShareList<Shared<_P_ItemShopTypeData>>();
    reply.itemshop_include_flag = shops.itemshop_include_flag;
    if (HasAnyFlag(shops.itemshop_include_flag, eItemShopIncludeFlag::Gacha)) {
        const G2C_GachaShopInfoGetAck gacha = GachaShopOffer(peer);
        reply.itemshop_include_gacha_data = MakeShared<_P_ItemShopGachaData>();
        reply.itemshop_include_gacha_data->gacha_shop = gacha.gacha_shop;
        reply.itemshop_include_gacha_data->mileage_not_used = gacha.mileage_not_used;
        reply.itemshop_include_gacha_data->is_mileageshop_reset = gacha.is_mileageshop_reset;
        reply.itemshop_include_gacha_data->mileage_shop_list = gacha.mileage_shop_list;
    }
    reply.itemshop_include_order_list = shops.itemshop_include_order_list;

    // Only shops past their end are dropped. One that has yet to open, or a guild shop whose
    // player has no guild, stays in the account and is merely not offered.
    shops.shop_list->RemoveAll(
        [&](const Shared<CS_ItemShop>& shop) { return now >= shop->close_time || now >= shop->end_time; });
    const auto is_held = [&](eITEM_SHOP_TYPE type, int idn) {
        return shops.shop_list->Exists([&](const auto& shop) {
            return shop->shop_type == type && shop->tbl_shop_idn == idn && IsOffered(peer, *shop, now);
        });
    };
    // The reply carries differences only. If the client holds shops A and B while B and C are
    // offered, A is named as closed, C is sent whole and B is not mentioned.
    for (const auto& cached : OrEmpty(request.cached_shop_list)) {
        if (!is_held(cached->shop_type, cached->tbl_shop_idn)) reply.closed_list->Add(cached);
    }
    const auto is_cached = [&](const CS_ItemShop& shop) {
        return OrEmpty(request.cached_shop_list).Exists([&](const auto& cached) {
            return cached->shop_type == shop.shop_type && cached->tbl_shop_idn == shop.tbl_shop_idn;
        });
    };
    for (const auto& shop : *shops.shop_list) {
        if (IsOffered(peer, *shop, now) && !is_cached(*shop)) reply.shop_list->Add(shop);
    }
    peer.Send(reply);
}

void Purchase(Peer& peer, const C2G_ItemShopPurchase& request) {
    G2C_ItemShopPurchaseAck reply;
    reply.shop_type = request.shop_type;
    reply.tbl_shop_idn = request.tbl_shop_idn;
    reply.product_idx = request.product_idx;
    const auto shop = FindShop(peer, request.shop_type, request.tbl_shop_idn);
    // Null without a shop, so the checks below must test the shop before the product.
    const auto product =
        shop ? shop->product_list.Find([&](const auto& each) { return each->product_idx == request.product_idx; })
             : nullptr;
    // The order matters: each check may use what the earlier ones found, and the first failure is
    // the answer. A product with buy_data sells until its count reaches the limit, so with a
    // buy_max of 3 the fourth purchase is turned down; one without it sells once.
    if (!shop) {
        reply.result = eItemShopPurchaseResult::InvalidShop;
    } else if (!IsOffered(peer, *shop, peer.GetServer().Now())) {
        reply.result = eItemShopPurchaseResult::ShopClosed;
    } else if (!product) {
        reply.result = eItemShopPurchaseResult::InvalidProduct;
    } else if (product->is_sold_out ||
               (product->buy_data && product->buy_data->buy_count >= product->buy_data->buy_max)) {
        reply.result = eItemShopPurchaseResult::ProductAlreadySoldout;
    }
    if (reply.result != eItemShopPurchaseResult::Success) return peer.Send(reply);

    Player player(peer);
    reply.reward_data = MakeShared<CS_RewardApplyData>();
    // A price of 0 skips the payment. When the payment fails, the refusal comes before anything is
    // granted or counted.
    if (product->price > 0 &&
        !player.Pay(CS_RewardData(GameCalculator::Point2Reward(product->price_point_type), 0, product->price),
                    *reply.reward_data, ePointMixDisableContents::ShopPurchase)) {
        Refuse("The price of that product is not held.");
    }
    player.Grant(CS_RewardData(product->product_type, product->product_value, product->count), *reply.reward_data);
    // Counted products are never flagged as sold out here; their count alone decides.
    if (product->buy_data) {
        product->buy_data->buy_count += 1;
        reply.update_buy_data = MakeShared<CS_ItemShopBuyData>(*product->buy_data);
    } else {
        product->is_sold_out = true;
    }
    peer.Send(reply);
}

// New stock: the shop's first products in a turned order, unsold and numbered anew.
void Refresh(Peer& peer, const C2G_ItemShopRefresh& request) {
    G2C_ItemShopRefreshAck reply;
    reply.shop_type = request.shop_type;
    reply.tbl_shop_idn = request.tbl_shop_idn;
    const auto shop = FindShop(peer, request.shop_type, request.tbl_shop_idn);
    // A missing or closed shop gets an ordinary reply with is_closed set, whereas the conditions
    // further down are refused.
    if (!shop || !IsOffered(peer, *shop, peer.GetServer().Now())) {
        reply.is_closed = true;
        return peer.Send(reply);
    }
    // A reference to the shop's own refresh data, so the raised count below is kept for the next
    // refresh.
    const auto& refresh = shop->refresh_data;
    if (!refresh || !refresh->refresh_item) Refuse("That shop is not refreshed.");
    if (refresh->refresh_count >= refresh->refresh_max) Refuse("No refresh of that shop is left.");
    Player player(peer);
    reply.apply_reward_data = MakeShared<CS_RewardApplyData>();
    if (!player.Pay(*refresh->refresh_item, *reply.apply_reward_data, ePointMixDisableContents::ShopPurchase))
        Refuse("The price of a refresh is not held.");
    // Raised after the payment but before the stock is built, since the new product numbers and
    // the turn of the order both use it.
    refresh->refresh_count += 1;

    const auto sample = SampleShop(peer, request.shop_type, request.tbl_shop_idn);
    List<Shared<CS_ItemShopProduct>> stock;
    for (const auto& product : sample ? sample->product_list : shop->product_list) {
        // Each product is copied so that the source keeps its state. The copy still shares the
        // source's buy_data, which is why that is replaced below.
        const auto fresh = MakeShared<CS_ItemShopProduct>(*product);
        // The remainder strips the number of an earlier refresh, so the sample and current stock
        // both work as a source: at the second refresh, 7 and 1007 both become 2007. Products stay
        // distinct only while their numbers differ within the lowest thousand.
        fresh->product_idx = product->product_idx % kIdxPerRefresh + refresh->refresh_count * kIdxPerRefresh;
        fresh->is_sold_out = false;
        if (product->buy_data) fresh->buy_data = BuyData(product->buy_data->buy_max);
        stock.Add(fresh);
    }
    // An empty stock would make the remainder below divide by zero.
    if (!stock.IsEmpty()) {
        // With five products A to E, the second refresh starts at C and gives C, D, E, A, B; the
        // fifth does not turn them at all.
        std::rotate(stock.begin(), stock.begin() + refresh->refresh_count % stock.Count(), stock.end());
    }
    shop->product_list = stock;
    reply.refresh_count = refresh->refresh_count;
    reply.product_list = ShareList(stock);
    peer.Send(reply);
}

const Area kArea([](Routes& routes) {
    routes.On(OpenShops);
    routes.On(Purchase);
    routes.On(Refresh);
});

}  // namespace

}  // namespace zqd::standin
