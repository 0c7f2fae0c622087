#pragma once

#include "base/shared.h"
#include "engine/scene/component.h"

namespace zqd {

class GraphicsDevice;
class Shader;

// While enabled, blurs all that stands in the picture when the camera of its object has finished.
class BlurEffect : public Component {
    ZQD_COMPONENT(BlurEffect, Component);

public:
    // How often the picture is halved before the passes.
    void SetDownsample(int downsample) { downsample_ = downsample; }
    // Widens each pass. Below 1 the sharp picture shows through, so that a blur can fade in from nothing.
    float BlurSize() const { return blur_size_; }
    void SetBlurSize(float size) { blur_size_ = size; }
    int Iterations() const { return iterations_; }
    void SetIterations(int iterations) { iterations_ = iterations; }
    // Empty: the fast blur.
    void SetBlurShader(Shared<Shader> shader) { shader_ = std::move(shader); }

    // For the renderer: blurs the device's present target.
    void Apply(GraphicsDevice& device) const;

private:
    int downsample_ = 1;
    float blur_size_ = 3;
    int iterations_ = 2;
    Shared<Shader> shader_;
};

}  // namespace zqd
