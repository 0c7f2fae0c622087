/*
 * Keeps routines and delayed calls in two lists and moves them on by frame number and scaled time.
 * A routine takes its first step inside `Start`, and later ones in `RunDue` or `RunEndOfFrame`.
 * What runs in a pass may add or cancel entries, so the passes go by index and erasing waits for
 * their end.
 */
#include "engine/scene/scheduler.h"

#include "base/log.h"
#include "engine/scene/component.h"
#include "engine/scene/time.h"

namespace zqd {
namespace {

// Sixty steps of a sixtieth add up to a second, whichever way they were rounded.
constexpr double kSlack = 1e-5;

}  // namespace

void Scheduler::Start(Component& owner, const Routine& routine, std::string_view name) {
    routine.MarkScheduled();
    routines_.push_back({routine, &owner, std::string(name)});
    Step(routines_.size() - 1);
}

void Scheduler::Stop(const Component& owner, std::optional<std::string_view> name) {
    for (size_t i = 0, count = routines_.size(); i < count; ++i) {
        if (routines_[i].owner == &owner && (!name || routines_[i].name == *name)) routines_[i].routine.Stop();
    }
}

void Scheduler::AddCall(Component& owner, float seconds, Action call) {
    calls_.push_back({&owner, std::move(call), Time::FrameCount(), Time::Now() + seconds});
}

bool Scheduler::HasCall(const Component& owner, const Action& call) const {
    for (const DelayedCall& delayed : calls_) {
        if (delayed.owner == &owner && delayed.call && delayed.call == call) return true;
    }
    return false;
}

void Scheduler::CancelCalls(const Component& owner, const Action* call) {
    for (DelayedCall& delayed : calls_) {
        // Clearing the owner only marks the entry: `RunCalls` passes it by and erases it after its
        // loop.
        if (delayed.owner == &owner && (!call || delayed.call == *call)) delayed.owner = nullptr;
    }
}

bool Scheduler::IsDue(const Running& running) {
    if (running.frame == Time::FrameCount()) return false;
    switch (running.wait) {
        case RoutineWait::Kind::NextFrame: return true;
        // `RunEndOfFrame` steps these.
        case RoutineWait::Kind::EndOfFrame: return false;
        case RoutineWait::Kind::Seconds: return !(Time::Now() + kSlack < running.due);
    }
    return false;
}

void Scheduler::Step(size_t index) {
    // A copy, since the step may start another routine and so make the vector move its entries.
    // The entry is looked up anew afterwards for the same reason.
    const Routine routine = routines_[index].routine;
    LogFailures([&] { routine.Step(); });
    const RoutineWait wait = routine.Wait();
    Running& running = routines_[index];
    running.wait = wait.kind;
    running.frame = Time::FrameCount();
    running.due = Time::Now() + wait.seconds;
}

void Scheduler::RunCalls() {
    for (size_t i = 0; i < calls_.size(); ++i) {
        DelayedCall& delayed = calls_[i];
        if (!delayed.owner || delayed.frame == Time::FrameCount() || Time::Now() + kSlack < delayed.due) continue;
        const bool doomed = delayed.owner->IsDestroying();
        // Taken out before it runs, as the call may add others and so move this entry, which is
        // not touched again in the loop.
        const Action call = delayed.call.Take();
        if (!doomed) LogFailures(call);
    }
    std::erase_if(calls_, [](const DelayedCall& delayed) { return !delayed.owner || !delayed.call; });
}

void Scheduler::RunDue() {
    RunCalls();
    for (size_t i = 0; i < routines_.size(); ++i) {
        if (IsDue(routines_[i])) Step(i);
    }
}

void Scheduler::RunEndOfFrame() {
    // The count is fixed first: a routine started by one of these steps has had its own first step
    // already, and its wait for an end of frame means the next one.
    for (size_t i = 0, count = routines_.size(); i < count; ++i) {
        if (routines_[i].wait == RoutineWait::Kind::EndOfFrame) Step(i);
    }
    std::erase_if(routines_, [](const Running& running) { return running.routine.IsDone(); });
}

void Scheduler::Clear() {
    routines_.clear();
    calls_.clear();
}

}  // namespace zqd
