#pragma once

#include <array>
#include <limits>
#include <vector>

#include "base/delegate.h"
#include "base/shared.h"
#include "base/vector.h"
#include "engine/math/matrix.h"
#include "engine/math/rect.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace zqd {

class Camera;

// Called with a draw call's material just before it is drawn, also in frames that make no picture.
using RenderCallback = Delegate<void(Shared<Material>)>;

// Hides what lies outside a rectangle in the x-y plane of some object.
struct ClipRect {
    Matrix4 world_to_local;
    Rect rect;
    Vector2 softness;  // The width of the fading edge inside the rectangle, in its own units.
};

struct DrawCall {
    static constexpr int kMaxClips = 4;

    // Add the innermost first: those beyond `kMaxClips` are ignored.
    void AddClip(const ClipRect& clip) {
        if (clip_count < kMaxClips) clips[clip_count++] = clip;
    }

    Shared<Mesh> mesh;
    Shared<Material> material;  // Plain when empty.
    int render_queue = kDefaultRenderQueue;
    Matrix4 local_to_world;
    float alpha = 1;
    RenderCallback on_render;
    std::array<ClipRect, kMaxClips> clips;
    int clip_count = 0;
};

// What one camera draws in one frame. Calls are drawn by rising render queue, and in the order of adding within one.
class DrawList {
public:
    explicit DrawList(const Camera& camera, std::vector<DrawCall>& calls) : camera_(camera), calls_(calls) {}

    const Camera& GetCamera() const { return camera_; }
    // The result takes the other settings, and is valid until the next call.
    DrawCall& Add(Shared<Mesh> mesh, Shared<Material> material, int render_queue, const Matrix4& local_to_world);

private:
    const Camera& camera_;
    std::vector<DrawCall>& calls_;
};

// A second base for components that draw. They call `SetDrawn` when they are enabled and disabled.
class Drawable {
public:
    // The scene layer, 0 to 31, that decides which cameras see it.
    virtual int DrawLayer() const = 0;
    // Called in each frame for every camera that sees the layer. It must not call game code.
    virtual void Draw(DrawList& list) = 0;
    // The highest render queue of its calls. A camera whose whole view a cover hides from a higher queue on passes it
    // by.
    virtual int TopRenderQueue() const { return std::numeric_limits<int>::max(); }

protected:
    Drawable() = default;
    Drawable(const Drawable&) {}
    Drawable& operator=(const Drawable&) { return *this; }
    ~Drawable() { SetDrawn(false); }

    void SetDrawn(bool drawn);
    // For one that draws nothing while it is idle: each frame passes it by without asking it, and it keeps its place
    // among the others for the frames in which it draws again.
    void SetIdle(bool idle);

private:
    bool drawn_ = false;
    bool idle_ = false;
};

}  // namespace zqd
