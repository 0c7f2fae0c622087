#pragma once

#include <cstdint>

#include "base/enum.h"

// Enumerations for equipping, making, upgrading and selling equipment.
namespace zqd {

ZQD_FLAGS(eEquipmentConfigHasFlag, uint8_t, None = 0, EquipSKillDisable = 1, EquipSetDisable = 2,
          EquipPromotionDisable = 4, EquipSetProductDisable = 8, EquipSkillChangeDailyReset = 16,
          EquipSkillPrevSlotCheck = 32);

}  // namespace zqd
