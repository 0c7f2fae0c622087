#pragma once

#include "base/shared.h"
#include "net/packets/fwd.h"
#include "tables/achievement_info.h"

namespace zqd::standin {

class Peer;

// Where the account stands in the unfinished achievements of one group, as an update to send.
Shared<CS_AchievementContainer> AchievementUpdate(Peer& peer, eACHIEVE_GROUP_TYPE group);

}  // namespace zqd::standin
