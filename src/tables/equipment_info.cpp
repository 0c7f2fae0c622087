/*
 * Turns rows of the equipment table into items with ability lines, production materials, skill
 * slots, and dissolve and promotion terms, then answers lookups on them. The manager refuses
 * invalid and repeated rows, and an item's load reads the plain columns first and the numbered
 * column families through private loaders. Those loaders append to their lists, so loading the
 * same object twice would double its entries. A lookup that finds nothing gives null, 0 or, for a
 * grade sought by its GR value, 1. Set membership is checked against the set table at the time of
 * the call, not while loading.
 */
#include "tables/equipment_info.h"

#include <algorithm>
#include <tuple>

#include "base/checked.h"
#include "net/packets/common.h"
#include "net/packets/reward.h"
#include "tables/columns.h"
#include "tables/equipment_set_info.h"
#include "tables/function_types.h"
#include "tables/required_items.h"

namespace zqd {
namespace {

// The family and the slot together form the column prefix, so slot 2 of Skill_OpenCost_ reads the
// columns that begin with Skill_OpenCost_2_. Text that does not parse is left out and later costs
// move up, so a position in the list is not the column's number.
template <class Cost>
List<Shared<Cost>> ReadCosts(const VRL::XmlSelector& row, std::string_view family, int slot_idx) {
    List<Shared<Cost>> costs;
    for (const std::string& text : NumberedColumn{Numbered(family, slot_idx, "_")}.InnerTextsIn(row)) {
        if (const auto cost = Cost::Parse(text)) costs.Add(cost);
    }
    return costs;
}

}  // namespace

// The value type follows from the function and not from the row, so one function cannot be plain
// in one line and a percentage in another.
EquipmentAbilityInfo::EquipmentAbilityInfo(eFUNCTION_TYPE function, float value, float value_upgrade)
    : Function(function), ValueType(FunctionTypes::GetValueType(function)), Value(value), ValueUpgrade(value_upgrade) {}

EquipmentSkillInfo::EquipmentSkillInfo(int slot_idx, int need_enchant, int skill_group_idn, const VRL::XmlSelector& row)
    : SlotIdx(slot_idx),
      NeedEnchant(need_enchant),
      OpenCostList(ReadCosts<CS_RewardData>(row, "Skill_OpenCost_", slot_idx)),
      ChangeCostList_A(ReadCosts<CS_PriorityRequireItemData>(row, "Skill_ChangeCostA_", slot_idx)),
      ChangeCostList_B(ReadCosts<CS_PriorityRequireItemData>(row, "Skill_ChangeCostB_", slot_idx)),
      SkillGroupIDN(skill_group_idn) {}

SharedList<Shared<CS_RewardData>> EquipmentSkillInfo::FindChangeCost(int changed_count, int idx) const {
    // Null means that there is no such payment option. An option without listed costs gives an
    // empty list instead.
    if (idx != 0 && idx != 1) return nullptr;
    const auto costs = ShareList<Shared<CS_RewardData>>();
    for (const auto& entry : idx == 0 ? ChangeCostList_A : ChangeCostList_B) {
        // A new object for each cost keeps the computed price out of the table's own entries,
        // which later calls read again.
        const auto cost = MakeShared<CS_RewardData>();
        cost->Set(*entry);
        // Comes after Set, so that the computed count is the one that stays. It is the count for
        // the coming change: after 2 changes, the price of change 3.
        cost->reward_count = entry->GetCount(WrapAdd(changed_count, 1));
        costs->Add(cost);
    }
    return costs;
}

void EquipmentDissolveInfo::Load(const VRL::XmlSelector& row) {
    ReadColumn(row, "Dissolve_CostType", CostType);
    ReadColumn(row, "Dissolve_CostValue", CostValue);
    ReadColumn(row, "Dissolve_CostCount", CostCount);
    ReadColumn(row, "Dissolve_RewardType", RewardType);
    ReadColumn(row, "Dissolve_RewardValue", RewardValue);
    ReadColumn(row, "Dissolve_RewardCountMin", RewardCountMin);
    ReadColumn(row, "Dissolve_RewardCountMax", RewardCountMax);
}

void EquipmentPromotionInfo::Load(const VRL::XmlSelector& row) {
    ReadColumn(row, "Promotion_CostType", CostType);
    ReadColumn(row, "Promotion_CostValue", CostValue);
    ReadColumn(row, "Promotion_CostCount", CostCount);
    ReadColumn(row, "Promotion_RewardType", RewardType);
    ReadColumn(row, "Promotion_RewardValue", RewardValue);
    ReadColumn(row, "Promotion_RewardCount", RewardCount);
    for (const CS_RewardData& item : RequiredItems(row, "Promotion_Req")) {
        ReqList.Add({item.reward_type, item.reward_value, item.reward_count});
    }
}

void EquipmentInfo::Load(const VRL::XmlSelector& row) {
    ReadColumn(row, "IDN", IDN);
    ReadColumn(row, "ID", ID);
    ReadColumn(row, "IconID", IconID);
    ReadColumn(row, "SocketType", SocketType);
    ReadColumn(row, "Grade", Grade);
    ReadColumn(row, "JewelSlot", JewelSlot);
    ReadColumn(row, "Level", Level);
    ReadColumn(row, "UpgradeCostType", UpgradeCostType);
    ReadColumn(row, "UpgradeCost", UpgradeCost);
    ReadColumn(row, "ProductionCost", ProductionCost);
    ReadColumn(row, "ProductionCriIDN", ProductionCriIDN);
    ReadColumn(row, "ProductionCriRate", ProductionCriRate);
    LoadAbilities(row);
    // Relies on ProductionCost having been read above. Below 1 the item keeps an empty
    // ProductionList, even if its row names materials, and GetMakeEquipmentList does not find it.
    if (ProductionCost >= 1) LoadMaterials(row);
    LoadSkillSlots(row);
    DissolveInfo.Load(row);
    PromotionInfo.Load(row);
    ReadColumn(row, "GoldPrice", GoldPrice);
    ReadColumn(row, "GRValue", GRValue);
    ReadColumn(row, "Set_IDN", EquipSetIDN);
    ReadColumn(row, "ManageFilter", ManageFilter);
    // HasManagedFilter and GetMaxGrade test these flags, not the raw number in ManageFilter.
    ManageFilterFlag = KnownFlags<eMANAGE_FILTER_FLAG>(ManageFilter);
    // Both text keys are built from ID, which must be read by now.
    NameKey = EquipmentInfoManager::TextKey("Name", ID);
    DescriptionKey = EquipmentInfoManager::TextKey("Description", ID);
}

void EquipmentInfo::LoadAbilities(const VRL::XmlSelector& row) {
    for (const auto& [n, text] : NumberedColumn{"AbilityFunction_"}.CellsIn(row)) {
        const auto function = VRL::XMLUtil::SafeParse(text, eFUNCTION_TYPE::None);
        // A skipped line leaves no gap, so positions in AbilityList count only the lines kept.
        // GetAbilityBySocket depends on those positions.
        if (function == eFUNCTION_TYPE::None) continue;
        AbilityList.Add(MakeShared<EquipmentAbilityInfo>(function, Column<float>(row, Numbered("AbilityValue_", n)),
                                                         Column<float>(row, Numbered("AbilityValueUpgrade_", n))));
    }
}

void EquipmentInfo::LoadMaterials(const VRL::XmlSelector& row) {
    for (const auto& [n, text] : NumberedColumn{"ReqMaterialIDN_"}.CellsIn(row)) {
        const EquipmentProductionInfo material{VRL::XMLUtil::SafeParse(text, 0),
                                               Column<int>(row, Numbered("ReqMaterialCount_", n))};
        // An IDN that cannot be read parses to 0 and is dropped here, as is a material with a
        // count of 0 or less.
        if (material.ReqMaterialIDN >= 1 && material.IsValid()) ProductionList.Add(material);
    }
}

void EquipmentInfo::LoadSkillSlots(const VRL::XmlSelector& row) {
    for (const auto& [n, text] : NumberedColumn{"Skill_GroupIDN_"}.CellsIn(row)) {
        const int group_idn = VRL::XMLUtil::SafeParse(text, 0);
        // The fallback of -1 tells a missing column from a written 0. With 0 the slot is kept and
        // needs no upgrade; without the column the slot is dropped.
        const int need_enchant = Column(row, Numbered("Skill_NeedEnchant_", n), -1);
        if (need_enchant < 0 || group_idn < 1) continue;
        EquipSkillList.Add(MakeShared<EquipmentSkillInfo>(n, need_enchant, group_idn, row));
    }
}

float EquipmentInfo::GetFunctionValue(eFUNCTION_TYPE func_type, int upgrade) const {
    float sum = 0;
    for (const auto& ability : AbilityList) {
        if (ability->Function != func_type) continue;
        // A line with value 10 and 2 more per upgrade gives 16 at upgrade 3. As a percentage it
        // adds 0.16 to the sum.
        sum += ability->GetValue(upgrade) * (ability->ValueType == eFUNCTION_VALUE_TYPE::Value ? 1.0f : 0.01f);
    }
    return sum;
}

Shared<EquipmentAbilityInfo> EquipmentInfo::GetAbilityBySocket(eEQUIP_SOCKET_TYPE socket_type) const {
    if (socket_type < eEQUIP_SOCKET_TYPE::Weapon || socket_type > eEQUIP_SOCKET_TYPE::Accessary) return nullptr;
    // The range check above keeps the index from going negative. Socket value 1 takes the line at
    // index 0.
    return AbilityList.AtOr(static_cast<int>(socket_type) - 1);
}

float EquipmentInfo::GetFunctionValueBySocket(eFUNCTION_TYPE func_type, eEQUIP_SOCKET_TYPE socket_type,
                                              int upgrade) const {
    const auto ability = GetAbilityBySocket(socket_type);
    // The result is also 0 when the socket's line has another function. Unlike GetFunctionValue,
    // this looks at one line and does not add up several.
    return ability && ability->Function == func_type ? ability->GetValue(upgrade) : 0;
}

Shared<EquipmentSkillInfo> EquipmentInfo::GetEquipSkillInfo(int slot_idx) const {
    // Searches by number because dropped slots close up: if only slots 1 and 3 were kept, slot 3
    // is at index 1.
    return EquipSkillList.Find([&](const auto& slot) { return slot->SlotIdx == slot_idx; });
}

// From 1 up, the set must exist in the set table and be valid, and for_product makes no
// difference. Below 1, only kProductionOnlySet counts, and only with for_product.
bool EquipmentInfo::HasEquipmentSet(bool for_product) const {
    if (EquipSetIDN < 1) return EquipSetIDN == kProductionOnlySet && for_product;
    const auto set = EquipmentSetInfoManager::Instance().GetInfoByIntKey(EquipSetIDN);
    return set && set->IsValid();
}

void EquipmentInfoManager::ParsingRow(const VRL::XmlSelector& row) {
    const RowKeys keys(row);
    // The first row with an IDN wins; a later one is reported and skipped.
    if (!keys.IsValid() || ContainsIntKey(keys.idn)) {
        return keys.Warn("EquipmentInfo invalid or already exist IDN:{0} ID:{1}");
    }
    AddRow(row, keys.idn, keys.id);
}

List<Shared<EquipmentInfo>> EquipmentInfoManager::GetInfoByManaged(eMANAGE_FILTER_FLAG flag) const {
    return Values().FindAll([&](const auto& info) { return info->HasManagedFilter(flag); });
}

List<Shared<EquipmentInfo>> EquipmentInfoManager::GetMakeEquipmentList(int resource_idn) const {
    auto products = Values().FindAll([&](const auto& info) {
        return info->ProductionList.Exists([&](const auto& line) { return line.ReqMaterialIDN == resource_idn; });
    });
    products.Sort([](const auto& a, const auto& b) {
        // Grade and JewelSlot have their sides swapped, so they fall while SocketType and IDN
        // rise. The IDN settles the order of products that are equal in the rest.
        return std::tie(b->Grade, b->JewelSlot, a->SocketType, a->IDN) <
               std::tie(a->Grade, a->JewelSlot, b->SocketType, b->IDN);
    });
    return products;
}

int EquipmentInfoManager::GetGRValue(int equipment_idn) const {
    const auto info = GetInfoByIntKey(equipment_idn);
    // A 0 may also be the item's own value, so it does not prove that the item is unknown.
    return info ? info->GRValue : 0;
}

int EquipmentInfoManager::GetGRValue(const std::string& equipment_id) const {
    const auto info = GetInfoByStrKey(equipment_id);
    return info ? info->GRValue : 0;
}

int EquipmentInfoManager::GetGrade(int equipment_idn) const {
    const auto info = GetInfoByIntKey(equipment_idn);
    return info ? info->Grade : 0;
}

int EquipmentInfoManager::GetGrade(const std::string& equipment_id) const {
    const auto info = GetInfoByStrKey(equipment_id);
    return info ? info->Grade : 0;
}

int EquipmentInfoManager::GetMaxGrade(eMANAGE_FILTER_FLAG) const {
    int grade = 0;
    for (const auto& info : Values()) {
        if (info->ManageFilterFlag != eMANAGE_FILTER_FLAG::None) grade = std::max(grade, info->Grade);
    }
    return grade;
}

Shared<EquipmentSkillInfo> EquipmentInfoManager::FindEquipSkillInfo(int equipment_idn, int slot_idx) const {
    const auto info = GetInfoByIntKey(equipment_idn);
    return info ? info->GetEquipSkillInfo(slot_idx) : nullptr;
}

int EquipmentInfoManager::GRValue2Grade(int gr_value) const {
    // The first match decides, so items that share a GRValue should share a Grade too.
    const auto found = Values().Find([&](const auto& info) { return info->GRValue == gr_value; });
    return found ? found->Grade : 1;
}

}  // namespace zqd
