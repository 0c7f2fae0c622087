#pragma once

#include <cstdint>

#include "base/enum.h"

// Enumerations for rewards, costs, currencies and the changes of state that they cause.
namespace zqd {

ZQD_ENUM(ePOINT_TYPE, uint8_t, None, SP, Gold, Gem, BP, RP, AP, TP, Ether, Honor, BlueGem, GCP, RP2, SweepTicket = 201);

ZQD_ENUM(eREWARD_TYPE, uint8_t, None, EquipmentGR, EquipmentIDN, CardPieceGrade, CardPieceIDN, CardGrade, CardIDN,
         GachaIDN, SP, Gold, Gem, BP, SweepTicket, UseItem, RP, AP, TP, Ether, Honor, GiftBox, GameItem, BlueGem,
         MileagePoint, GCP, RP2, GuildEventPoint = 101, C_DungeonRune = 201);

ZQD_FLAGS(eRewardApplyFlags, uint8_t, None = 0, HasAddictionProtect = 1);

ZQD_ENUM(eTICKET_TYPE, uint8_t, None, DungeonSweep);

}  // namespace zqd
