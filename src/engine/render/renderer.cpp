#include "engine/render/renderer.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <ctime>
#include <limits>

#include "base/log.h"
#include "engine/render/blur_effect.h"
#include "engine/render/camera.h"
#include "engine/render/command_buffer.h"
#include "engine/render/drawable.h"
#include "engine/render/graphics_device.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"
#include "engine/window/screen.h"
#include "engine/window/window.h"

namespace zqd {
namespace {

constexpr int kLastOpaqueQueue = 2500;
// The shaders' clock starts again before a float becomes too coarse for it.
constexpr double kShaderTimePeriod = 3600;

// Each drawn one in the order in which it came, and whether it is idle, so that an idle one is passed by without
// reading its own memory.
struct Drawn {
    Drawable* drawable;
    bool idle;
};

// Never destroyed: drawables may outlive this file's other objects at exit.
std::vector<Drawn>& Drawables() {
    static auto& drawables = *new std::vector<Drawn>;
    return drawables;
}

using Order = std::vector<std::pair<int, size_t>>;

constexpr int kUncovered = std::numeric_limits<int>::min();
// How near the edges of the view a cover must reach, in clip units: the centres of the pixels at the edges lie further
// inside on any screen.
constexpr float kCoverTolerance = 1e-4f;

// The render queue of the highest cover of each camera's whole view, and the lowest of those for each layer.
struct Covers {
    std::vector<std::pair<Ref<Camera>, int>> cameras;
    std::array<int, 32> layers;
};

Covers& CoversOfFrame() {
    static auto* covers = new Covers{.cameras = {}, .layers = {}};
    return *covers;
}

// What the covers were last worked out from: the covers, and each enabled camera's mask and view, by rising depth.
struct CoverInputs {
    struct Seen {
        Ref<Camera> camera;
        uint32_t mask = 0;
        Matrix4 world_to_clip;
    };
    std::vector<ViewCover> covers;
    std::vector<Seen> cameras;
    std::vector<Seen> now;  // room for the next frame's
};
static_assert(sizeof(ViewCover) == 2 * sizeof(int) + 12 * sizeof(float), "compared as bytes");

// Whether the covers and the cameras stand as they stood when the covers were last worked out. If not, they are
// kept for the next frame.
bool CoversStandAsTheyStood(std::span<const ViewCover> covers) {
    static auto& last = *new CoverInputs;
    last.now.clear();
    for (const Ref<Camera>& camera : Camera::All()) {
        if (camera && camera->IsActiveAndEnabled()) {
            last.now.push_back({camera, camera->CullingMask(), camera->WorldToClip()});
        }
    }
    const auto same_camera = [](const CoverInputs::Seen& a, const CoverInputs::Seen& b) {
        return a.camera.Get() == b.camera.Get() && a.mask == b.mask &&
               std::memcmp(&a.world_to_clip, &b.world_to_clip, sizeof a.world_to_clip) == 0;
    };
    if (covers.size() == last.covers.size() &&
        (covers.empty() || std::memcmp(covers.data(), last.covers.data(), covers.size_bytes()) == 0) &&
        std::ranges::equal(last.now, last.cameras, same_camera)) {
        return true;
    }
    last.covers.assign(covers.begin(), covers.end());
    last.cameras.swap(last.now);
    return false;
}

// Whether the quad, convex and flat, leaves no point of the camera's view uncovered.
bool HidesView(const Camera& camera, const std::array<Vector3, 4>& corners) {
    const Matrix4 to_clip = camera.WorldToClip();
    std::array<Vector2, 4> at;
    for (size_t i = 0; i < corners.size(); ++i) {
        const Vector4 clip = to_clip * Vector4(corners[i].x, corners[i].y, corners[i].z, 1);
        // Behind the camera, or outside the depths that it draws.
        if (!(clip.w > 0) || !(std::abs(clip.z) <= clip.w)) return false;
        at[i] = {clip.x / clip.w, clip.y / clip.w};
    }
    float area = 0;
    for (size_t i = 0; i < at.size(); ++i) {
        const Vector2 a = at[i];
        const Vector2 b = at[(i + 1) % at.size()];
        area += a.x * b.y - b.x * a.y;
    }
    if (!(std::abs(area) > 0)) return false;
    const float turn = area > 0 ? 1.0f : -1.0f;
    constexpr float kEdge = 1 - kCoverTolerance;
    for (size_t i = 0; i < at.size(); ++i) {
        const Vector2 a = at[i];
        const Vector2 edge = at[(i + 1) % at.size()] - a;
        for (const Vector2 corner :
             {Vector2(-kEdge, -kEdge), Vector2(kEdge, -kEdge), Vector2(kEdge, kEdge), Vector2(-kEdge, kEdge)}) {
            if (!(turn * (edge.x * (corner.y - a.y) - edge.y * (corner.x - a.x)) >= 0)) return false;
        }
    }
    return true;
}

int CoverOf(const Camera& camera) {
    for (const auto& [covered, queue] : CoversOfFrame().cameras) {
        if (covered.Get() == &camera) return queue;
    }
    return kUncovered;
}

// The calls of the drawables that the camera sees, and the order of those that draw something.
void CollectCalls(const Camera& camera, std::vector<DrawCall>& calls, Order& order) {
    DrawList list(camera, calls);
    const std::vector<Drawn>& drawables = Drawables();
    const int cover = CoverOf(camera);
    // By index, because the listeners of a logged failure may change the scene.
    for (size_t i = 0; i < drawables.size(); ++i) {
        if (drawables[i].idle) continue;
        Drawable* drawable = drawables[i].drawable;
        if (!camera.Sees(drawable->DrawLayer())) continue;
        if (cover != kUncovered && drawable->TopRenderQueue() < cover) continue;
        LogFailures([&] { drawable->Draw(list); });
    }
    order.clear();
    for (size_t i = 0; i < calls.size(); ++i) {
        const DrawCall& call = calls[i];
        if (call.mesh && call.mesh->QuadCount() > 0 && call.alpha > 0) order.emplace_back(call.render_queue, i);
    }
    std::ranges::sort(order);
}

// Walks the cameras. The lists are members so that a frame allocates nothing.
class ScenePass {
public:
    // Without a device nothing is drawn. An empty `screen` is the window.
    void Run(GraphicsDevice* device, const Shared<RenderTarget>& screen) {
        if (running_) throw Error("A picture was asked for while one was being drawn");
        running_ = true;
        device_ = device;
        screen_ = screen;
        stats_ = {};
        if (device_) {
            device_->BeginPicture(static_cast<float>(std::fmod(Time::Now(), kShaderTimePeriod)));
            device_->SetTarget(screen_);
            device_->Clear(Color::Black());
        }
        cameras_.assign(Camera::All().begin(), Camera::All().end());
        for (const Ref<Camera>& camera : cameras_) {
            if (camera && camera->IsActiveAndEnabled()) LogFailures([&] { RunCamera(*camera); });
            calls_.clear();
        }
        if (device_) device_->SetTarget(screen_);
        running_ = false;
    }

    RenderStats Stats() const { return stats_; }

private:
    void RunCamera(const Camera& camera) {
        Collect(camera);
        if (device_) {
            device_->SetTarget(camera.TargetTexture() ? camera.TargetTexture() : screen_);
            if (camera.GetClearFlags() == ClearFlags::Color) device_->Clear(camera.BackgroundColor());
        }
        const Matrix4 world_to_clip = camera.WorldToClip();
        const auto transparent = std::ranges::upper_bound(order_, kLastOpaqueQueue, {}, &Order::value_type::first);
        Draw({order_.begin(), transparent}, world_to_clip);
        const auto buffers = device_ ? camera.CommandBuffers() : List<Shared<CommandBuffer>>();
        for (const Shared<CommandBuffer>& buffer : buffers) buffer->Execute(*device_);
        Draw({transparent, order_.end()}, world_to_clip);
        for (const Shared<CommandBuffer>& buffer : buffers) buffer->Finish();

        const BlurEffect* blur = device_ ? camera.Object().RawComponent<BlurEffect>() : nullptr;
        if (blur && blur->Enabled()) blur->Apply(*device_);
    }

    void Collect(const Camera& camera) { CollectCalls(camera, calls_, order_); }

    void Draw(std::span<const Order::value_type> order, const Matrix4& world_to_clip) {
        for (const auto& [queue, index] : order) {
            const DrawCall& call = calls_[index];
            LogFailures([&] { call.on_render(call.material); });
            ++stats_.draw_calls;
            stats_.quads += call.mesh->QuadCount();
            if (device_) device_->Draw(call, world_to_clip);
        }
    }

    GraphicsDevice* device_ = nullptr;
    Shared<RenderTarget> screen_;
    std::vector<Ref<Camera>> cameras_;
    std::vector<DrawCall> calls_;
    Order order_;
    RenderStats stats_;
    bool running_ = false;
};

ScenePass scene_pass;
double drawing_seconds = 0;

double ThreadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

const FrameHook kRenderHook(FramePhase::Render, &Renderer::RenderFrame);

}  // namespace

DrawCall& DrawList::Add(Shared<Mesh> mesh, Shared<Material> material, int render_queue, const Matrix4& local_to_world) {
    DrawCall& call = calls_.emplace_back();
    call.mesh = std::move(mesh);
    call.material = std::move(material);
    call.render_queue = render_queue;
    call.local_to_world = local_to_world;
    return call;
}

void Drawable::SetDrawn(bool drawn) {
    if (std::exchange(drawn_, drawn) == drawn) return;
    if (drawn) {
        Drawables().push_back({this, idle_});
    } else {
        std::erase_if(Drawables(), [&](const Drawn& entry) { return entry.drawable == this; });
    }
}

void Drawable::SetIdle(bool idle) {
    if (std::exchange(idle_, idle) == idle || !drawn_) return;
    for (Drawn& entry : Drawables()) {
        if (entry.drawable == this) entry.idle = idle;
    }
}

void Renderer::RenderFrame() {
    if (!Window::IsVisible()) return scene_pass.Run(nullptr, {});
    const double began = ThreadSeconds();
    scene_pass.Run(&GraphicsDevice::Get(), {});
    Window::Present();
    drawing_seconds += ThreadSeconds() - began;
}

Shared<Texture> Renderer::Screenshot() {
    GraphicsDevice& device = GraphicsDevice::Get();
    const Shared<RenderTarget> target = RenderTarget::GetTemporary(Screen::Width(), Screen::Height());
    scene_pass.Run(&device, target);
    RenderTarget::ReleaseTemporary(target);
    return device.ReadTarget();
}

RenderStats Renderer::Stats() {
    return scene_pass.Stats();
}

std::vector<DrawCall> Renderer::CallsOf(const Camera& camera) {
    std::vector<DrawCall> calls;
    Order order;
    CollectCalls(camera, calls, order);
    std::vector<DrawCall> ordered;
    for (const auto& [queue, index] : order) ordered.push_back(std::move(calls[index]));
    return ordered;
}

double Renderer::DrawingSeconds() {
    return drawing_seconds;
}

void Renderer::SetCovers(std::span<const ViewCover> covers) {
    Covers& frame = CoversOfFrame();
    if (covers.empty() && frame.cameras.empty()) return;
    if (CoversStandAsTheyStood(covers)) return;
    frame.cameras.clear();
    frame.layers.fill(kUncovered);
    // Each layer takes the lowest cover of the cameras that see it, and none once one of them has none.
    uint32_t seen_uncovered = 0;
    for (const Ref<Camera>& camera : Camera::All()) {
        if (!camera || !camera->IsActiveAndEnabled()) continue;
        int highest = kUncovered;
        for (const ViewCover& cover : covers) {
            if (cover.render_queue > highest && camera->Sees(cover.layer) && HidesView(*camera, cover.corners)) {
                highest = cover.render_queue;
            }
        }
        const uint32_t mask = camera->CullingMask();
        if (highest == kUncovered) {
            seen_uncovered |= mask;
            continue;
        }
        frame.cameras.emplace_back(camera, highest);
        for (uint32_t layers = mask; layers != 0; layers &= layers - 1) {
            int& lowest = frame.layers[std::countr_zero(layers)];
            lowest = lowest == kUncovered ? highest : std::min(lowest, highest);
        }
    }
    for (uint32_t layers = seen_uncovered; layers != 0; layers &= layers - 1) {
        frame.layers[std::countr_zero(layers)] = kUncovered;
    }
}

int Renderer::CoveredBelow(int layer) {
    const Covers& frame = CoversOfFrame();
    return frame.cameras.empty() ? kUncovered : frame.layers[layer & 31];
}

}  // namespace zqd
