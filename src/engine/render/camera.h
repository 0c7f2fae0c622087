#pragma once

#include <cstdint>
#include <optional>

#include "base/enum.h"
#include "base/list.h"
#include "base/ref.h"
#include "base/shared.h"
#include "base/vector.h"
#include "engine/math/color.h"
#include "engine/math/matrix.h"
#include "engine/scene/component.h"

namespace zqd {

class CommandBuffer;
class RenderTarget;

// `Depth` and `Nothing` both draw over what earlier cameras drew.
ZQD_ENUM(ClearFlags, int32_t, Color = 2, Depth = 3, Nothing = 4);

// A perspective view along its object's z axis, with x to the right and y up; the object's scale does not matter.
// Cameras draw by rising depth. Screen points are in pixels from the bottom left corner.
class Camera : public Component {
    ZQD_COMPONENT(Camera, Component);

public:
    // The enabled cameras, by rising depth. Loop over a copy if the loop calls anybody back.
    static const List<Ref<Camera>>& All();
    // The deepest enabled camera that sees the layer and draws to the screen.
    static Ref<Camera> ForLayer(int layer);

    // Vertical, in degrees.
    float FieldOfView() const { return field_of_view_; }
    void SetFieldOfView(float degrees) { field_of_view_ = degrees; }
    float Depth() const { return depth_; }
    void SetDepth(float depth) { depth_ = depth; }
    uint32_t CullingMask() const { return culling_mask_; }
    void SetCullingMask(uint32_t mask) { culling_mask_ = mask; }
    bool Sees(int layer) const { return (culling_mask_ >> (layer & 31) & 1) != 0; }
    ClearFlags GetClearFlags() const { return clear_flags_; }
    void SetClearFlags(ClearFlags flags) { clear_flags_ = flags; }
    Color BackgroundColor() const { return background_color_; }
    void SetBackgroundColor(Color color) { background_color_ = color; }
    // Empty: the screen.
    const Shared<RenderTarget>& TargetTexture() const { return target_; }
    void SetTargetTexture(Shared<RenderTarget> target) { target_ = std::move(target); }

    int PixelWidth() const;
    int PixelHeight() const;
    float Aspect() const;
    Matrix4 WorldToClip() const;

    // The z of a screen or viewport point is its distance in front of the camera. Viewport points run from 0 to 1.
    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    // Where the ray through a screen point meets an object's x-y plane, in that object's units; none if it misses.
    std::optional<Vector2> ScreenToPlane(Vector2 screen, const Matrix4& world_to_local) const;

    // The buffers run after the camera's opaque draw calls (render queues up to 2500) and before the others.
    void AddCommandBuffer(Shared<CommandBuffer> buffer);
    void RemoveCommandBuffer(const Shared<CommandBuffer>& buffer);
    const List<Shared<CommandBuffer>>& CommandBuffers() const { return command_buffers_; }

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    // Half the width and height of what is seen at a distance of 1.
    Vector2 HalfViewAtOne() const;

    float field_of_view_ = 30;
    float depth_ = 0;
    uint32_t culling_mask_ = ~0u;
    ClearFlags clear_flags_ = ClearFlags::Color;
    Color background_color_{0, 0, 0, 1};
    Shared<RenderTarget> target_;
    List<Shared<CommandBuffer>> command_buffers_;
};

}  // namespace zqd
