#pragma once

#include "base/shared.h"
#include "engine/scene/component.h"

namespace zqd {

class Camera;
class Material;
class RenderTarget;

// Turns the camera of its object away from the screen to a small target, which shows blurred when it is enlarged.
class QJ_CameraEffect : public Component {
    ZQD_COMPONENT(QJ_CameraEffect, Component);

public:
    // Holds until this component is destroyed.
    void Blur();
    // For whoever shows the camera's target.
    const Shared<Material>& BlurMaterial() const { return mBlurMaterial; }

private:
    void OnDestroyed() override;
    void ReleaseTarget();

    Shared<Material> mBlurMaterial;
    Shared<RenderTarget> mRenderTexture;
    Ref<Camera> mThisCamera;
};

}  // namespace zqd
