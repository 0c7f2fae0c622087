#pragma once

#include <string>

namespace zqd {

// The cards of the account.
class PlayerCardData {
public:
    static std::string GetName(int idn);
    static std::string GetGradeDesc(int grade);
};

}  // namespace zqd
