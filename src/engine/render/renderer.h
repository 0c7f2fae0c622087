#pragma once

#include "base/shared.h"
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
};

}  // namespace zqd
