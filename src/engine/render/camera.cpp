/*
 * Keeps the enabled cameras in order of depth and converts points between the world, the viewport
 * and the screen. World points go through the matrix of WorldToClip to the viewport and are then
 * scaled to pixels. The way back needs no inverse matrix: it builds a ray from HalfViewAtOne and
 * the object's place and rotation.
 */
#include "engine/render/camera.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <optional>

#include "engine/render/command_buffer.h"
#include "engine/render/render_target.h"
#include "engine/scene/describe.h"
#include "engine/scene/scene_object.h"
#include "engine/window/screen.h"

namespace zqd {
namespace {

// There is no depth buffer, so the near plane costs no precision, and there is no far one.
constexpr float kNearPlane = 0.001f;

// What a view's matrix is made of. The same bits make the same matrix, so the last few made are kept by them: a frame
// asks for each camera's several times, and a camera rarely moves.
struct ViewKey {
    float field_of_view;
    int width;
    int height;
    Quaternion rotation;
    Vector3 position;
};
// One float, two ints, four floats of rotation and three of position. Padding between them could
// hold stray bytes and make equal keys differ.
static_assert(sizeof(ViewKey) == 10 * sizeof(float), "compared as bytes");

struct KeptView {
    ViewKey key;
    Matrix4 world_to_clip;
};

// Shared by all cameras and filled in turn, so a fifth view replaces the one made first.
std::array<std::optional<KeptView>, 4> kept_views;
size_t next_kept_view = 0;

List<Ref<Camera>>& EnabledCameras() {
    // Never deleted, so that a camera disabled while the program exits still finds the list.
    static auto& cameras = *new List<Ref<Camera>>;
    return cameras;
}

}  // namespace

ZQD_DESCRIBE(Camera) {
    ZQD_FIELDS(field_of_view_, depth_, culling_mask_, clear_flags_, background_color_);
}

const List<Ref<Camera>>& Camera::All() {
    List<Ref<Camera>>& cameras = EnabledCameras();
    const auto shallower = [](const Ref<Camera>& a, const Ref<Camera>& b) { return a->depth_ < b->depth_; };
    // SetDepth and OnEnabled leave the order alone, so it is checked here at each call and mended
    // only when broken.
    if (!std::is_sorted(cameras.begin(), cameras.end(), shallower)) cameras.Sort(shallower);
    return cameras;
}

Ref<Camera> Camera::ForLayer(int layer) {
    Ref<Camera> deepest;
    for (const Ref<Camera>& camera : All()) {
        // Later matches replace earlier ones, so the last in the order wins. With no match the
        // result stays empty.
        if (camera->Sees(layer) && !camera->target_) deepest = camera;
    }
    return deepest;
}

void Camera::OnEnabled() {
    EnabledCameras().Add(this);
}

void Camera::OnDisabled() {
    EnabledCameras().Remove(this);
}

int Camera::PixelWidth() const {
    return target_ ? target_->Width() : Screen::Width();
}

int Camera::PixelHeight() const {
    return target_ ? target_->Height() : Screen::Height();
}

float Camera::Aspect() const {
    return static_cast<float>(PixelWidth()) / static_cast<float>(PixelHeight());
}

Vector2 Camera::HalfViewAtOne() const {
    // At 0 degrees the half height would be 0, which WorldToClip divides by, and towards 180 it
    // grows without bound. At 90 degrees it is 1.
    const float half_height = std::tan(Clamp(field_of_view_, 0.01f, 179.f) / 2 * kDegreesToRadians);
    return {half_height * Aspect(), half_height};
}

Matrix4 Camera::WorldToClip() const {
    const ViewKey key{field_of_view_, PixelWidth(), PixelHeight(), Object().Rotation(), Object().Position()};
    for (const std::optional<KeptView>& kept : kept_views) {
        if (kept && std::memcmp(&kept->key, &key, sizeof key) == 0) return kept->world_to_clip;
    }
    const Vector2 half = HalfViewAtOne();
    // Listed by columns: clip w becomes the distance z, and clip z is the same -kNearPlane for
    // each point. Their quotient is -1 at the near plane and nears 0 far away.
    const Matrix4 projection{{1 / half.x, 0, 0, 0, 0, 1 / half.y, 0, 0, 0, 0, 0, 1, 0, 0, -kNearPlane, 0}};
    const Quaternion unturn = key.rotation.Inverse();
    const Matrix4 world_to_clip = projection * Matrix4::Compose(unturn * -key.position, unturn, Vector3::One());
    kept_views[next_kept_view] = KeptView{key, world_to_clip};
    next_kept_view = (next_kept_view + 1) % kept_views.size();
    return world_to_clip;
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    const Vector4 clip = WorldToClip() * Vector4(world, 1);
    // A point level with the eye has no place in the view, and dividing by its w would give
    // infinities.
    if (clip.w == 0) return {};
    // Maps -1 to 1 onto 0 to 1, so 0.5 becomes 0.75. The returned z is negative behind the camera.
    return {clip.x / clip.w / 2 + 0.5f, clip.y / clip.w / 2 + 0.5f, clip.w};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
    // The direction's z is 1, so multiplying by viewport.z sets the depth along the view axis, not
    // the length of the ray.
    const Vector3 direction(Scale(viewport.XY() * 2 - Vector2::One(), HalfViewAtOne()), 1);
    return Object().Position() + Object().Rotation() * direction * viewport.z;
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    return Scale(WorldToViewportPoint(world), Vector3(PixelWidth(), PixelHeight(), 1));
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    return ViewportToWorldPoint({screen.x / PixelWidth(), screen.y / PixelHeight(), screen.z});
}

std::optional<Vector2> Camera::ScreenToPlane(Vector2 screen, const Matrix4& world_to_local) const {
    const Vector3 eye = Object().Position();
    const Vector3 origin = world_to_local.TransformPoint(eye);
    const Vector3 direction = world_to_local.TransformVector(ScreenToWorldPoint(Vector3(screen, 1)) - eye);
    if (direction.z == 0) return std::nullopt;
    // In the object's own space its plane is z = 0: from z -10 with a direction z of 2, the ray
    // arrives after 5 steps.
    const float distance = -origin.z / direction.z;
    // Turns away planes behind the eye, an eye in the plane itself, and NaN.
    if (!(distance > 0)) return std::nullopt;
    return (origin + direction * distance).XY();
}

void Camera::AddCommandBuffer(Shared<CommandBuffer> buffer) {
    if (buffer) command_buffers_.Add(std::move(buffer));
}

void Camera::RemoveCommandBuffer(const Shared<CommandBuffer>& buffer) {
    command_buffers_.Remove(buffer);
}

}  // namespace zqd
