/*
 * Holds the gacha shop's lists between server packets and works out from them whether a draw is
 * free. Login empties the shop lists, and the packet after it replaces the free-draw counters.
 * Questions about free draws join two lists by gacha_type: the goods give the daily limit and the
 * cool-down, the counters give what was used and when. No step resets a counter at midnight; the
 * date of its last draw tells whether its count still applies.
 */
#include "player/player_gacha_shop_data.h"

#include "base/checked.h"
#include "net/packets/account_login.h"
#include "net/packets/shop.h"
#include "system/halv_time.h"

namespace zqd {
namespace {

// The allowance renews when the date changes.
bool IsFromAnEarlierDay(const CS_FreeGachaData& counter) {
    return HalvTime::CalcDaysFromNow(counter.last_free_gacha_time) >= 1;
}

}  // namespace

// The free-draw counters are left alone here, because SetupFromLoginPost replaces their whole
// list.
void PlayerGachaShopData::SetupFromLogin(const G2C_AccountLoginAck&) {
    HasFreeGachaEnable = false;
    mGachaShopBannerList.Clear();
    mGachaShopGoodsList.Clear();
    mGachaProductDetail.clear();
}

void PlayerGachaShopData::SetupFromLoginPost(const G2C_AccountLoginPostNotify& packet) {
    mFreeGachaShopList = OrEmpty(packet.free_gacha_data_list);
}

void PlayerGachaShopData::UpdateGachaInfo(bool is_maintenance, const Shared<CS_GachaShopConfig>& gacha_config) {
    HasFreeGachaEnable = false;
    if (!gacha_config || is_maintenance) mGachaShopGoodsList.Clear();
    // Without is_reset the banners and goods are not replaced, and a list that a reset leaves out
    // is not touched either.
    if (!gacha_config || !gacha_config->is_reset) return;
    if (gacha_config->banner_list) mGachaShopBannerList = *gacha_config->banner_list;
    if (gacha_config->goods_list) mGachaShopGoodsList = *gacha_config->goods_list;
}

const Records<CS_GachaShopBanner>& PlayerGachaShopData::BannersOrBlank() {
    if (mGachaShopBannerList.IsEmpty()) mGachaShopBannerList.Add(MakeShared<CS_GachaShopBanner>());
    return mGachaShopBannerList;
}

Shared<CS_GachaShopGoods> PlayerGachaShopData::GetGachaItem(int gacha_type) const {
    return FirstWith(mGachaShopGoodsList, &CS_GachaShopGoods::gacha_type, gacha_type);
}

void PlayerGachaShopData::UpdateFreeGacha(int gacha_type, int daily_count, DateTime last_time) {
    auto counter = GetFreeGachaData(gacha_type);
    // The new record is in the list before it is filled, so the assignments below serve a new and
    // a held counter alike.
    if (!counter) counter = mFreeGachaShopList.Add(MakeShared<CS_FreeGachaData>());
    counter->gacha_type = gacha_type;
    counter->daily_free_count = daily_count;
    counter->last_free_gacha_time = last_time;
}

Shared<CS_FreeGachaData> PlayerGachaShopData::GetFreeGachaData(int gacha_type) const {
    return FirstWith(mFreeGachaShopList, &CS_FreeGachaData::gacha_type, gacha_type);
}

int PlayerGachaShopData::GetRemainDailyFreeGachaCount(int gacha_type) const {
    const auto item = GetGachaItem(gacha_type);
    if (!item || !item->IsFreeEnable()) return 0;
    if (item->daily_free_max_count == 0) return 1;
    const auto counter = GetFreeGachaData(gacha_type);
    // With a limit of 3 and 2 draws counted, 1 remains today, but the full 3 once the last draw
    // lies on an earlier day.
    if (!counter || IsFromAnEarlierDay(*counter)) return item->daily_free_max_count;
    return SaturatingSub(item->daily_free_max_count, counter->daily_free_count);
}

DateTime PlayerGachaShopData::GetNextFreeGachaTime(const Shared<CS_GachaShopGoods>& item) const {
    if (!item || !item->IsFreeEnable() || item->free_cooltime == 0) return DateTime::MinValue();
    const auto counter = GetFreeGachaData(item->gacha_type);
    return counter ? counter->last_free_gacha_time.AddSeconds(item->free_cooltime) : DateTime::MinValue();
}

bool PlayerGachaShopData::IsFreeGachaNow(const Shared<CS_GachaShopGoods>& item) const {
    if (!item || !item->IsFreeEnable()) return false;
    const auto counter = GetFreeGachaData(item->gacha_type);
    if (!counter) return true;
    // The cool-down is tested before the daily limit, so it also holds across midnight: a draw at
    // 23:50 with 3600 seconds blocks the next until after 00:50, although the count has renewed by
    // then.
    if (counter->last_free_gacha_time.AddSeconds(item->free_cooltime) >= HalvTime::REAL_TIME()) return false;
    return item->daily_free_max_count == 0 || counter->daily_free_count < item->daily_free_max_count ||
           IsFromAnEarlierDay(*counter);
}

bool PlayerGachaShopData::IsExistEnableFreeGacha() const {
    return HasFreeGachaEnable || AnyWhere(mGachaShopGoodsList, [this](const CS_GachaShopGoods& item) {
               return IsFreeGachaNow(item.gacha_type);
           });
}

void PlayerGachaShopData::UpdateGachaProductDetail(int gacha_type, bool is_reset,
                                                   const Shared<CS_GachaProductDetailData>& detail_data) {
    // A reset without details stores null over the old entry; without a reset, null leaves the
    // entry as it was.
    if (detail_data || is_reset) mGachaProductDetail[gacha_type] = detail_data;
}

Shared<CS_GachaProductDetailData> PlayerGachaShopData::GetGachaProductDetail(int gacha_type) const {
    return ValueAt(mGachaProductDetail, gacha_type);
}

}  // namespace zqd
