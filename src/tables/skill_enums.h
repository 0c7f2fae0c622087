#pragma once

#include <cstdint>

#include "base/enum.h"
#include "net/packets/battle_enums.h"

// The enumerations of the skill table, beside those that travel.
namespace zqd {

ZQD_ENUM(eSKILL_TYPE, int32_t, None, Passive, Active, Theme);

ZQD_ENUM(eSKILL_TARGET_TYPE, int32_t, None, Self, Friend, Friend_All, Enemy, Enemy_All);

// How a function is applied: as a ticking buff, as a continuous one, or once.
ZQD_ENUM(eSKILL_ACTION_TYPE, int32_t, None, Tick, Continue, Direct);

ZQD_ENUM(eSKILL_CONDITION_TYPE, int32_t, None, Race, State, CardType, HPLow, HPHigh);

// The durations of an action that are not seconds.
inline constexpr float kDurationOnce = -1;
inline constexpr float kDurationWhileConditionHolds = -2;
inline constexpr float kDurationEndless = -100;

}  // namespace zqd
