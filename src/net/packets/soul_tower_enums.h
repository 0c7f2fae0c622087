/*
 * Declares the one-byte enumerations and flag sets for entering, requesting, starting and resuming
 * the soul towers.
 */
#pragma once

#include <cstdint>

#include "base/enum.h"

// Enumerations for the two soul towers.
namespace zqd {

ZQD_ENUM(eSoulTowerEnterTimeResetType, uint8_t, None, Daily, TimeReset);

// Each part has its own bit, so one byte can ask for several: PlayData_1 with PortalData is 1 + 16
// = 17.
ZQD_FLAGS(eSoulTower_RequestFlag, uint8_t, None = 0, PlayData_1 = 1, PlayData_2 = 2, RepeatRewardData_1 = 4,
          RepeatRewardData_2 = 8, PortalData = 16, Tower2Config = 32);

ZQD_FLAGS(eSoultowerFlag, uint8_t, None = 0, SeasonFinished = 1, UseSeasonFinishedInfo = 2);

ZQD_ENUM(eSoulTowerResumeResult, uint8_t, Success, InvalidResumeData, SeasonExpired, LastFloorFinished);

ZQD_ENUM(eSoulTower2StartResult, uint8_t, Success, SupportNotFound, FriendNotFound);

ZQD_FLAGS(eSoulTower_2_Flags, uint8_t, None = 0, ShowRepeatReward = 1);

}  // namespace zqd
