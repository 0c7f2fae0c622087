#pragma once

#include <string>

namespace zqd {

// The raids of the account.
class PlayerRaidData {
public:
    static std::string GetBossName(int raid_idn);
};

}  // namespace zqd
