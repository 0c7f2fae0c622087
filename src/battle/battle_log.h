#pragma once

#include <string>

#include "base/format.h"
#include "net/packets/fwd.h"

namespace zqd {

// The switch of the battle log, where all that log can see it. `Battle` derives from it.
struct BattleLogSwitch {
    static inline bool BATTLE_LOG_ENABLE = true;
};

// The records' fields while the log is on, and otherwise only their class names.
std::string ToString(const BattleAction& action);
std::string ToString(const CardAction& action);

}  // namespace zqd
