#pragma once

#include <string>

namespace zqd {

// The battle items of the account.
class PlayerUseItemData {
public:
    static std::string GetName(int idn);
};

}  // namespace zqd
