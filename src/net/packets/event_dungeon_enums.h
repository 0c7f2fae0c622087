#pragma once

#include <cstdint>

#include "base/enum.h"

// Enumerations for event dungeons and battle events.
namespace zqd {

ZQD_ENUM(eEventDungeonStartResult, uint8_t, Success, TimeNotAvailable, SupportNotFound, FriendNotFound,
         GameItemNotEnough);

ZQD_ENUM(eBATTLE_EVENT_ACTIVE_TYPE, uint8_t, None, PlayTimeTotal, StepFinish, StepBegin);

ZQD_ENUM(eBATTLE_EVENT_RESULT_TYPE, uint8_t, None, DirectReward, AddStep, AddMonster);

ZQD_ENUM(eBATTLE_EVENT_CONDITION_TYPE, uint8_t, None, S_ActiveRate, S_AccountLevel);

ZQD_ENUM(eEVENTDUNGEON_TIME_TYPE, uint8_t, None, Time, Daily, Weekly);

ZQD_ENUM(eEVENTDUNGEON_ENTER_CONDITION_TYPE, uint8_t, None, CardRace, CardType, CardGrade, CardEnchant, CardLevel,
         CardCount, AccountLevel);

ZQD_ENUM(eEVENTDUNGEON_WIN_CONDITION_TYPE, uint8_t, None, TimeOut, AliveCard, TimeDefeat);

ZQD_FLAGS(eEventDungeonFlag, uint8_t, None = 0);

}  // namespace zqd
