/*
 * Declares flag sets whose named values are single bits, so that they can be combined, and one
 * plain enumeration.
 */
#pragma once

#include <cstdint>

#include "base/enum.h"

// Enumerations for cards, decks, card pieces and collections.
namespace zqd {

ZQD_FLAGS(eCARD_CONFIG_HAS_FLAGS, int32_t, None = 0, DisableGoldLevelUP = 1, LevelMaxAccountMax = 2,
          GoldLevelUpByExp = 4, StatusFuncMinMaxLegacy = 8);

ZQD_FLAGS(eCardDiscussionConfigFlag, uint8_t, None = 0, RecommendToggleDisable = 1, ScoreMinZero = 2);

ZQD_FLAGS(eCardExtractionDropExpFlags, uint8_t, None = 0, HasAll = 1);

// There is no None here, so a zero value already means Piece.
ZQD_ENUM(eP_CardMakeType, uint8_t, Piece);

ZQD_FLAGS(eCardPieceExtractionGuaranteeFlag, uint8_t, None = 0, MileageReset = 1);

}  // namespace zqd
