/*
 * Turns equipment into plain lists of function, value type and amount. An item's own abilities and
 * its jewels are read per item, while set bonuses depend on the card's whole equipment list.
 * Nothing is summed here, so one function may occur in several entries.
 */
#include "battle/equipment_values.h"

#include "net/packets/card_data.h"
#include "tables/equipment_info.h"
#include "tables/equipment_set_info.h"
#include "tables/function_types.h"

namespace zqd {

// An item without upgrade data counts as upgrade 0.
List<EquipmentValue> AbilityValues(const CS_EquipmentExpandData& item, const EquipmentInfo& row) {
    const int upgrade = item.upgrade_data ? item.upgrade_data->upgrade_value : 0;
    List<EquipmentValue> values;
    for (const auto& ability : row.AbilityList)
        values.Add({ability->Function, ability->ValueType, ability->GetValue(upgrade)});
    return values;
}

// The item's socket type picks the jewel's ability, so one jewel can give different values in
// different items. Jewels without a table row or a matching ability add nothing.
List<EquipmentValue> JewelValues(const CS_EquipmentExpandData& item, const EquipmentInfo& row) {
    List<EquipmentValue> values;
    for (const auto& jewel : OrEmpty(item.equipment_resource_list)) {
        const auto jewel_row = EquipmentInfoManager::Instance().GetInfoByIntKey(jewel->resource_idn);
        const auto ability = jewel_row ? jewel_row->GetAbilityBySocket(row.SocketType) : nullptr;
        if (ability) values.Add({ability->Function, ability->ValueType, ability->Value});
    }
    return values;
}

List<EquipmentValue> SetValues(const CS_CardBaseData& card) {
    List<EquipmentValue> values;
    const auto sets = EquipmentSetInfoManager::Instance().FindSetAll(card.equipment_list);
    for (const Shared<EquipmentSetInfo>& set : OrEmpty(sets)) {
        const auto bonuses = set->GetSetApplyList(card.equipment_list);
        for (const Shared<EquipmentSetApplyInfo>& bonus : OrEmpty(bonuses)) {
            // Other kinds of set bonus carry no function value and are skipped.
            if (bonus->ApplyType != eEQUIP_SET_APPLY_TYPE::Function) continue;
            values.Add(
                {bonus->ApplyFunctionType, FunctionTypes::GetValueType(bonus->ApplyFunctionType), bonus->ApplyValue});
        }
    }
    return values;
}

}  // namespace zqd
