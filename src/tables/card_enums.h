#pragma once

#include <cstdint>

#include "base/enum.h"

// The enumerations of the card tables. `eMANAGE_FILTER_FLAG` travels, so it is with the packets.
namespace zqd {

ZQD_ENUM(eCARD_RACE_TYPE, int32_t, None, Human, Monster, Fairy, Dragon, Teuton, Angel, Devil, Unknown, _MAX_ = 99);

ZQD_ENUM(eCARD_TYPE, int32_t, None, Tanker, Dealer, Support, Tactics, Balance, Unknown, _MAX_ = 99);

// What may not be done with a card.
ZQD_FLAGS(eCARD_FILTER_FLAG, int32_t, None = 0, CannotSummon = 1, CannotPieceExt = 2, CannotUseEnchant = 4,
          CannotCardEnchant = 8);

}  // namespace zqd
