/*
 * Declares plain enumerations, numbered from 0 unless a value is given, and one flag set for
 * filters.
 */
#pragma once

#include <cstdint>

#include "base/enum.h"

// Enumerations for costs, daily counters, portals, shortcuts and rankings, which several modes share.
namespace zqd {

// The numbering jumps from 7 (SPChargePoint_2) to 11, and the ten Raid_CrackBoss_Reserve entries
// run from 11 to 20. An entry inserted in the middle would renumber those after it, up to the next
// explicit value.
ZQD_ENUM(eDailyCountCheckType, uint8_t, None, SPChargePoint_1, DuelFreeChallenge, CPExtraction_4, CPExtraction_5,
         CPExtraction_6, CPExtraction_7, SPChargePoint_2, Raid_CrackBoss_Reserve_1 = 11, Raid_CrackBoss_Reserve_2,
         Raid_CrackBoss_Reserve_3, Raid_CrackBoss_Reserve_4, Raid_CrackBoss_Reserve_5, Raid_CrackBoss_Reserve_6,
         Raid_CrackBoss_Reserve_7, Raid_CrackBoss_Reserve_8, Raid_CrackBoss_Reserve_9, Raid_CrackBoss_Reserve_10);

ZQD_ENUM(eShopAddType, uint8_t, None, HasCooltime, HasDiscount, HasSale);

// All sets the low 16 bits, more than the six named flags use, so it is not equal to their sum of
// 63.
ZQD_FLAGS(eMANAGE_FILTER_FLAG, int32_t, None = 0, Guidebook = 1, General = 2, VIPShop = 4, GemGacha = 8, Raid = 16,
          CardPieceExtraction = 32, All = 65535);

ZQD_ENUM(eSUPPORTER_TYPE, uint8_t, None, Friend, GM, Mercenary, Guild, GuildFriend);

ZQD_ENUM(ePORTAL_CONTENS, uint8_t, None, PrisonBoss, GuildBoss, PrisonBoss2, InstanceBoss, SoulTower1, SoulTower2,
         GuildCrackBoss, WorldDungeon, Zuriredir, Arena, ArenaLab);

ZQD_ENUM(ePortalShowType, uint8_t, None, Show, ShowCondition);

ZQD_ENUM(eFRIEND_FRIENDSHIP_TYPE, uint8_t, None, Normal, Good, Best);

ZQD_ENUM(eGameRankingType, uint8_t, None, GuildCrackBossGuild, GuildCrackBossGuildUser, GuildCrackBossBattleUser,
         UEventRankingPlayer, UEventRankingGuild);

}  // namespace zqd
