#pragma once

#include <string>

#include "base/shared.h"

namespace zqd {

class EquipmentInfo;

// The tooltip of a piece of equipment.
class Tooltip_Equipment {
public:
    static std::string GetGradeName(const Shared<EquipmentInfo>& info);
};

}  // namespace zqd
