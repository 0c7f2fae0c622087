#pragma once

#include <cstdint>

#include "base/enum.h"

// Enumerations for player events and U-events.
namespace zqd {

ZQD_ENUM(ePlayerEventType, uint8_t, None, RewardTake, RewardValue, WeeklyRewardTake, DailyTimeRewardTake);

ZQD_ENUM(eUEventObjectKindType, uint8_t, None, NextTime, NextSec, Daily, Once, Repeat, RankPlayer, RankGuild,
         GemStoreFirst, GemStoreCountLimit);

ZQD_FLAGS(eUEventObjectPlayerFlag, uint8_t, None = 0, IsCompleted = 1, IsTaked = 2);

ZQD_FLAGS(ePlayerEventValueDataState, uint8_t, None = 0, Success = 1, Failed = 2, Current = 4);

ZQD_ENUM(ePlayerEventRewardTakeResult, uint8_t, Success, NotFound, AlreadyTaked, NotEnabled);

ZQD_ENUM(eUEventSectionType, int32_t, None, ImageOnly, Step, Mileage, GameBuff, Ranking, GemStore, _L10N = 255);

ZQD_FLAGS(eUEventData_Step_Flag, uint8_t, None = 0, InfoShow = 1);

ZQD_FLAGS(eUEventFlag, uint8_t, None = 0, HideRepeatCount = 1, ConfigReset = 2);

ZQD_FLAGS(eUEventListFlag, uint8_t, None = 0, AllCompleted = 1);

ZQD_ENUM(eUEventResult, uint8_t, Success, Invalid, Expired);

}  // namespace zqd
