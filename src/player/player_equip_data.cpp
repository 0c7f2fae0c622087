#include "player/player_equip_data.h"

#include "app/global_data.h"
#include "tables/equipment_info.h"

namespace zqd {

std::string PlayerEquipData::GetName(int idn) {
    const Shared<EquipmentInfo> row = EquipmentInfoManager::Instance().GetInfoByIntKey(idn);
    return row ? GlobalData::GetLocalizeText(row->NameKey) : "_invalid_";
}

std::string PlayerEquipData::GetGradeDesc(int grade) {
    const std::string key = Format("COMMON_EquipGrade_{0}", grade);
    return GlobalData::LocalizeTextContain(key) ? GlobalData::GetLocalizeText(key) : "";
}

}  // namespace zqd
