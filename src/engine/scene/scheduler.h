#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/delegate.h"
#include "base/routine.h"

namespace zqd {

class Component;

// Steps the routines and makes the delayed calls of all components, in the order in which they were started.
class Scheduler {
public:
    void Start(Component& owner, const Routine& routine, std::string_view name);
    // All of the owner's routines, or those of one name.
    void Stop(const Component& owner, std::optional<std::string_view> name = {});

    void AddCall(Component& owner, float seconds, Action call);
    bool HasCall(const Component& owner, const Action& call) const;
    // All of the owner's calls, or the equal ones.
    void CancelCalls(const Component& owner, const Action* call = nullptr);

    void RunDue();
    void RunEndOfFrame();
    void Clear();

private:
    struct Running {
        Routine routine;
        // Only compared. The routines of a component are stopped before it is freed.
        const Component* owner = nullptr;
        std::string name;
        RoutineWait::Kind wait = RoutineWait::Kind::NextFrame;
        int64_t frame = 0;
        double due = 0;
    };
    struct DelayedCall {
        Ref<Component> owner;
        Action call;
        int64_t frame = 0;
        double due = 0;
    };

    static bool IsDue(const Running& running);
    void Step(size_t index);
    void RunCalls();

    // Entries are appended at any time, but removed only after a pass.
    std::vector<Running> routines_;
    std::vector<DelayedCall> calls_;
};

}  // namespace zqd
