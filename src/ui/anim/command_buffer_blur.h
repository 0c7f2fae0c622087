#pragma once

#include "base/shared.h"
#include "engine/scene/component.h"

namespace zqd {

class Camera;
class CommandBuffer;
class Material;
class Shader;
class UIWidget;

// Has a camera publish a blurred copy of its opaque picture as "_GrabBlurTexture", for one widget's material.
class CommandBufferBlur : public Component {
    ZQD_COMPONENT(CommandBufferBlur, Component);

public:
    void Init();
    void UnInit();

    Ref<Camera> m_TargetCamera;
    Ref<UIWidget> m_TargetWidget;
    Shared<Shader> m_BlurShader;

protected:
    void OnStart() override;
    void OnEnabled() override { Cleanup(); }
    void OnDisabled() override { Cleanup(); }

private:
    void Cleanup();
    void OnWidgetRender(Shared<Material> material);

    Shared<Material> mBlurMaterial;
    Shared<CommandBuffer> mCmdBuff;
    bool mIsinit = false;
};

}  // namespace zqd
