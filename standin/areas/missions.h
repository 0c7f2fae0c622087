#pragma once

#include "base/date_time.h"
#include "base/list.h"
#include "base/shared.h"
#include "net/packets/fwd.h"
#include "standin/areas/quest_progress.h"

namespace zqd::standin {

// When the arena lab's round and season under way began; the minimum date when the account has none.
struct ArenaLabCycles {
    DateTime round_begin = DateTime::MinValue();
    DateTime season_begin = DateTime::MinValue();
};

// Starts the missions of each cycle that has begun since they were last served afresh: daily ones at midnight, weekly
// ones on Monday, monthly ones on the first of the month, the arena lab's with its day, its round and its season.
// Notes the time in the held list.
void ResetEndedCycles(G2C_MissionGetAck& held, DateTime now, const ArenaLabCycles& lab);

// The account's missions, with the cycles that have ended since started anew.
G2C_MissionGetAck& HeldMissions(Server& server, Account& account);

// Adds the deed to the missions that count it, up to each one's target. A mission that reaches it is complete, and
// counts towards its cycle's completion mission. Answers the missions completed so.
List<Shared<P_MissionCompleteData>> AdvanceMissions(Server& server, Account& account, Deed deed, int amount);

}  // namespace zqd::standin
