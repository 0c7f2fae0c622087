#pragma once

#include "base/date_time.h"
#include "net/packets/fwd.h"

namespace zqd::standin {

// Starts the missions of each cycle that has ended since they were last served afresh: daily ones at midnight, weekly
// ones on Monday, monthly ones on the first of the month. Notes the time in the held list.
void ResetEndedCycles(G2C_MissionGetAck& held, DateTime now);

}  // namespace zqd::standin
