/*
 * Makes equipment records by walking the sample table's matching kinds round and round, so the
 * count asked for need not fit the table.
 */
#include "bench/equipment_samples.h"

#include "net/packets/card_data.h"
#include "tables/equipment_info.h"

namespace zqd {

Records<CS_EquipmentExpandData> ManyOwnedPieces(int count, bool upgraded) {
    List<Shared<EquipmentInfo>> kinds;
    for (const Shared<EquipmentInfo>& info : EquipmentInfoManager::Instance().Values()) {
        // Relies on the enum keeping the wanted socket types between Weapon and Accessary.
        if (info->SocketType >= eEQUIP_SOCKET_TYPE::Weapon && info->SocketType <= eEQUIP_SOCKET_TYPE::Accessary)
            kinds.Add(info);
    }
    Records<CS_EquipmentExpandData> items;
    for (int i = 0; i < count; ++i) {
        // With 40 kinds, piece 40 is the first kind again. At least one kind must pass the filter.
        const Shared<EquipmentInfo>& info = kinds[i % kinds.Count()];
        const auto item = MakeShared<CS_EquipmentExpandData>();
        item->expand_idn = -1 - i;
        item->equipment_idn = info->IDN;
        item->socket_type = info->SocketType;
        if (upgraded) {
            item->upgrade_data = MakeShared<CS_EquipmentUpgradeData>();
            item->upgrade_data->upgrade_value = i % 5;
        }
        items.Add(item);
    }
    return items;
}

}  // namespace zqd
