#pragma once

#include <cstdint>

#include "base/enum.h"

// Enumerations for missions, achievements, attendance, rank rewards and the hall of fame.
namespace zqd {

ZQD_ENUM(eATTENDANCE_TYPE, uint8_t, None, NewUser, GeneralUser, ReturnUser);

ZQD_ENUM(eATTENDANCE_KIND, uint8_t, Continue, FixedDayMonth);

ZQD_ENUM(eAttendanceResult, uint8_t, Success, CannotTake, Reset);

ZQD_ENUM(eMissionBaseType, uint8_t, Normal, CompleteMission, ArenaLab);

ZQD_ENUM(eMISSION_CYCLE_TYPE, uint8_t, None, Daily, Weekly, Monthly, ArenaLabDaily = 11, ArenaLabRound, ArenaLabSeason);

ZQD_ENUM(eRankRewardKindType, uint8_t, None, SoulTower, Duel, GuildCrackBoss, UEventRanking, ArenaLab);

ZQD_ENUM(eRankRewardRankType, uint8_t, None, Ranker, Percentage);

}  // namespace zqd
