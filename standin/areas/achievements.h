#pragma once

#include <utility>

#include "base/list.h"
#include "base/shared.h"
#include "net/packets/fwd.h"
#include "tables/achievement_info.h"

namespace zqd::standin {

class Account;
class Peer;
class Server;

// Where the account stands in the unfinished achievements of one group, as an update to send.
Shared<CS_AchievementContainer> AchievementUpdate(Peer& peer, eACHIEVE_GROUP_TYPE group);
// Where it stands in every achievement.
Shared<CS_AchievementContainer> AchievementReport(Server& server, Account& account);

// Adds to the progress of the achievements of a group that counts what the account does (gold earned, monsters
// defeated, duels won and so on); a group that reads what the account holds (its cards, its level, its dungeons)
// ignores it. Answers the achievements, with their steps, whose current step is complete and was not reported
// complete before: those of the counted group and those of any group whose holdings have changed since.
List<std::pair<int, int>> AdvanceAchievements(Server& server, Account& account, eACHIEVE_GROUP_TYPE group, int amount);

}  // namespace zqd::standin
