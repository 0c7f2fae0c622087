// The periodic missions: their cycles, which start the missions at zero again, and their progress. What advances a
// mission is the deed that "mission_counts.json" names for it; a cycle's completion mission counts the cycle's other
// missions as they are completed.

#include "standin/areas/missions.h"

#include <algorithm>
#include <string>

#include "base/checked.h"
#include "base/error.h"
#include "base/format.h"
#include "base/shared_list.h"
#include "battle/game_calculator.h"
#include "net/packets/arena_lab.h"
#include "net/packets/mission.h"
#include "standin/accounts.h"
#include "standin/areas/arena_lab.h"
#include "standin/server.h"

namespace zqd::standin {

namespace {

// When the cycle under way at `now` began.
DateTime CycleBegin(eMISSION_CYCLE_TYPE cycle, DateTime now, const ArenaLabCycles& lab) {
    // At 14:30 on a Wednesday, the daily cycles began at 00:00 that day and the weekly one on that
    // week's Monday.
    switch (cycle) {
        case eMISSION_CYCLE_TYPE::Daily:
        case eMISSION_CYCLE_TYPE::ArenaLabDaily: return now.Date();
        case eMISSION_CYCLE_TYPE::Weekly: return GameCalculator::GetWeeklyBeginTime(now, DayOfWeek::Monday);
        case eMISSION_CYCLE_TYPE::Monthly: return DateTime(now.Year(), now.Month(), 1);
        case eMISSION_CYCLE_TYPE::ArenaLabRound: return lab.round_begin;
        case eMISSION_CYCLE_TYPE::ArenaLabSeason: return lab.season_begin;
        // The minimum date is never later than the last serving, so missions of other cycle types
        // are never reset.
        default: return DateTime::MinValue();
    }
}

ArenaLabCycles LabCyclesOf(Server& server, Account& account) {
    const G2C_ArenaLabDataGetAck& lab = ArenaLabHeld(server, account);
    ArenaLabCycles cycles;
    // Without round or season data the minimum date stays, and those missions keep their progress.
    if (lab.round_data) cycles.round_begin = lab.round_data->begin_time;
    if (lab.season_data) cycles.season_begin = lab.season_data->start_time;
    return cycles;
}

// The deed that advances the mission, if the sample names one.
std::optional<Deed> DeedOf(Server& server, int mission_idn) {
    const Json& counts = server.Data().Find("mission_counts");
    // The table is keyed by the mission's number as text. A missing entry means that no deed
    // advances the mission, while an unknown deed name throws.
    const Json* deed = counts.IsObject() ? counts.Find(std::to_string(mission_idn)) : nullptr;
    if (!deed) return std::nullopt;
    const std::optional<Deed> known = ParseEnum<Deed>(deed->AsString());
    if (!known) throw Error(Format("Mission {0} counts \"{1}\", which is no deed", mission_idn, deed->AsString()));
    return known;
}

bool IsOpen(const CS_MissionData& mission) {
    return !mission.is_completed && !mission.is_removed;
}

// Adds to the mission's progress; answers whether that completed it.
bool Advance(CS_MissionData& mission, int amount) {
    // A completed mission is turned away here, so its completion is reported once per cycle.
    if (!IsOpen(mission) || amount <= 0) return false;
    // With a target of 10, progress 8 and amount 5 the sum 13 is cut to 10, which completes the
    // mission. The saturating sum keeps a huge amount from overflowing before the cut.
    mission.progress_value = std::min(mission.mission_value, SaturatingAdd(mission.progress_value, amount));
    mission.is_completed = mission.progress_value >= mission.mission_value;
    return mission.is_completed;
}

Shared<P_MissionCompleteData> Completion(const CS_MissionData& mission) {
    const auto done = MakeShared<P_MissionCompleteData>();
    done->mission_base_type = mission.mission_base_type;
    done->mission_idn = mission.mission_idn;
    done->mission_value = mission.mission_value;
    return done;
}

}  // namespace

void ResetEndedCycles(G2C_MissionGetAck& held, DateTime now, const ArenaLabCycles& lab) {
    // Read before the next line overwrites it, since every cycle is measured against the previous
    // serving.
    const DateTime last = held.server_time;
    held.server_time = now;
    // A list with no time noted yet keeps the progress it came with; only the time is recorded.
    if (last == DateTime::MinValue()) return;
    for (const Shared<CS_MissionData>& mission : OrEmpty(held.mission_list)) {
        // Last served Tuesday 23:50 and now Wednesday 00:10: the daily cycle began after the last
        // serving and restarts, while the weekly one began on Monday and is kept.
        if (CycleBegin(mission->cycle_type, now, lab) <= last) continue;
        mission->progress_value = 0;
        mission->is_completed = false;
        mission->is_taked = false;
    }
}

// Reaching the missions through here applies due resets before anything reads or advances them,
// and guarantees a list that callers may dereference.
G2C_MissionGetAck& HeldMissions(Server& server, Account& account) {
    G2C_MissionGetAck& held = account.Section<G2C_MissionGetAck>("missions");
    if (!held.mission_list) held.mission_list = ShareList<Shared<CS_MissionData>>();
    ResetEndedCycles(held, server.Now(), LabCyclesOf(server, account));
    return held;
}

List<Shared<P_MissionCompleteData>> AdvanceMissions(Server& server, Account& account, Deed deed, int amount) {
    List<Shared<P_MissionCompleteData>> completed;
    const List<Shared<CS_MissionData>>& missions = *HeldMissions(server, account).mission_list;
    // The copied list shares its missions with the account's own, so progress made here is kept.
    for (const Shared<CS_MissionData>& mission : List(missions)) {
        // Completion missions advance only in the inner loop. A mission without a deed compares
        // unequal to every deed and is skipped too.
        if (mission->mission_base_type == eMissionBaseType::CompleteMission ||
            DeedOf(server, mission->mission_idn) != deed)
            continue;
        if (!Advance(*mission, amount)) continue;
        completed.Add(Completion(*mission));
        if (mission->mission_base_type != eMissionBaseType::Normal) continue;
        // Each normal mission completed adds one, whatever the deed's amount: a daily completion
        // mission at 2 of 3 is completed by the next daily one, and is listed after it.
        for (const Shared<CS_MissionData>& whole : missions) {
            if (whole->mission_base_type == eMissionBaseType::CompleteMission &&
                whole->cycle_type == mission->cycle_type && Advance(*whole, 1))
                completed.Add(Completion(*whole));
        }
    }
    return completed;
}

}  // namespace zqd::standin
