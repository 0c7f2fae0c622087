/*
 * Defines the flag sets and the plain enumeration used by the currency structs. Flag values are
 * written out as single bits so that they can be combined in one field, while the plain
 * enumeration names one choice at a time.
 */
#pragma once

#include <cstdint>

#include "base/enum.h"

// Enumerations for recharging, buying, mixing and exchanging currencies.
namespace zqd {

// Needs 64 bits: ArenaLabEnter is 0x80000000, or 2147483648, one above the int32_t maximum. Values
// add up by bit, so ArenaEnter with GachaPurchase is 1 + 4 = 5.
ZQD_FLAGS(ePointMixDisableContents, int64_t, None = 0, ArenaEnter = 1, EquipUpgrade = 2, GachaPurchase = 4,
          PurchaseSP = 8, EquipProduct = 16, SoultowerEnter = 32, WorldDungeonEnter = 64, EventDungeonEnter = 128,
          CardLevelUp = 256, GuildDonation = 512, GuildSupport = 1024, Chat = 2048, CardEnchant = 4096,
          CardPieceExt = 8192, ShopPurchase = 16384, EquipUnEquip = 32768, GachaPointPurchase = 0x10000,
          GuildEmblem = 0x20000, BlueGemPurchase = 0x40000, GoldPurchase = 0x80000, ItemPurchase = 0x100000,
          BattleContinue = 0x200000, DuelReset = 0x400000, RaidOpen = 0x800000, RaidEnter = 0x1000000,
          EquipPromotion = 0x2000000, RaidCrackBossEnter = 0x4000000, ItemMix = 0x8000000, BattleMercenary = 0x10000000,
          EquipSkill = 0x20000000, NicknameChange = 0x40000000, ArenaLabEnter = 0x80000000);

// Fits one byte with three bits in use; MenuChargeEnable with HasResetTime is 5.
ZQD_FLAGS(ePointChargeFlag, uint8_t, None = 0, MenuChargeEnable = 1, AD_CheckMax = 2, HasResetTime = 4);

// Has no written values, so an entry's place matters; add new ones at the end.
ZQD_ENUM(eRewardApplyNotifyType, uint8_t, None, GuildCrackBossHitDrop);

}  // namespace zqd
