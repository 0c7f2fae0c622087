#pragma once

#include "base/shared.h"
#include "engine/scene/component.h"

namespace zqd {

class BlurEffect;
class Camera;
class Shader;

// Fades a blur of its object's camera in and out, on scaled time. At low quality no blur begins.
class CameraBlur : public Component {
    ZQD_COMPONENT(CameraBlur, Component);

public:
    // The blur at full strength.
    struct PostEffectTarget {
        Shared<Shader> m_BlurShader;
        int m_Downsample = 2;
        float m_BlurSize = 3;
        int m_Iteration = 2;
    };

    void Init(Ref<Camera> camera);
    void Begin(bool is_out, float duration, float delay);

    Ref<Camera> m_TargetCamera;
    PostEffectTarget m_PostEffectTarget;

private:
    Routine Fade(bool is_out, float duration, float delay);

    Ref<BlurEffect> mPostEffectBlur;
    Routine mCurrentRoutine;
    bool mBlurBegin = false;
};

}  // namespace zqd
