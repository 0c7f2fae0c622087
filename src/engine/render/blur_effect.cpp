/*
 * Blurs the device's present target by way of smaller temporaries. Apply copies the target, halves
 * the copy, runs pairs of a sideways and an upright pass over it and draws the result back. Each
 * Pass trades one temporary for the next, so a single one is held between passes.
 */
#include "engine/render/blur_effect.h"

#include <algorithm>

#include "engine/render/graphics_device.h"
#include "engine/scene/describe.h"

namespace zqd {
namespace {

constexpr int kMaxDownsample = 5;
constexpr int kMaxIterations = 8;

// Draws `picture` into a new temporary of its size divided by `divisor`, which takes its place.
void Pass(GraphicsDevice& device, Shared<RenderTarget>& picture, int divisor, const Shared<Material>& material = {}) {
    Shared<RenderTarget> next =
        RenderTarget::GetTemporary(std::max(picture->Width() / divisor, 1), std::max(picture->Height() / divisor, 1));
    device.SetTarget(next);
    device.Blit(picture, material);
    // The old picture goes back only now, after Blit has read it.
    RenderTarget::ReleaseTemporary(std::exchange(picture, next));
}

}  // namespace

ZQD_DESCRIBE(BlurEffect) {
    ZQD_FIELDS(downsample_, blur_size_, iterations_);
}

void BlurEffect::Apply(GraphicsDevice& device) const {
    // Written this way round, the test also turns NaN away.
    if (!(blur_size_ > 0)) return;
    const Shared<RenderTarget> destination = device.Target();
    const int halvings = std::clamp(downsample_, 0, kMaxDownsample);
    // The copy itself makes the first halving, so the loop starts at 1: with 3 halvings, a width
    // of 1920 becomes 960, 480 and 240.
    const int first_divisor = halvings > 0 ? 2 : 1;
    Shared<RenderTarget> picture = RenderTarget::GetTemporary(std::max(device.TargetWidth() / first_divisor, 1),
                                                              std::max(device.TargetHeight() / first_divisor, 1));
    device.CopyTarget(*picture);
    for (int i = 1; i < halvings; ++i) Pass(device, picture, 2);

    const auto material = MakeShared<Material>(shader_ ? shader_ : Shader::Find(shaders::kFastBlur));
    for (int i = 0; i < std::min(iterations_, kMaxIterations); ++i) {
        // Counted in pixels of the halved picture: size 3 with 1 halving gives 1.5, then 2.5 in
        // the next round.
        const float spread = blur_size_ / static_cast<float>(1 << halvings) + static_cast<float>(i);
        material->SetVector("offsets", {spread / static_cast<float>(picture->Width()), 0, 0, 0});
        Pass(device, picture, 1, material);
        material->SetVector("offsets", {0, spread / static_cast<float>(picture->Height()), 0, 0});
        Pass(device, picture, 1, material);
    }

    device.SetTarget(destination);
    // The destination still holds the sharp picture, which a size below 1 lets through.
    device.Blit(picture, {}, Clamp01(blur_size_));
    RenderTarget::ReleaseTemporary(picture);
}

}  // namespace zqd
