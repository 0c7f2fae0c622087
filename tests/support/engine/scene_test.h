#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "base/log.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/scene.h"
#include "engine/scene/time.h"

namespace zqd {

// An empty scene on the stepped clock. An error that the loop logs fails the test unless `TakeErrors` collects it.
class SceneTest : public ::testing::Test, public Trackable {
protected:
    SceneTest() {
        FrameLoop::Reset();
        FrameLoop::UseSteppedTime();
        LogWritten() += Bind(this, [this](LogLevel level, const std::string& text) {
            if (level >= LogLevel::Error) errors_.Add(text);
        });
    }
    ~SceneTest() override { FrameLoop::Reset(); }

    // The scene goes here, while the members of a derived fixture still live.
    void TearDown() override {
        FrameLoop::Reset();
        for (const std::string& error : TakeErrors()) ADD_FAILURE() << "Logged: " << error;
    }

    // A new object with one component.
    template <typename T>
    static Ref<T> Make(std::string name = "Object", const Ref<SceneObject>& parent = {}) {
        return SceneObject::Create(std::move(name), parent)->AddComponent<T>();
    }

    static void Step(int frames = 1) {
        while (frames-- > 0) FrameLoop::Step();
    }
    static void StepFor(float seconds) { FrameLoop::StepFor(seconds); }

    List<std::string> TakeErrors() { return std::exchange(errors_, {}); }

private:
    List<std::string> errors_;
};

}  // namespace zqd
