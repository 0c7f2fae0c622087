#pragma once

#include <cstdint>

#include "base/enum.h"

// Enumerations for cards, their equipment and the experience that a play gives.
namespace zqd {

ZQD_ENUM(eEQUIP_SOCKET_TYPE, uint8_t, None, Weapon, Armor, Accessary, Resource, Jewel);

ZQD_FLAGS(eCARD_ATTRIBUTE_FLAG, uint8_t, None = 0, Locked = 1, Favorite = 2, AutoActiveSkill_1 = 16,
          AutoActiveSkill_2 = 32, AutoActiveSkill_3 = 64, AutoActiveSkill_End = 64);

}  // namespace zqd
