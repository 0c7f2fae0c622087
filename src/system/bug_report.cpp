/*
 * Gathers critical bug texts and a trail of player actions in file-wide lists, which BugToString
 * joins into one text. Reporting empties a list, so an entry appears in one report only.
 */
#include "system/bug_report.h"

#include <utility>

#include "base/format.h"
#include "base/text.h"
#include "system/halv_time.h"

namespace zqd {

namespace {

bool mCriticalBugIgnore = false;
List<std::string> mCriticalBugList;
List<std::string> mGameActionQueue;

}  // namespace

std::string BugReport::AddCriticalBug(std::string text) {
    if (!mCriticalBugIgnore) mCriticalBugList.Add(text);
    return text;
}

void BugReport::SetCriticalBugIgnore(bool ignore) {
    mCriticalBugIgnore = ignore;
}

std::string BugReport::BugToString(bool includeActionLog) {
    std::string report;
    for (const std::string& bug : std::exchange(mCriticalBugList, {})) report += bug + "\n";
    // Without the flag the actions stay queued for a later report. Two entries a and b give
    // "a->b->" and a line break.
    if (includeActionLog && !mGameActionQueue.IsEmpty())
        report += Join("->", std::exchange(mGameActionQueue, {})) + "->\n";
    return report;
}

void BugReport::AddGameActionLog(eGAME_ACTION_LOG_TYPE type, const List<std::string>& params) {
    if (mGameActionQueue.Count() > GAME_ACTION_LOG_MAX) mGameActionQueue.RemoveAt(0);
    const std::string entry = Format("[{0}][{1}]", type, HalvTime::REAL_TIME().ToString("mm:ss"));
    mGameActionQueue.Add(params.IsEmpty() ? entry : entry + ":" + Join(",", params));
}

}  // namespace zqd
