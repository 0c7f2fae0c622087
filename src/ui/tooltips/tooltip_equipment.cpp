#include "ui/tooltips/tooltip_equipment.h"

#include "base/log.h"

namespace zqd {

std::string Tooltip_Equipment::GetGradeName(const Shared<EquipmentInfo>&) {
    NotBuilt("equipment tooltip");
    return {};
}

}  // namespace zqd
