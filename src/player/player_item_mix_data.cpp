/*
 * Counts the uses of mix recipes against their limits and tells which recipes events leave open.
 * The uses come with the post-login packet and are then updated singly or as a whole list. Login
 * sets the event list to null, which makes IsNeedUpdateMixEventData ask for it.
 */
#include "player/player_item_mix_data.h"

#include "net/packets/account_login.h"
#include "net/packets/item.h"
#include "player/player_flows.h"
#include "system/global_data.h"
#include "system/halv_time.h"
#include "tables/item_mix_info.h"

namespace zqd {

void PlayerItemMixData::SetupFromLogin(const G2C_AccountLoginAck&) {
    mItemMixEventDataList = nullptr;
    mShowRewardName = true;
}

void PlayerItemMixData::SetupFromLoginPost(const G2C_AccountLoginPostNotify& login_post_packet) {
    UpdateItemMixedData(login_post_packet.item_mixed_data_list);
}

void PlayerItemMixData::UpdateItemMixedData(const SharedRecords<CS_ItemMixData>& mixed_list) {
    mMixedDataList = OrEmpty(mixed_list);
}

void PlayerItemMixData::UpdateItemMixedData(const Shared<CS_ItemMixData>& mixed) {
    if (mixed) PutLast(mMixedDataList, &CS_ItemMixData::mix_idn, mixed);
}

// An unknown recipe or an undefined reset type is refused. A limit below 1 means no limit for a
// recipe that does not reset daily, and mixed_count then stays 0. With a daily limit of 3, 3 uses
// with the last one today give 3 < 3, which is false; if the last was yesterday they count as 0
// and the recipe can be used.
bool PlayerItemMixData::IsEnableMix(int mix_idn, int& mixed_count, DateTime server_time) const {
    mixed_count = 0;
    const auto recipe = ItemMixInfoManager::Instance().GetInfoByIntKey(mix_idn);
    if (!recipe || !IsDefined(recipe->CountResetType)) return false;
    const bool is_daily = recipe->CountResetType == eItemMixCountResetType::Daily;
    if (!is_daily && recipe->CountMax < 1) return true;

    const auto uses = FirstWith(mMixedDataList, &CS_ItemMixData::mix_idn, mix_idn);
    if (uses && (!is_daily || HalvTime::CalcDays(server_time, uses->last_mix_time) <= 0)) mixed_count = uses->mix_count;
    return mixed_count < recipe->CountMax;
}

void PlayerItemMixData::UpdateItemMixEventData(bool is_reset, const SharedRecords<CS_ItemMixEventData>& events) {
    // Creates the list even when no events came, since a null list would go on asking for an
    // update.
    Records<CS_ItemMixEventData>& held = Ensured(mItemMixEventDataList);
    if (is_reset) held.Clear();
    held.AddRange(OrEmpty(events));
    mEventLastUpdateTime = HalvTime::REAL_TIME();
}

DateTime PlayerItemMixData::GetItemMixEventEndTime(int category_idn) const {
    const auto event = FirstWith(mItemMixEventDataList, &CS_ItemMixEventData::mix_category_idn, category_idn);
    // MaxValue stands for no end.
    return event ? event->end_time : DateTime::MaxValue();
}

bool PlayerItemMixData::IsNeedUpdateMixEventData() const {
    const DateTime now = HalvTime::REAL_TIME();
    return !mItemMixEventDataList || HalvTime::CalcDays(now, mEventLastUpdateTime) > 0 ||
           AnyWhere(mItemMixEventDataList, [&](const auto& event) { return event.end_time < now; });
}

bool PlayerItemMixData::IsItemMixOpenTimeAvaliable(int category_idn, int mix_idn, DateTime now) const {
    const auto event = FirstWith(mItemMixEventDataList, &CS_ItemMixEventData::mix_category_idn, category_idn);
    // A category without an event is not limited in time. With one, the event has to be available,
    // and so does the recipe's own window if it has one.
    if (!event) return true;
    const auto window = FirstWith(event->open_time_list, &CS_ItemMixEventOpenTimeData::mix_item_idn, mix_idn);
    return event->IsAvailable(now) && (!window || window->IsAvaliable(now));
}

void PlayerItemMixData::ShowError(eItemMixExecuteResult result) {
    PlayerFlows::Current().Toast(Format("ITEM_MIX_ERROR_{0}", result));
}

}  // namespace zqd
