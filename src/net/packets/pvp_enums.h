/*
 * Names the kinds of challenge and one set of outcomes shared by the request, cancel and response
 * packets.
 */
#pragma once

#include <cstdint>

#include "base/enum.h"

// Enumerations for challenges between players.
namespace zqd {

ZQD_ENUM(ePvPType, uint8_t, None, PvPUser, PvPFriend);

ZQD_ENUM(ePvPRequestResult, uint8_t, Success, Offline, InBattle, Reject, AutoReject, Block, OtherRequest,
         InvalidRequest, EmptyCards, ServerError, Accept, AlreadyAccepted, Cancel, RejectTimeout);

}  // namespace zqd
