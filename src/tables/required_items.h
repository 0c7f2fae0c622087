#pragma once

#include <string>

#include "base/list.h"
#include "net/packets/reward.h"

namespace zqd {

namespace VRL {
class XmlSelector;
}

// What the columns "<prefix>Type_n", "<prefix>Value_n" and "<prefix>Count_n" ask for, without the
// entries that have no kind or no count.
List<CS_RewardData> RequiredItems(const VRL::XmlSelector& row, const std::string& prefix);

}  // namespace zqd
