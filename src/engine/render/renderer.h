#pragma once

#include <array>
#include <span>
#include <vector>
#include "base/shared.h"
#include "base/vector.h"

#include "engine/render/drawable.h"
#include "engine/render/texture.h"

namespace zqd {

struct RenderStats {
    int draw_calls = 0;
    int quads = 0;
};

// A flat picture without see-through pixels, drawn whole in the render queue of its draw call. Where it hides the whole
// view of a camera that sees its layer, what that camera would draw before it need not be drawn.
struct ViewCover {
    int layer = 0;
    int render_queue = 0;
    // In the world, in their order around it.
    std::array<Vector3, 4> corners;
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

    // The covers of this frame, given before it is drawn; they hold until the next are given.
    static void SetCovers(std::span<const ViewCover> covers);
    // Below this render queue, what lies on the layer is hidden from every camera that sees it; the lowest number when
    // some camera sees it whole, or none sees it.
    static int CoveredBelow(int layer);
};

}  // namespace zqd
