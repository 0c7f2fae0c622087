/*
 * Keeps two parallel lists of the player's item shops: full records with products, and short
 * records with times, alarms and the "new" mark. Login fills only the short list; a later
 * UpdateShopList merges the full records and then derives the short list from them, carrying the
 * marks over. Product lookups and purchases work on the full list, while badges and alarm texts
 * read the short one. The tab flags and the lobby button's decorations are stored beside them and
 * replaced independently.
 */
#include "player/player_shop_data.h"

#include "engine/math/engine_random.h"
#include "net/packets/account_login.h"
#include "net/packets/shop.h"
#include "player/player_flows.h"
#include "system/halv_time.h"

namespace zqd {
namespace {

// Serves both the full and the short records, since they share the two key fields. The type and
// the row must both match; callers treat null as "not there".
template <class T>
Shared<T> FindShop(const Records<T>& shops, eITEM_SHOP_TYPE shop_type, int tbl_shop_idn) {
    return FirstWhere(shops,
                      [&](const T& shop) { return shop.shop_type == shop_type && shop.tbl_shop_idn == tbl_shop_idn; });
}

bool IsOpen(const CS_ItemShopShortData& shop) {
    const DateTime now = HalvTime::REAL_TIME();
    // Both limits must still lie ahead, so a shop whose close_time equals now already counts as
    // closed.
    return shop.close_time > now && shop.end_time > now;
}

bool IsNew(const CS_ItemShopShortData& shop) {
    return shop.is_new_open && IsOpen(shop);
}

}  // namespace

void PlayerShopData::SetupFromLoginPost(const G2C_AccountLoginPostNotify& packet) {
    // Clearing first drops products, tab flags and tab order of an earlier session, which the
    // packet's two lists would not overwrite.
    Clear();
    mShopShortDatas = packet.shop_open_list;
    mShopMainDataList = packet.itemshop_main_data_list;
}

void PlayerShopData::Clear() {
    mShopShortDatas.Clear();
    mCachedShopList.Clear();
    mIncludeOrderList.Clear();
    mIncludeFlags = eItemShopIncludeFlag::None;
    mShopMainDataList = nullptr;
}

SharedRecords<_P_ItemShopTypeData> PlayerShopData::GetCachedShopList() const {
    SharedRecords<_P_ItemShopTypeData> keys;
    for (const auto& shop : mCachedShopList) {
        // The list is created only when the first shop is added, so the result stays null when no
        // shop is cached.
        const auto key = Ensured(keys).Add(MakeShared<_P_ItemShopTypeData>());
        key->shop_type = shop->shop_type;
        key->tbl_shop_idn = shop->tbl_shop_idn;
    }
    return keys;
}

void PlayerShopData::UpdateShopList(DateTime /*refresh_time*/, const SharedRecords<CS_ItemShop>& update_shop_list,
                                    const SharedRecords<_P_ItemShopTypeData>& closed_list,
                                    eItemShopIncludeFlag include_flags,
                                    const SharedRecords<_P_ItemShopIncludeOrderData>& include_order_list) {
    // Flags and tab order are replaced as a whole, and a null order list empties the order. The
    // shops, by contrast, are merged: those named in neither list stay cached.
    mIncludeFlags = include_flags;
    mIncludeOrderList = OrEmpty(include_order_list);
    for (const auto& shop : OrEmpty(update_shop_list)) {
        // Removing the old record before adding the new one keeps one record per shop, even if the
        // update names a shop twice; the last one wins.
        CloseShop(shop->shop_type, shop->tbl_shop_idn);
        mCachedShopList.Add(shop);
    }
    // Closing comes after adding, so a shop named in both lists ends up closed.
    for (const auto& key : OrEmpty(closed_list)) CloseShop(key->shop_type, key->tbl_shop_idn);
    SortRecords(mCachedShopList, [](const CS_ItemShop& shop) { return shop.order_num; });
    // Must come last, as the short list takes its members and their order from the finished,
    // sorted cache.
    RebuildShortData();
}

void PlayerShopData::RebuildShortData() {
    // The old list is set aside because it is the only source of the "new" marks. Short entries
    // without a cached shop are dropped here.
    const auto previous = std::exchange(mShopShortDatas, {});
    for (const auto& shop : mCachedShopList) {
        const auto known = FindShop(previous, shop->shop_type, shop->tbl_shop_idn);
        const auto entry = mShopShortDatas.Add(MakeShared<CS_ItemShopShortData>());
        entry->shop_type = shop->shop_type;
        entry->tbl_shop_idn = shop->tbl_shop_idn;
        entry->open_time = shop->open_time;
        entry->close_time = shop->close_time;
        entry->end_time = shop->end_time;
        entry->alarm_data_list = shop->alarm_data_list;
        // A shop that had no short entry before starts unmarked; the mark is only carried over,
        // never raised here.
        entry->is_new_open = known && known->is_new_open;
    }
}

// Touches only the full list. The short entry remains until RebuildShortData runs, which
// UpdateShopList does itself.
void PlayerShopData::CloseShop(eITEM_SHOP_TYPE shop_type, int tbl_shop_idn) {
    mCachedShopList.Remove(FindShop(mCachedShopList, shop_type, tbl_shop_idn));
}

void PlayerShopData::ShopRefresh(eITEM_SHOP_TYPE shop_type, int tbl_shop_idn, int refresh_count,
                                 const SharedRecords<CS_ItemShopProduct>& product_list) {
    const auto shop = FindShop(mCachedShopList, shop_type, tbl_shop_idn);
    // Shops without refresh data are left alone entirely, products included.
    if (!shop || !shop->refresh_data) return;
    shop->refresh_data->refresh_count = refresh_count;
    // A null list means the products are unchanged; an empty one clears them.
    if (product_list) shop->product_list = *product_list;
}

Shared<CS_ItemShopProduct> PlayerShopData::GetProduct(eITEM_SHOP_TYPE shop_type, int tbl_shop_idn,
                                                      int product_idx) const {
    const auto shop = FindShop(mCachedShopList, shop_type, tbl_shop_idn);
    return shop ? FirstWith(shop->product_list, &CS_ItemShopProduct::product_idx, product_idx) : nullptr;
}

void PlayerShopData::SetSoldout(eItemShopPurchaseResult result, eITEM_SHOP_TYPE shop_type, int tbl_shop_idn,
                                int product_idx, const Shared<CS_ItemShopBuyData>& update_buy_data) {
    const auto product = GetProduct(shop_type, tbl_shop_idn, product_idx);
    if (!product) return;
    // The product is the cached record itself, so these writes show up in later GetProduct calls.
    if (update_buy_data) product->buy_data = update_buy_data;
    // With buy_max 3, a buy_count of 2 keeps the product on sale and 3 sells it out. Without buy
    // data there is nothing more to buy, so one purchase sells it out.
    const bool has_more = update_buy_data && update_buy_data->buy_count < update_buy_data->buy_max;
    if (!has_more || result == eItemShopPurchaseResult::ProductAlreadySoldout) product->is_sold_out = true;
}

void PlayerShopData::ClearNewOpen(eITEM_SHOP_TYPE shop_type, int tbl_shop_idn) {
    const auto entry = FindShop(mShopShortDatas, shop_type, tbl_shop_idn);
    if (!entry) return;
    entry->is_new_open = false;
    // Runs after the mark is cleared, so the badges are refreshed from the new state.
    PlayerFlows::Current().RefreshBadges();
}

bool PlayerShopData::IsExistNewShop() const {
    // Uses the same test as IsNewShop: a mark left on a shop past its time does not count.
    return AnyWhere(mShopShortDatas, IsNew);
}

bool PlayerShopData::IsNewShop(eITEM_SHOP_TYPE shop_type, int tbl_shop_idn) const {
    const auto entry = FindShop(mShopShortDatas, shop_type, tbl_shop_idn);
    return entry && IsNew(*entry);
}

std::optional<std::string> PlayerShopData::GetShopAlarmTextRandom() const {
    List<std::string> texts;
    for (const auto& shop : AllWhere(mShopShortDatas, IsOpen)) {
        for (const auto& alarm : OrEmpty(shop->alarm_data_list)) {
            if (alarm->IsValid(HalvTime::REAL_TIME())) texts.Add(alarm->alarm_text);
        }
    }
    // Must precede the draw, since an empty list has no valid index. The draw in turn relies on
    // Range leaving out its upper bound.
    if (texts.IsEmpty()) return std::nullopt;
    return texts[EngineRandom::Range(0, texts.Count())];
}

int PlayerShopData::FindIncludeOrderNum(eItemShopIncludeFlag flag) const {
    // Compares the whole flag value, not single bits, so a combination matches only an entry
    // holding that same combination. Zero stands for "no entry".
    const auto entry = FirstWith(mIncludeOrderList, &_P_ItemShopIncludeOrderData::flag, flag);
    return entry ? entry->order_num : 0;
}

void PlayerShopData::UpdateShopMainData(const SharedRecords<CS_ItemShopMainData>& list, bool is_reset) {
    // A null list clears the decorations only with is_reset; otherwise it means "no change". A
    // list that is present replaces the old one either way.
    if (list || is_reset) mShopMainDataList = list;
}

Shared<CS_ItemShopMainData> PlayerShopData::FindShopMainData() const {
    const DateTime now = HalvTime::REAL_TIME();
    auto active = AllWhere(OrEmpty(mShopMainDataList), [&](const CS_ItemShopMainData& entry) {
        // The end is exclusive, so of two entries that meet at one moment only the later is active
        // then.
        return entry.begin_time <= now && now < entry.end_time;
    });
    // Equal begin times are decided by the earlier end. At time 12, entries running 5 to 30 and 10
    // to 20 are both active, and the first is chosen.
    SortRecords(active, [](const CS_ItemShopMainData& entry) { return std::tuple(entry.begin_time, entry.end_time); });
    return active.AtOr(0);
}

}  // namespace zqd
