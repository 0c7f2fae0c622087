#pragma once

#include "base/date_time.h"
#include "net/packets/fwd.h"

namespace zqd::standin {

// Opens the next check-in once a calendar day has passed since the last one, while the period has days left.
void RollAttendance(CS_AttendnaceData& data, DateTime now);

}  // namespace zqd::standin
