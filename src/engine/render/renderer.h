#pragma once

#include <vector>
#include "base/shared.h"

#include "engine/render/drawable.h"
#include "engine/render/texture.h"

namespace zqd {

struct RenderStats {
    int draw_calls = 0;
    int quads = 0;
};

// Draws the scene through every camera at the end of each frame. While the window is not shown it only collects and
// orders the draw calls and runs their callbacks, which needs no graphics context.
class Renderer {
public:
    // The frame loop calls this.
    static void RenderFrame();
    // Draws the scene as the last frame left it and returns the picture, with or without a display.
    static Shared<Texture> Screenshot();
    // Of the last frame or screenshot.
    static RenderStats Stats();
    // The calls that the camera would draw now, in their order, without running their callbacks.
    static std::vector<DrawCall> CallsOf(const Camera& camera);
    // The processor time that this thread has spent drawing frames into the window, in seconds, for measuring the
    // work of the rest. The graphics driver's own threads are not in it.
    static double DrawingSeconds();
};

}  // namespace zqd
