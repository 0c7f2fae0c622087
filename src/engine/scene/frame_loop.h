#pragma once

#include "base/delegate.h"

namespace zqd {

// The places in a frame where the engine's services run, in order.
enum class FramePhase {
    Input,     // The window's events.
    Services,  // Results from outside, such as HTTP.
    // Components start and update; routines and delayed calls run.
    Animation,
    // Components update late; what was destroyed so far goes.
    Layout,    // Rows and columns.
    Anchors,   // Widgets follow what they are anchored to.
    Geometry,  // Widgets bring their meshes up to date.
    Render,
    // Routines that wait for the end of the frame run.
    EndOfFrame,
    // What was destroyed since goes.
};

// Drives the scene, by the real clock or step by step. An exception in a hook is reported and the frame goes on.
class FrameLoop {
public:
    static constexpr float kStep = 1.f / 60;

    // The hooks of a phase run in the order of adding. One whose owner is gone is dropped.
    static void AddHook(FramePhase phase, Action hook);

    // Runs frames by the real clock until `RequestQuit`, then shuts down.
    static void Run();
    static void RunFrame();

    // Switches to stepped mode, in which every clock moves only by steps. `Step` does so itself.
    static void UseSteppedTime();
    // One frame of the given length.
    static void Step(float seconds = kStep);
    // Frames of `kStep` until that much real time has passed.
    static void StepFor(float seconds);

    // Tells the components of a change. `Run` makes no frames while paused, but for the input phase.
    static void SetPaused(bool paused);

    static void RequestQuit();
    static bool IsQuitRequested();
    // Between frames: sends the quit callback and destroys the scene.
    static void Shutdown();
    // Between frames: destroys the scene and puts the clocks and flags back to their start. The hooks stay.
    static void Reset();
};

// Adds a hook for the whole run: `const FrameHook kHook(FramePhase::Services, &PollRequests);`
struct FrameHook {
    FrameHook(FramePhase phase, void (*function)());
};

}  // namespace zqd
