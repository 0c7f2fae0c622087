/*
 * Drives the scene one frame at a time and keeps, for every phase, the list of hooks that other
 * code has added. Run paces frames by the steady clock and Step advances by a given length, but
 * both go through RunPhases, where hooks alternate with the scene's own updates and sweeps. The
 * flags below are shared by all of this, and in_frame keeps frames, Shutdown and Reset from
 * starting inside a callback.
 */
#include "engine/scene/frame_loop.h"

#include <array>
#include <chrono>
#include <thread>
#include <vector>

#include "base/checked.h"
#include "base/log.h"
#include "engine/scene/scene_state.h"
#include "engine/scene/time.h"

namespace zqd {
namespace {

constexpr auto kPausedPoll = std::chrono::milliseconds(50);

bool paused = false;
bool quit_requested = false;
bool in_frame = false;

std::vector<Action>& HooksOf(FramePhase phase) {
    // Built on the first call, so a FrameHook constructed during static initialisation finds the
    // lists ready.
    static std::array<std::vector<Action>, static_cast<size_t>(FramePhase::EndOfFrame) + 1> hooks;
    return hooks[static_cast<size_t>(phase)];
}

void RunPhase(FramePhase phase) {
    std::vector<Action>& hooks = HooksOf(phase);
    // The count is read once, so a hook added meanwhile waits for the phase's next run. Each hook
    // runs from a copy, because adding one may move the vector's elements during the call.
    for (size_t i = 0, count = hooks.size(); i < count; ++i) LogFailures(Action(hooks[i]));
    std::erase(hooks, nullptr);
}

// A frame frees memory, which is only safe while no callback is on the stack.
void RequireBetweenFrames() {
    if (in_frame) throw Error("The frame loop was entered from inside a frame");
}

void RunPhases() {
    SceneState& scene = SceneState::Get();
    in_frame = true;
    RunPhase(FramePhase::Input);
    RunPhase(FramePhase::Services);
    scene.Update();
    RunPhase(FramePhase::Animation);
    scene.LateUpdate();
    scene.Sweep();
    RunPhase(FramePhase::Layout);
    RunPhase(FramePhase::Anchors);
    RunPhase(FramePhase::Geometry);
    RunPhase(FramePhase::Render);
    scene.scheduler.RunEndOfFrame();
    RunPhase(FramePhase::EndOfFrame);
    scene.Sweep();
    in_frame = false;
}

}  // namespace

void FrameLoop::AddHook(FramePhase phase, Action hook) {
    HooksOf(phase).push_back(std::move(hook));
}

void FrameLoop::Run() {
    using Clock = std::chrono::steady_clock;
    while (!quit_requested) {
        const Clock::time_point began = Clock::now();
        if (paused) {
            RunPhase(FramePhase::Input);
            std::this_thread::sleep_for(kPausedPoll);
            continue;
        }
        RunFrame();
        const int limit = Time::FrameRateLimit();
        // Measured from the frame's start, so its work counts: a limit of 60 gives 16666
        // microseconds in all.
        if (limit > 0) std::this_thread::sleep_until(began + std::chrono::microseconds(1'000'000 / limit));
    }
    Shutdown();
}

void FrameLoop::RunFrame() {
    RequireBetweenFrames();
    Time::BeginRealFrame();
    RunPhases();
}

void FrameLoop::UseSteppedTime() {
    Time::stepped_ = true;
}

void FrameLoop::Step(float seconds) {
    RequireBetweenFrames();
    Time::BeginSteppedFrame(seconds);
    RunPhases();
}

void FrameLoop::StepFor(float seconds) {
    // The small subtraction absorbs rounding: 6.0001 steps make 6 frames, while 1.2 still make 2.
    for (int frames = CeilToInt(seconds / kStep - 1e-3f); frames > 0; --frames) Step();
}

void FrameLoop::SetPaused(bool value) {
    if (std::exchange(paused, value) != value) SceneState::Get().SendPaused(value);
}

void FrameLoop::RequestQuit() {
    quit_requested = true;
}

bool FrameLoop::IsQuitRequested() {
    return quit_requested;
}

void FrameLoop::Shutdown() {
    RequireBetweenFrames();
    SceneState::Get().SendQuit();
    SceneState::Get().DestroyAll();
}

void FrameLoop::Reset() {
    RequireBetweenFrames();
    SceneState::Get().DestroyAll();
    Time::Reset();
    paused = quit_requested = false;
}

FrameHook::FrameHook(FramePhase phase, void (*function)()) {
    FrameLoop::AddHook(phase, function);
}

}  // namespace zqd
