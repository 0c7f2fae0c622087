#pragma once

#include <string>

#include "base/ref.h"
#include "net/packets/fwd.h"
#include "player/record_lists.h"

namespace zqd {

class UIWidget;

// The tooltip of a row's bonus rewards: a heading, then each reward's plain name and count on a line of its own.
// `first` leaves out the rewards before it.
void OpenRewardListTooltip(const Ref<UIWidget>& anchor, const std::string& heading_key,
                           const Records<CS_RewardData>& rewards, int first = 0);

}  // namespace zqd
