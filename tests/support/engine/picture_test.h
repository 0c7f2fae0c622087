#pragma once

#include <algorithm>
#include <cmath>

#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/window/screen.h"
#include "tests/support/engine/scene_test.h"

namespace zqd {

// A small screen and a camera for which a unit of the plane z = 0 is a pixel, with the origin in the middle.
class PictureTest : public SceneTest {
protected:
    static constexpr int kSide = 128;

    PictureTest() {
        Screen::SetSize(kSide, kSide);
        camera_ = MakeCamera();
    }
    ~PictureTest() override { Screen::SetSize(Screen::kDefaultWidth, Screen::kDefaultHeight); }

    static Ref<Camera> MakeCamera() {
        const Ref<Camera> camera = Make<Camera>("Camera");
        camera->SetFieldOfView(90);
        camera->Object().SetLocalPosition({0, 0, -kSide / 2});
        return camera;
    }

    // Whether a new picture has about that colour at a place.
    static testing::AssertionResult Shows(int x, int y, Color expected, float tolerance = 0.03f) {
        const Color seen = Renderer::Screenshot()->GetPixel(x + kSide / 2, y + kSide / 2);
        const Color off = seen - expected;
        if (std::max({std::abs(off.r), std::abs(off.g), std::abs(off.b)}) <= tolerance)
            return testing::AssertionSuccess();
        return testing::AssertionFailure() << "the picture shows " << seen.ToHex() << ", not " << expected.ToHex();
    }

    Ref<Camera> camera_;
};

}  // namespace zqd
