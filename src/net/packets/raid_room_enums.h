#pragma once

#include <cstdint>

#include "base/enum.h"

// Enumerations for raid rooms, raid battles and the guild crack boss on a content server.
namespace zqd {

ZQD_ENUM(eRaidRewardTimerType, uint8_t, Select, WaitingReward, LeaderBonus, WaitingLeaderBonus, WaitingResult,
         WaitingContinue);

ZQD_FLAGS(eRGCB_SYNC_FLAG, uint8_t, None = 0, IsBoss = 1, Hide = 2);

ZQD_ENUM(eRaidGuildCrackBossPlayerNotifyType, uint8_t, PlayerEnter, PlayerExit);

}  // namespace zqd
