#pragma once

#include <string>

namespace zqd {

// The equipment of the account.
class PlayerEquipData {
public:
    static std::string GetName(int idn);
    static std::string GetGradeDesc(int grade);
};

}  // namespace zqd
