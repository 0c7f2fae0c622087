#pragma once

#include "base/list.h"
#include "net/packets/battle_enums.h"
#include "net/packets/fwd.h"

namespace zqd {

class EquipmentInfo;

// One line of what equipment gives, with a percentage as written.
struct EquipmentValue {
    eFUNCTION_TYPE function;
    eFUNCTION_VALUE_TYPE value_type;
    float value;
};

List<EquipmentValue> AbilityValues(const CS_EquipmentExpandData& item, const EquipmentInfo& row);
List<EquipmentValue> JewelValues(const CS_EquipmentExpandData& item, const EquipmentInfo& row);
List<EquipmentValue> SetValues(const CS_CardBaseData& card);

}  // namespace zqd
