#pragma once

#include "engine/render/texture.h"

namespace zqd {

// A texture that is drawn into. Its pixels exist only on the graphics device.
class RenderTarget : public Texture {
public:
    RenderTarget(int width, int height) : Texture(NoPixels{}, width, height) {}

    // A pooled target with undefined content. Giving one back twice, or giving back none, does nothing.
    static Shared<RenderTarget> GetTemporary(int width, int height);
    static void ReleaseTemporary(const Shared<RenderTarget>& target);
};

}  // namespace zqd
