/*
 * Sets the result codes and bit flags that the arena lab packets carry.
 */
#pragma once

#include <cstdint>

#include "base/enum.h"

// Enumerations for the arena lab.
namespace zqd {

// Comparing with Success alone does not catch SuccessPrevRoundReward.
ZQD_ENUM(eArenaLabResultType, uint8_t, Success, SeasonClosed, RoundClosed, InvalidPlayData, BanVoteMax,
         SuccessPrevRoundReward, NotExistsCards);

ZQD_FLAGS(eArenaLabDataReqFlag, uint8_t, None = 0, ReqSeasonData = 1, ReqRoundData = 2, ReqPlayRoundData = 16,
          ReqPlayData = 32, ReqBanVoteData = 64, ReqRoundTimes = 128);

// Numbered apart from the request flags: play data is 32 there but 4 here, and 16 means
// ReqPlayRoundData there but ResetRewardData here.
ZQD_FLAGS(eArenaLabDataResFlag, uint8_t, None = 0, ResetSeasonData = 1, ResetRoundData = 2, ResetPlayData = 4,
          ResetPlayRoundData = 8, ResetRewardData = 16, ResetBanVoteData = 32, ResetRoundTimes = 64);

ZQD_FLAGS(eArenaLabSeasonFlag, uint8_t, None = 0, BanDisabled = 1);

ZQD_ENUM(eARENALAB_DeckType, uint8_t, None, Duel);

}  // namespace zqd
