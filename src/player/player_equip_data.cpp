#include "player/player_equip_data.h"

#include <algorithm>
#include <limits>

#include "base/checked.h"
#include "net/packets/account_login.h"
#include "net/packets/card_data.h"
#include "net/packets/equipment.h"
#include "net/packets/reward.h"
#include "player/player_flows.h"
#include "tables/equipment_info.h"

namespace zqd {
namespace {

Shared<EquipmentInfo> Row(int idn) {
    return EquipmentInfoManager::Instance().GetInfoByIntKey(idn);
}

}  // namespace

PlayerEquipData::PlayerEquipData() : mEquipmentConfig(MakeShared<CS_EquipmentConfig>()) {}

void PlayerEquipData::SetupFromLogin(const G2C_AccountLoginAck& packet) {
    EquipSkillChangeStandbyList = nullptr;
    EquipSkilChangeStandbyCompleted = false;
    mEquipmentConfig = packet.equipment_config ? packet.equipment_config : MakeShared<CS_EquipmentConfig>();
}

void PlayerEquipData::SetupFromLoginPost(const G2C_AccountLoginPostNotify& packet) {
    SetupEquipList(packet.equipment_data_list, packet.equipment_expand_list);
}

Shared<CS_PossessedEquipData> PlayerEquipData::FindPossessionEquipData(int idn) const {
    return FirstWith(mPossessionEquipList, &CS_PossessedEquipData::idn, idn);
}

int PlayerEquipData::GetPossessionCount(int idn) const {
    const auto stack = FindPossessionEquipData(idn);
    return stack ? stack->count : 0;
}

// Screens ask for one item of thousands once per row drawn, so the first item of each id is kept by its id until the
// list changes.
Shared<CS_EquipmentExpandData> PlayerEquipData::FindExpandEquipData(int expand_idn) const {
    if (mExpandIndexStale) IndexExpandIds();
    if (mExpandPlaces.empty()) {
        const int* const place = mExpandIndex.Find(expand_idn);
        return place ? mExpandEquipList[*place] : nullptr;
    }
    const int64_t offset = int64_t{expand_idn} - mLowestExpandIdn;
    if (offset < 0 || offset >= std::ssize(mExpandPlaces)) return nullptr;
    const int place = mExpandPlaces[static_cast<size_t>(offset)];
    return place >= 0 ? mExpandEquipList[place] : nullptr;
}

void PlayerEquipData::IndexExpandIds() const {
    mExpandIndex = {};
    mExpandPlaces.clear();
    mExpandIndexStale = false;
    // Each item's place and id: from the array that the pair lists read where they have read this list, without a
    // look at each record again, and otherwise from the records, of which an empty one has no id.
    const auto for_each_item = [&](auto use) {
        if (!mItemRows.stale) {
            for (size_t place = 0; place < mItemRows.items.size(); ++place)
                use(static_cast<int>(place), mItemRows.items[place].expand_idn);
            return;
        }
        for (int place = 0; place < mExpandEquipList.Count(); ++place) {
            if (const auto& item = mExpandEquipList[place]) use(place, item->expand_idn);
        }
    };
    int64_t lowest = std::numeric_limits<int>::max();
    int64_t highest = std::numeric_limits<int>::min();
    int items = 0;
    for_each_item([&](int, int expand_idn) {
        lowest = std::min<int64_t>(lowest, expand_idn);
        highest = std::max<int64_t>(highest, expand_idn);
        ++items;
    });
    if (items == 0) return;
    // Close together: at most four places for each item.
    if (highest - lowest < int64_t{4} * items) {
        mLowestExpandIdn = static_cast<int>(lowest);
        mExpandPlaces.assign(static_cast<size_t>(highest - lowest + 1), -1);
        for_each_item([&](int place, int expand_idn) {
            int& first = mExpandPlaces[static_cast<size_t>(int64_t{expand_idn} - lowest)];
            if (first < 0) first = place;
        });
        return;
    }
    mExpandIndex.Reserve(static_cast<size_t>(items));
    for_each_item([&](int place, int expand_idn) { mExpandIndex.Add(expand_idn, place); });
}

SharedRecords<CS_EquipmentResourceData> PlayerEquipData::GetExpandEquipResourceList(int expand_idn) const {
    const auto item = FindExpandEquipData(expand_idn);
    return item ? item->equipment_resource_list : nullptr;
}

int PlayerEquipData::GetExpandUpgradeValue(int expand_idn) const {
    const auto item = expand_idn < 0 ? FindExpandEquipData(expand_idn) : nullptr;
    return item && item->upgrade_data ? item->upgrade_data->upgrade_value : 0;
}

void PlayerEquipData::SetupEquipList(const Records<CS_PossessedEquipData>& stacks,
                                     const Records<CS_EquipmentExpandData>& items) {
    const bool same_items = KeepPairsOfSameItems(stacks, items);
    mPossessionEquipList = stacks;
    mExpandEquipList = items;
    if (!same_items) ListsChanged();
}

// A sign-in or a server's list hands the whole inventory over again, mostly as it was. Where every individual item has
// the id and the equipment that the one in its place had, what was worked out from them stands: each item's place and
// row, the index of the ids, and the pair lists, whose pieces' pairs read nothing else of an item. A stack's pair holds
// the stack's record itself, so where the stacks are the same kinds in the same order, each listed or not alike, the
// kept pairs take the new records; otherwise the pair lists are made again at their next asking.
bool PlayerEquipData::KeepPairsOfSameItems(const Records<CS_PossessedEquipData>& stacks,
                                           const Records<CS_EquipmentExpandData>& items) {
    if (items.Count() != mExpandEquipList.Count()) return false;
    for (int at = 0; at < items.Count(); ++at) {
        const CS_EquipmentExpandData* const now = items[at].Get();
        const CS_EquipmentExpandData* const before = mExpandEquipList[at].Get();
        if (!now || !before || now->expand_idn != before->expand_idn || now->equipment_idn != before->equipment_idn)
            return false;
    }
    bool same_stacks = stacks.Count() == mPossessionEquipList.Count();
    for (int at = 0; same_stacks && at < stacks.Count(); ++at) {
        const CS_PossessedEquipData* const now = stacks[at].Get();
        const CS_PossessedEquipData* const before = mPossessionEquipList[at].Get();
        same_stacks = now && before && now->idn == before->idn && (now->count > 0) == (before->count > 0);
    }
    if (!same_stacks) {
        mKeptPairs.Clear();
        return true;
    }
    // The listed stacks stand first in each list, in the stacks' order, so each takes the next listed stack's record.
    mKeptPairs.RemoveAll([&](const KeptPairs& kept) {
        int pair = 0;
        for (const auto& stack : stacks) {
            if (pair == kept.stacks) break;
            EquipmentPairDataInfo& listed = *(*kept.pairs)[pair];
            if (stack->count > 0 && listed.m_Item->idn == stack->idn) {
                listed.m_Item = stack;
                ++pair;
            }
        }
        return pair != kept.stacks;
    });
    return true;
}

void PlayerEquipData::ListsChanged() {
    mExpandIndexStale = true;
    mKeptPairs.Clear();
    mItemRows.stale = true;
}

void PlayerEquipData::UpdateEquipmentX(int idnx, int count) {
    if (idnx <= 0) {
        if (count < 1) RemoveEquipmentExpandData(idnx);
    } else if (const auto stack = FindPossessionEquipData(idnx)) {
        // A screen may still hold the record, so it takes the count even when it goes.
        stack->count = count;
        if (count < 1) mPossessionEquipList.Remove(stack);
    } else if (count > 0) {
        const auto added = mPossessionEquipList.Add(MakeShared<CS_PossessedEquipData>());
        added->idn = idnx;
        added->count = count;
    }
    ListsChanged();
    PlayerFlows::Current().RefreshBadges();
}

void PlayerEquipData::UpdateEquipmentX(const Shared<CS_PossessedEquipData>& record) {
    if (record) UpdateEquipmentX(record->idn, record->count);
}

void PlayerEquipData::UpdateEquipmentXList(const Records<CS_PossessedEquipData>& records) {
    for (const auto& record : records) UpdateEquipmentX(record);
}

void PlayerEquipData::RemoveEquipmentsX(const List<int>& idnx_list) {
    for (const int idnx : idnx_list) {
        if (idnx < 1) {
            RemoveEquipmentExpandData(idnx);
        } else {
            RemoveFirstWith(mPossessionEquipList, &CS_PossessedEquipData::idn, idnx);
        }
    }
    ListsChanged();
    PlayerFlows::Current().RefreshBadges();
}

void PlayerEquipData::UpdateEquipmentExpandData(const Shared<CS_EquipmentExpandData>& item) {
    if (item) PutLast(mExpandEquipList, &CS_EquipmentExpandData::expand_idn, item);
    ListsChanged();
}

void PlayerEquipData::RemoveEquipmentExpandData(int expand_idn) {
    RemoveAllWith(mExpandEquipList, &CS_EquipmentExpandData::expand_idn, expand_idn);
    ListsChanged();
}

Shared<CS_EquipmentExpandData> PlayerEquipData::CreateExpandData(int expand_idn, int equipment_idn) {
    const auto row = Row(equipment_idn);
    if (expand_idn >= 0 || !row) return nullptr;
    const auto item = MakeShared<CS_EquipmentExpandData>();
    item->expand_idn = expand_idn;
    item->equipment_idn = equipment_idn;
    item->socket_type = row->SocketType;
    ListsChanged();
    return mExpandEquipList.Add(item);
}

PlayerEquipData::ComposeMaterialFinderElement& PlayerEquipData::ComposeMaterialFinder::GetElement(int equipment_idn) {
    ComposeMaterialFinderElement& element = mMaterialFinder[equipment_idn];
    element.m_EquipmentIDN = equipment_idn;
    return element;
}

int PlayerEquipData::GetReqMaterialCount(int idn) const {
    const auto row = Row(idn);
    return row ? row->ProductionList.Count() : 0;
}

bool PlayerEquipData::IsEnableEquipmentProduct(int idn) const {
    const auto row = Row(idn);
    return row && !row->ProductionList.Exists([this](const EquipmentProductionInfo& material) {
        return GetPossessionCount(material.ReqMaterialIDN) < material.ReqMaterialCount;
    });
}

bool PlayerEquipData::IsEnablecompositeness(int equip_idn, int& child_product_cost) {
    const auto row = Row(equip_idn);
    if (!row) return false;
    mMaterialFinder.Init();
    List<int> path;
    return FindEnableMaterial(*row, 1, child_product_cost, path);
}

bool PlayerEquipData::IsEnablecompositeness(int equip_idn) {
    int cost = 0;
    return IsEnablecompositeness(equip_idn, cost);
}

// All branches draw on the same counters, so nothing owned is used twice. `path` holds the products under way: meeting
// one again means that the recipes run in a circle.
bool PlayerEquipData::FindEnableMaterial(const EquipmentInfo& product, int require_count, int& cost, List<int>& path) {
    if (product.ProductionList.IsEmpty() || path.Contains(product.IDN)) return false;
    path.Add(product.IDN);
    for (const EquipmentProductionInfo& material : product.ProductionList) {
        const auto row = Row(material.ReqMaterialIDN);
        if (!row) return false;
        ComposeMaterialFinderElement& element = mMaterialFinder.GetElement(row->IDN);
        if (!std::exchange(element.m_IsInit, true)) element.m_EquipmentCount = GetPossessionCount(row->IDN);

        const int need = SaturatingMul(material.ReqMaterialCount, require_count);
        if (const int shortfall = Saturate<int>(need - element.TotalCount()); shortfall > 0) {
            if (!FindEnableMaterial(*row, shortfall, cost, path)) return false;
            cost = SaturatingAdd(cost, SaturatingMul(row->ProductionCost, shortfall));
        }
        if (element.TotalCount() < need) return false;
        element.m_UseCount = SaturatingAdd(element.m_UseCount, need);
    }
    path.TakeLast();
    ComposeMaterialFinderElement& made = mMaterialFinder.GetElement(product.IDN);
    made.m_MakeCount = SaturatingAdd(made.m_MakeCount, require_count);
    return true;
}

int PlayerEquipData::GetProductMaxGrade() {
    const int configured = Instance().mEquipmentConfig->equipment_product_max_grade;
    return configured != 0 ? configured : EquipmentInfoManager::Instance().GetMaxGrade(eMANAGE_FILTER_FLAG::General);
}

}  // namespace zqd
