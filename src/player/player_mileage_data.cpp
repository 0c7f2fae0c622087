/*
 * Keeps a point counter for each mileage number and compares it with the limit in the shop data.
 * The post-login packet replaces all counters, and later updates set single ones. The limits
 * arrive separately and count only while mUseMileageSystem is on.
 */
#include "player/player_mileage_data.h"

#include "net/packets/account_login.h"
#include "net/packets/reward.h"
#include "net/packets/shop.h"

namespace zqd {

void PlayerMileageData::SetupFromLoginPost(const G2C_AccountLoginPostNotify& login_post_packet) {
    mMileagePointList = login_post_packet.mileage_point_list;
}

int PlayerMileageData::GetMileagePoint(int mileage_idn) const {
    const auto counter = GetMileagePointData(mileage_idn);
    return counter ? counter->value : 0;
}

Shared<CS_MileagePointData> PlayerMileageData::GetMileagePointData(int mileage_idn) const {
    return FirstWith(mMileagePointList, &CS_MileagePointData::idn, mileage_idn);
}

// The value replaces the old one and is not added to it: 30 followed by 50 leaves 50. A number not
// held yet gets a new counter, which needs its idn set to be found next time.
void PlayerMileageData::UpdateMileagePointData(int mileage_idn, int mileage_value) {
    auto counter = GetMileagePointData(mileage_idn);
    if (!counter) counter = mMileagePointList.Add(MakeShared<CS_MileagePointData>());
    counter->idn = mileage_idn;
    counter->value = mileage_value;
}

void PlayerMileageData::UpdateMileagePointData(const CS_MileagePointData& p_data) {
    UpdateMileagePointData(p_data.idn, p_data.value);
}

void PlayerMileageData::UpdateMiilagePointShopData(bool is_reset,
                                                   const SharedRecords<CS_MileagePointShopData>& update_data) {
    if (is_reset) mMiilagePointShopDataList = OrEmpty(update_data);
}

Shared<CS_MileagePointShopData> PlayerMileageData::GetMiilagePointShopData(int mileage_idn) const {
    return FirstWith(mMiilagePointShopDataList, &CS_MileagePointShopData::mileage_idn, mileage_idn);
}

int PlayerMileageData::GetMileagePointShopMaxPoint(int mileage_idn) const {
    const auto shop = GetMiilagePointShopData(mileage_idn);
    // A number without a shop record gives 0 as well.
    return mUseMileageSystem && shop ? shop->max_value : 0;
}

bool PlayerMileageData::IsMileageMax(int mileage_idn) const {
    // Reaching the limit is enough: 100 points of 100 count as full.
    return GetMileagePoint(mileage_idn) >= GetMileagePointShopMaxPoint(mileage_idn);
}

}  // namespace zqd
