#include "qjlib/engine/qj_camera_effect.h"

#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/render_target.h"
#include "engine/scene/describe.h"
#include "engine/scene/scene_object.h"
#include "qjlib/engine/widget_shader.h"

namespace zqd {
namespace {

constexpr int kTargetSide = 128;

}  // namespace

ZQD_DESCRIBE(QJ_CameraEffect) {}

void QJ_CameraEffect::Blur() {
    const Shared<Shader> shader = WidgetShader::FindShader(shaders::kFastBlur);
    if (!mBlurMaterial || mBlurMaterial->GetShader() != shader) mBlurMaterial = MakeShared<Material>(shader);

    ReleaseTarget();
    mRenderTexture = RenderTarget::GetTemporary(kTargetSide, kTargetSide);
    if (!mThisCamera) mThisCamera = GetComponent<Camera>();
    mThisCamera->SetTargetTexture(mRenderTexture);
}

void QJ_CameraEffect::OnDestroyed() {
    ReleaseTarget();
}

void QJ_CameraEffect::ReleaseTarget() {
    if (mThisCamera && mThisCamera->TargetTexture() == mRenderTexture) mThisCamera->SetTargetTexture({});
    RenderTarget::ReleaseTemporary(std::exchange(mRenderTexture, nullptr));
}

}  // namespace zqd
