#pragma once

#include <cstdint>
#include <string>

#include "base/format.h"
#include "base/list.h"
#include "core/singleton.h"

namespace zqd {

// The achievements and leaderboards of the device's game service. A desktop has none, so the calls are only recorded.
class PlatformGames : public VRL::Singleton<PlatformGames> {
public:
    void UnlockAchievement(const std::string& id) { Record(Format("unlock {0}", id)); }
    void IncrementAchievement(const std::string& id, int steps) { Record(Format("increment {0} {1}", id, steps)); }
    void ResetAchievement(const std::string& id) { Record(Format("reset {0}", id)); }
    void ResetAllAchievements() { Record("reset all"); }
    void SubmitProgress(const std::string& id, float progress) { Record(Format("progress {0} {1}", id, progress)); }
    void SubmitScore(const std::string& leaderboard, int64_t score) {
        Record(Format("score {0} {1}", leaderboard, score));
    }

    // The latest, oldest first.
    const List<std::string>& Calls() const { return mCalls; }

private:
    static constexpr int kKeptCalls = 100;

    void Record(std::string call) {
        if (mCalls.Count() == kKeptCalls) mCalls.RemoveAt(0);
        mCalls.Add(std::move(call));
    }

    List<std::string> mCalls;
};

}  // namespace zqd
