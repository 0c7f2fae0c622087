// The cycles of the periodic missions. What advances a mission is not followed; a new cycle starts its missions at
// zero again.

#include "standin/areas/missions.h"

#include "base/shared_list.h"
#include "battle/game_calculator.h"
#include "net/packets/mission.h"

namespace zqd::standin {

namespace {

DateTime CycleBegin(eMISSION_CYCLE_TYPE cycle, DateTime time) {
    switch (cycle) {
        case eMISSION_CYCLE_TYPE::Daily: return time.Date();
        case eMISSION_CYCLE_TYPE::Weekly: return GameCalculator::GetWeeklyBeginTime(time, DayOfWeek::Monday);
        case eMISSION_CYCLE_TYPE::Monthly: return DateTime(time.Year(), time.Month(), 1);
        default: return DateTime::MinValue();
    }
}

}  // namespace

void ResetEndedCycles(G2C_MissionGetAck& held, DateTime now) {
    const DateTime last = held.server_time;
    held.server_time = now;
    if (last == DateTime::MinValue()) return;
    for (const Shared<CS_MissionData>& mission : OrEmpty(held.mission_list)) {
        if (CycleBegin(mission->cycle_type, now) <= CycleBegin(mission->cycle_type, last)) continue;
        mission->progress_value = 0;
        mission->is_completed = false;
        mission->is_taked = false;
    }
}

}  // namespace zqd::standin
