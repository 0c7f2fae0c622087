// The description of an equipment's abilities, whose functions link to their tooltips.

#include "player/player_equip_data.h"
#include "system/global_data.h"
#include "tables/equipment_info.h"
#include "ui/tooltips/tooltip_manager.h"

namespace zqd {
namespace {

// What a jewel's abilities apply to, in their order.
constexpr std::array kResourceDesc = {"TOOLTIP_ResourceWeapon", "TOOLTIP_ResourceArmor", "TOOLTIP_ResourceAccessory"};

}  // namespace

std::string PlayerEquipData::GetAbilityDesc(const EquipmentInfo& info, int upgrade, bool link) {
    if (info.SocketType == eEQUIP_SOCKET_TYPE::Resource) return GlobalData::GetLocalizeText(info.DescriptionKey);
    std::string text;
    for (int i = 0; i < info.AbilityList.Count(); ++i) {
        const EquipmentAbilityInfo& ability = *info.AbilityList[i];
        std::string line = GlobalData::GetFunctionDesc(ability.Function, ability.GetValue(upgrade));
        if (info.SocketType == eEQUIP_SOCKET_TYPE::Jewel && i < std::ssize(kResourceDesc)) {
            line = GlobalData::GetLocalizeText(kResourceDesc[i], line);
        }
        if (i > 0) text += '\n';
        text += link ? TooltipManager::MakeSkillTagTooltip(line, ability.Function) : line;
    }
    return text;
}

}  // namespace zqd
