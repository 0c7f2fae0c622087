/*
 * Keeps the player's item records and the bag that refers to them by id. Login fills both, and
 * later count changes go through UpdateUseItem, which keeps the bag in step with the list. The bag
 * may be absent until UpdateBagPosition makes one, so the readers handle that case.
 */
#include "player/player_use_item_data.h"

#include "net/packets/account_login.h"
#include "net/packets/item.h"
#include "system/global_data.h"
#include "tables/skill_info.h"
#include "tables/use_item_info.h"

namespace zqd {

void PlayerUseItemData::SetupFromLogin(const G2C_AccountLoginAck& login_packet) {
    mUseItemBag = login_packet.useitem_bag_data;
    mUseItemList = OrEmpty(login_packet.useitem_list);
}

void PlayerUseItemData::UpdateUseItem(int useitem_idn, int update_count) {
    // The slot is cleared before the count is set, because GetUseItem must judge the list as it
    // was before the change. An id that is not listed leaves the bag alone.
    if (update_count < 1 && GetUseItem(useitem_idn)) TakeOutOfBag(useitem_idn);
    SetCount(mUseItemList, &CS_UseItemData::useitem_idn, useitem_idn, &CS_UseItemData::useitem_count, update_count);
}

void PlayerUseItemData::UpdateUseItem(const Shared<CS_UseItemData>& cs_data) {
    UpdateUseItem(cs_data->useitem_idn, cs_data->useitem_count);
}

void PlayerUseItemData::RemoveUseItemAll(const List<int>& useitem_list) {
    for (const int idn : useitem_list) UpdateUseItem(idn, 0);
}

Shared<CS_UseItemData> PlayerUseItemData::GetUseItem(int useitem_idn) const {
    return FirstWith(mUseItemList, &CS_UseItemData::useitem_idn, useitem_idn);
}

int PlayerUseItemData::GetUseItemCount(int useitem_idn) const {
    const Shared<CS_UseItemData> item = GetUseItem(useitem_idn);
    return item ? item->useitem_count : 0;
}

Records<UseItemPairDataInfo> PlayerUseItemData::GetUseItemPairList() const {
    Records<UseItemPairDataInfo> pairs;
    for (const Shared<CS_UseItemData>& item : mUseItemList) {
        const Shared<UseItemInfo> row = UseItemInfoManager::Instance().GetInfoByIntKey(item->useitem_idn);
        // An item without a table row, or whose row names no known skill, is left out.
        const Shared<SkillInfo> skill =
            row ? SkillInfoManager::Instance().GetInfoByStrKey(row->ActiveSkillID) : nullptr;
        if (skill) pairs.Add(MakeShared<UseItemPairDataInfo>(UseItemPairDataInfo{item, row, skill}));
    }
    return pairs;
}

SharedRecords<CS_UseItemData> PlayerUseItemData::ToBagItemList() const {
    SharedRecords<CS_UseItemData> items;
    // OrBlank puts a default bag in place of an absent one, so the loop needs no null check.
    for (const int idn : OrBlank(mUseItemBag)->CollectUseItemIDNs()) {
        if (GetUseItemCount(idn) > 0) Ensured(items).Add(GetUseItem(idn));
    }
    return items;
}

Shared<CS_UseItemData> PlayerUseItemData::GetUseItemInBag(int position) {
    const int idn = mUseItemBag ? mUseItemBag->GetUseItemIDN(position) : 0;
    if (idn <= 0) return nullptr;
    const Shared<CS_UseItemData> item = GetUseItem(idn);
    // An id above 0 can only have come from an existing bag, so the pointer is valid here. This
    // write is why the method is not const.
    if (!item) mUseItemBag->UpdateBagPosition(Narrow<uint8_t>(position), 0);
    return item;
}

void PlayerUseItemData::UpdateBagPosition(uint8_t bag_position, int useitem_idn) {
    mUseItemBag = OrBlank(mUseItemBag);
    // Leaving the old slot first keeps an item from filling two: moving item 7 from slot 1 to slot
    // 3 sets slot 1 to 0, then slot 3 to 7.
    TakeOutOfBag(useitem_idn);
    mUseItemBag->UpdateBagPosition(bag_position, useitem_idn);
}

void PlayerUseItemData::TakeOutOfBag(int useitem_idn) {
    // Position 0 covers both an item outside the bag and an absent bag, so the bag is not touched
    // in either case.
    if (const uint8_t position = GetBagPosition(useitem_idn)) mUseItemBag->UpdateBagPosition(position, 0);
}

int PlayerUseItemData::GetEmptySlotInBag() const {
    // Without a bag the first slot counts as free; UpdateBagPosition makes the bag when it is
    // filled.
    return mUseItemBag ? mUseItemBag->GetEmptySlot() : 1;
}

uint8_t PlayerUseItemData::GetBagPosition(int useitem_idn) const {
    return mUseItemBag ? mUseItemBag->GetPosition(useitem_idn) : 0;
}

std::string PlayerUseItemData::GetNameKey(int idn) {
    const Shared<UseItemInfo> row = UseItemInfoManager::Instance().GetInfoByIntKey(idn);
    return row ? row->NameKey : "COMMON_UseItem";
}

std::string PlayerUseItemData::GetName(int idn) {
    return GlobalData::GetLocalizeText(GetNameKey(idn));
}

}  // namespace zqd
