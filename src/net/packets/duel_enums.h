/*
 * Gives the duel code one-byte result codes, type tags and flag sets. The plain enumerations start
 * with their Success or None member, so a zero byte reads as that member.
 */
#pragma once

#include <cstdint>

#include "base/enum.h"

// Enumerations for the two duel modes.
namespace zqd {

ZQD_ENUM(eDuel2ResumeResult, uint8_t, Success, CancelSuccess, InvalidResumeData);

ZQD_ENUM(eDUEL2_ROUND_TYPE, uint8_t, None, Normal, Elite);

// Members are single bits to be combined: ReqConfig with ReqRound gives 1 + 4 = 5. Bits 8 and 128
// carry no name here.
ZQD_FLAGS(eDuel2Flag, uint8_t, None = 0, ReqConfig = 1, ReqEnter = 2, ReqRound = 4, EnterSet = 16, ResumeExist = 32,
          ResetChangeEnemy = 64);

ZQD_FLAGS(eDuel2ConfigFlag, uint8_t, None = 0, ResetEnableWhenCannotBattle = 1, NoDeadWhenDefeat = 2,
          BattleStatusSync = 4, RuntimeDataSync = 8, NoDeadWhenResumeCancel = 16);

ZQD_ENUM(eDUEL2_RESET_TIME_TYPE, uint8_t, None, Daily, AfterEnterMinutes);

ZQD_ENUM(eDuel2ResetResult, uint8_t, Success, NotAvailableResetTime);

ZQD_ENUM(eDuelDeckType, uint8_t, None, Attack, Defense);

ZQD_ENUM(eDuelChallengeResetResult, uint8_t, Success, DailyFreeEnabled);

ZQD_ENUM(eDuelInfoFailType, uint8_t, None, Maintenance);

ZQD_ENUM(eDuelRankRewardInfoType, uint8_t, None, Ranker, Percentage);

}  // namespace zqd
