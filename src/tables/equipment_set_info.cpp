/*
 * Scores worn equipment against the sets and finds the bonuses that the score unlocks. Each
 * requirement gives points for the piece in its socket and for the jewels in that piece, and the
 * sum is held against the SetCount of each bonus. Which sets are in play comes from the equipment
 * table, where pieces and jewels name their set, so both tables must be loaded before sets are
 * looked up by item.
 */
#include "tables/equipment_set_info.h"

#include "base/shared_list.h"
#include "net/packets/card_data.h"
#include "tables/columns.h"
#include "tables/equipment_info.h"

namespace zqd {

int EquipmentSetRequireInfo::CheckRequire(const Shared<CS_EquipmentExpandData>& equip_data) const {
    if (!equip_data || equip_data->socket_type != SocketType) return 0;
    int points = equip_data->equipment_idn == EquipmentIDN ? 1 : 0;
    // A working copy from which matched jewels are struck, so that a repeated jewel does not score
    // again. A socket that wants jewels 7 and 9 but holds 7 twice gets one jewel point.
    List<int> unmatched = JewelIDNList;
    for (const auto& jewel : OrEmpty(equip_data->equipment_resource_list)) {
        if (unmatched.Remove(jewel->resource_idn)) ++points;
    }
    return points;
}

void EquipmentSetInfo::Load(const VRL::XmlSelector& row) {
    ReadColumn(row, "IDN", IDN);
    ReadColumn(row, "ID", ID);
    ReadColumn(row, "IconID", IconID);
    NameKey = EquipmentSetInfoManager::TextKey("Name", ID);
    DescKey = EquipmentSetInfoManager::TextKey("Desc", ID);
    LoadRequirements(row);
    LoadBonuses(row);
}

void EquipmentSetInfo::LoadRequirements(const VRL::XmlSelector& row) {
    for (const auto& [n, text] : NumberedColumn{"SocketType_"}.CellsIn(row)) {
        const auto require = MakeShared<EquipmentSetRequireInfo>();
        require->SocketType = VRL::XMLUtil::SafeParse(text, eEQUIP_SOCKET_TYPE::None);
        if (require->SocketType == eEQUIP_SOCKET_TYPE::None) continue;
        ReadColumn(row, Numbered("EquipIDN_", n), require->EquipmentIDN);
        // The jewel's own number stands inside the column name, and the requirement's number n
        // ends it.
        require->JewelIDNList = NumberedColumn{"JewelIDN", Numbered("_", n)}.IdnsIn(row);
        RequireList.Add(require);
    }
}

void EquipmentSetInfo::LoadBonuses(const VRL::XmlSelector& row) {
    for (const auto& [n, text] : NumberedColumn{"ApplyType_"}.CellsIn(row)) {
        const auto bonus = MakeShared<EquipmentSetApplyInfo>();
        bonus->ApplyType = VRL::XMLUtil::SafeParse(text, eEQUIP_SET_APPLY_TYPE::None);
        if (bonus->ApplyType == eEQUIP_SET_APPLY_TYPE::None) continue;
        ReadColumn(row, Numbered("SetCount_", n), bonus->SetCount);
        ReadColumn(row, Numbered("ApplyFunc_", n), bonus->ApplyFunctionType);
        ReadColumn(row, Numbered("ApplyValue_", n), bonus->ApplyValue);
        ApplyList.Add(bonus);
    }
    // GetSetApplyList filters in this order, so its bonuses also rise by SetCount.
    ApplyList.Sort([](const auto& a, const auto& b) { return a->SetCount < b->SetCount; });
}

SharedList<Shared<EquipmentSetApplyInfo>> EquipmentSetInfo::GetSetApplyList(const WornEquipment& equip_list) const {
    if (OrEmpty(equip_list).IsEmpty()) return nullptr;
    int points = 0;
    for (const auto& require : RequireList) {
        // An empty socket passes null, which scores 0.
        points += require->CheckRequire(
            equip_list->Find([&](const auto& item) { return item && item->socket_type == require->SocketType; }));
    }
    // With bonuses at 2 and 4 points, a score of 3 gives only the first. Too low a score gives an
    // empty list, not null.
    return ShareList(ApplyList.FindAll([&](const auto& bonus) { return bonus->SetCount <= points; }));
}

void EquipmentSetInfoManager::ParsingRow(const VRL::XmlSelector& row) {
    const RowKeys keys(row);
    // An IDN of 0 throws, while a repeated one is only reported and the earlier row stays.
    if (keys.idn == 0) throw Error(Format("EquipmentSetInfo invalid IDN:{0}", keys.idn));
    if (ContainsIntKey(keys.idn)) return keys.Warn("EquipmentSetInfo invalid or already exist IDN:{0} ID:{1}");
    AddRow(row, keys.idn, keys.id);
}

Shared<EquipmentSetInfo> EquipmentSetInfoManager::FindSet(int equipment_idn) const {
    const auto item = EquipmentInfoManager::Instance().GetInfoByIntKey(equipment_idn);
    // Passing false rules out production-only items, so EquipSetIDN is at least 1 when it is used
    // as a key.
    return item && item->HasEquipmentSet(false) ? GetInfoByIntKey(item->EquipSetIDN) : nullptr;
}

SharedList<Shared<EquipmentSetInfo>> EquipmentSetInfoManager::FindSetAll(const WornEquipment& equip_list) const {
    SharedList<Shared<EquipmentSetInfo>> sets;
    const auto add_set_of = [&](int equipment_idn) {
        const auto set = FindSet(equipment_idn);
        // The list stays null until a first set is found.
        if (set && !OrEmpty(sets).Contains(set)) AddToList(sets, set);
    };
    for (const auto& item : OrEmpty(equip_list)) {
        if (!item) continue;
        add_set_of(item->equipment_idn);
        for (const auto& jewel : OrEmpty(item->equipment_resource_list)) add_set_of(jewel->resource_idn);
    }
    return sets;
}

Shared<EquipmentSetInfo> EquipmentSetInfoManager::FindFullSet(const WornEquipment& equip_list) const {
    const auto sets = FindSetAll(equip_list);
    // One jewel from a second set is enough to fail here.
    if (OrEmpty(sets).Count() != 1) return nullptr;
    const auto set = sets->First();
    // The list cannot be null, since finding a set means that something is worn.
    return set->GetSetApplyList(equip_list)->Count() == set->ApplyList.Count() ? set : nullptr;
}

}  // namespace zqd
