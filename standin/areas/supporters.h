#pragma once

#include <optional>
#include <string>

#include "base/shared.h"
#include "base/shared_list.h"
#include "net/packets/fwd.h"

namespace zqd::standin {

class Peer;

// Lends the chosen supporter for one battle: a friend's or the game's card then rests, a mercenary is paid in gold.
// Null for no supporter; `refused` when the choice cannot be lent (resting, unknown or unaffordable).
Shared<CS_SupportCardData> LendSupporter(Peer& peer, const Shared<CS_SupportSelectData>& choice, bool& refused);

// What a watched video does to the supporters' rests, as the client's value text names the supporter.
void AddSupporterActions(Peer& peer, int ad_idn, const std::optional<std::string>& value,
                         SharedList<Shared<CS_AdRewardActionData>>& actions);

}  // namespace zqd::standin
