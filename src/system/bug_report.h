#pragma once

#include <string>

#include "base/enum.h"
#include "base/list.h"

namespace zqd {

ZQD_ENUM(eGAME_ACTION_LOG_TYPE, int32_t, AP = 1, PL, PLF, PO, POF, PC, ND);

// What the next error report carries: the critical bugs noted since the last one, and the player's latest actions.
class BugReport {
public:
    static constexpr int GAME_ACTION_LOG_MAX = 20;

    // Keeps the text for the next report, and gives it back.
    static std::string AddCriticalBug(std::string text);
    static void SetCriticalBugIgnore(bool ignore);
    // Empties what it reports.
    static std::string BugToString(bool includeActionLog);
    static void AddGameActionLog(eGAME_ACTION_LOG_TYPE type, const List<std::string>& params = {});
};

}  // namespace zqd
