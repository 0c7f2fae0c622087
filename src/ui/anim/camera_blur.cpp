/*
 * Fades a blur in or out through a BlurEffect on its own object. Init() must come first, since it
 * makes the effect; Begin() then replaces any running fade with a new routine.
 */
#include "ui/anim/camera_blur.h"

#include "base/checked.h"
#include "engine/render/blur_effect.h"
#include "engine/render/camera.h"
#include "engine/render/shader.h"
#include "engine/scene/describe.h"
#include "engine/scene/time.h"
#include "qjlib/engine/widget_shader.h"
#include "system/save/save_data.h"

namespace zqd {

ZQD_DESCRIBE(CameraBlur) {
    ZQD_OPTIONAL_FIELDS(m_TargetCamera);
    ZQD_COPIED_FIELDS(m_PostEffectTarget);
}

void CameraBlur::Init(Ref<Camera> camera) {
    m_TargetCamera = std::move(camera);
    std::exchange(mCurrentRoutine, {}).Stop();
    mPostEffectBlur = Object().GetOrAddComponent<BlurEffect>();
    mPostEffectBlur->SetEnabled(false);
}

void CameraBlur::Begin(bool is_out, float duration, float delay) {
    // At low quality no new blur starts, but one already begun can still be faded out.
    if (SaveData::Instance().LowQuality() && !mBlurBegin) return;
    mBlurBegin = !is_out;
    mCurrentRoutine.Stop();
    mCurrentRoutine = StartRoutine(Fade(is_out, duration, delay));
}

Routine CameraBlur::Fade(bool is_out, float duration, float delay) {
    if (!m_PostEffectTarget.m_BlurShader)
        m_PostEffectTarget.m_BlurShader = WidgetShader::FindShader(shaders::kFastBlur);
    // A copy, so the fade keeps its settings to the end even if the fields change meanwhile.
    const PostEffectTarget full = m_PostEffectTarget;
    const Ref<BlurEffect> blur = mPostEffectBlur;
    if (!blur) co_return;
    while (delay > 0) {
        delay -= Time::Delta();
        co_await NextFrame();
    }

    const auto show = [&](float progress) {
        // With 4 iterations, a quarter of the way in gives 1 pass at a quarter of the size; a
        // quarter of the way out gives 3 passes at three quarters.
        const int passes = ToInt(progress * static_cast<float>(full.m_Iteration));
        blur->SetBlurSize((is_out ? 1 - progress : progress) * full.m_BlurSize);
        blur->SetIterations(is_out ? full.m_Iteration - passes : passes);
    };
    blur->SetBlurShader(full.m_BlurShader);
    blur->SetDownsample(full.m_Downsample);
    blur->SetEnabled(true);
    for (float time = 0; time < duration;) {
        show(time / duration);
        time += Time::Delta();
        co_await NextFrame();
    }
    // Lands on the exact end values, also for a duration of 0, which skips the loop.
    show(1);
    if (is_out) blur->SetDownsample(0);
    blur->SetEnabled(!is_out);
}

}  // namespace zqd
