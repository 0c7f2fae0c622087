/*
 * Fixes the numbers behind the dungeon flags, difficulties and stage start results.
 */
#pragma once

#include <cstdint>

#include "base/enum.h"

// Enumerations for world dungeons and their stages.
namespace zqd {

ZQD_FLAGS(eDungeonConfigHasFlag, int32_t, None = 0, CanLoopBattle = 1, ButtonShowAlways = 2,
          AutoUnlockWhenStageClear = 4, LoopUnlockWhenStageStarMax = 8);

// Max is 3, the count of difficulties before it; None is 100, outside that range.
ZQD_ENUM(eDUNGEON_DIFFICULTY, uint8_t, Normal, Hard, VeryHard, Max, None = 100);

// Numbering jumps: FriendNotFound is 4 and ClientGotoDungeon is 32.
ZQD_ENUM(eWorldDungeonStageStartAckResult, uint8_t, Success, StageLimitCount, BattleDataError, SupportNotFound,
         FriendNotFound, ClientGotoSupport = 31, ClientGotoDungeon);

}  // namespace zqd
