/*
 * Tells apart the server's three listening doors.
 */
#pragma once

#include <cstdint>

#include "base/enum.h"

namespace zqd::standin {

// Each value's number indexes `Server::doors_`, an array of three.
ZQD_ENUM(ServerKind, uint8_t, Login, Game, Content);

}  // namespace zqd::standin
