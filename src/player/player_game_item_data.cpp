/*
 * Keeps the held items and the uses that still run, both as the server last reported them. Login
 * first prepares the item table, and the packet after it fills the two lists.
 * CheckAndRemoveExpiredItems compares both lists with that table and the clock; non-const queries
 * call it first, while const ones read the lists as they stand. Updates carry totals, so applying
 * the same one twice changes nothing further.
 */
#include "player/player_game_item_data.h"

#include "net/packets/account_login.h"
#include "net/packets/config.h"
#include "net/packets/event_dungeon.h"
#include "net/packets/item.h"
#include "player/player_flows.h"
#include "system/global_data.h"
#include "system/halv_time.h"

namespace zqd {

void PlayerGameItemData::SetupFromLogin(const G2C_AccountLoginAck& login_packet) {
    GameItemInfoManager& table = GameItemInfoManager::Instance();
    // The table outlives a login, so it goes back to its original rows first; otherwise changes
    // from an earlier login would remain where the new list does not mention them.
    table.ResetUpdateInfoToOriginal();
    const Shared<CS_GameConfig> config = OrBlank(login_packet.game_config);
    for (const auto& update : OrEmpty(config->gameitem_updatelist)) table.UpdateItemInfo(update);
}

void PlayerGameItemData::SetupFromLoginPost(const G2C_AccountLoginPostNotify& login_post_packet) {
    mItemList = OrEmpty(login_post_packet.game_item_list);
    mUsedItemList = OrEmpty(login_post_packet.game_item_used_list);
}

bool PlayerGameItemData::CheckAndRemoveExpiredItems() {
    const GameItemInfoManager& table = GameItemInfoManager::Instance();
    const DateTime now = HalvTime::REAL_TIME();
    const int items = mItemList.RemoveAll([&](const Shared<CS_GameItemData>& item) {
        const Shared<GameItemInfo> row = table.GetInfoByIntKey(item->item_idn);
        // The row is tested first because DeleteTime is read from it. An item still counts at the
        // exact moment of its DeleteTime.
        return !row || item->item_count < 1 || row->DeleteTime < now;
    });
    // Both removals run before the results are added, so a removal among the items cannot skip the
    // uses.
    const int uses = mUsedItemList.RemoveAll([&](const Shared<CS_GameItemUsedData>& use) {
        const Shared<GameItemInfo> row = table.GetInfoByIntKey(use->item_idn);
        // Only an item with an OptionDuration of at least 1 has uses that end by time; for others
        // expire_time is ignored. A use is gone at the very moment it expires.
        return !row || (row->OptionDuration >= 1 && use->expire_time <= now);
    });
    return items + uses > 0;
}

const Records<CS_GameItemData>& PlayerGameItemData::GetGameItemList() {
    CheckAndRemoveExpiredItems();
    return mItemList;
}

Shared<CS_GameItemData> PlayerGameItemData::GetItem(int item_idn) const {
    return FirstWith(mItemList, &CS_GameItemData::item_idn, item_idn);
}

int PlayerGameItemData::GetItemCount(int item_idn) const {
    const Shared<CS_GameItemData> item = GetItem(item_idn);
    return item ? item->item_count : 0;
}

Records<GameItemPairData> PlayerGameItemData::GetGameItemPairList(eGameItem_FunctionType function_type) {
    Records<GameItemPairData> pairs;
    for (const Shared<CS_GameItemData>& item : GetGameItemList()) {
        const Shared<GameItemInfo> row = GameItemInfoManager::Instance().GetInfoByIntKey(item->item_idn);
        // The row needs no null check, because GetGameItemList has just dropped the items without
        // one.
        if (row->OptionFunction == function_type) pairs.Add(MakeShared<GameItemPairData>(GameItemPairData{item, row}));
    }
    return pairs;
}

bool PlayerGameItemData::ItemCheck(const SharedRecords<CS_PaidGameItemData>& item_list) {
    if (IsNullOrEmpty(item_list)) return true;
    // Needed because GetItem is const and would still find an item that has expired.
    CheckAndRemoveExpiredItems();
    return !AnyWhere(item_list, [&](const CS_PaidGameItemData& cost) {
        const Shared<CS_GameItemData> item = GetItem(cost.item_idn);
        return !item || item->item_count < cost.item_count;
    });
}

void PlayerGameItemData::NotEnoughItemAlarmMessage() const {
    PlayerFlows::Current().Toast("COMMON_NotEnoughGameItem");
}

void PlayerGameItemData::UpdateItem(int item_idn, int update_count) {
    // The number replaces the count: with 5 held, an update of 3 means 3, not 8.
    SetCount(mItemList, &CS_GameItemData::item_idn, item_idn, &CS_GameItemData::item_count, update_count);
}

void PlayerGameItemData::UpdateItem(const Shared<CS_GameItemData>& cs_data) {
    if (cs_data) UpdateItem(cs_data->item_idn, cs_data->item_count);
}

void PlayerGameItemData::UpdateItemList(const Records<CS_GameItemData>& update_list) {
    for (const Shared<CS_GameItemData>& item : update_list) UpdateItem(item);
}

void PlayerGameItemData::RemoveItemAll(const List<int>& idn_list) {
    for (const int idn : idn_list) UpdateItem(idn, 0);
}

void PlayerGameItemData::UpdateUsedItem(const Shared<CS_GameItemUsedData>& used_data) {
    // The key is item_idx and not item_idn, so several running uses of one item stand side by
    // side.
    if (used_data) PutLast(mUsedItemList, &CS_GameItemUsedData::item_idx, used_data);
}

Records<CS_GameItemUsedData> PlayerGameItemData::GetUsedItemList(int item_idn) const {
    return AllWhere(mUsedItemList, [&](const CS_GameItemUsedData& use) { return use.item_idn == item_idn; });
}

Records<CS_GameItemUsedData> PlayerGameItemData::GetUsedItembyFunction(eGameItem_FunctionType func_type) {
    CheckAndRemoveExpiredItems();
    return AllWhere(mUsedItemList, [&](const CS_GameItemUsedData& use) {
        return GameItemInfoManager::Instance().HasFunction(use.item_idn, func_type);
    });
}

// The const path drops nothing, so the result can lie in the past. With uses that end at 10:00 and
// 12:00 it gives 12:00.
DateTime PlayerGameItemData::GetMaxDeleteTimeByUsedItem(int item_idn) const {
    DateTime latest;
    for (const Shared<CS_GameItemUsedData>& use : GetUsedItemList(item_idn))
        latest = std::max(latest, use->expire_time);
    return latest;
}

}  // namespace zqd
