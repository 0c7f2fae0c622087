/*
 * Numbers the arena tiers from Bronze at 0 to Diamond at 4, with Max as 5, and defines the
 * combinable arena flag bits.
 */
#pragma once

#include <cstdint>

#include "base/enum.h"

// Enumerations for the arena league.
namespace zqd {

ZQD_ENUM(eARENA_LEAGUE_TIER, uint8_t, Bronze, Silver, Gold, Platinum, Diamond, Max);

ZQD_FLAGS(eArenaFlag, uint8_t, None = 0, Closed = 1, SeasonFinished = 2, UseSeasonFinishedInfo = 4);

ZQD_FLAGS(eArenaPlayerOptionFlag, uint8_t, None = 0, NotMatchPrevUser = 1, NotMatchAI = 2);

ZQD_ENUM(eArenaOpenResult, uint8_t, Success, SeasonClosed);

}  // namespace zqd
