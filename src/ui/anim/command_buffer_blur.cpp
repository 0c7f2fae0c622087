/*
 * Blurs what a camera has drawn and gives it to shaders as a global texture, through a command
 * buffer hung on the camera. The widget's render callback builds and adds the buffer when it is
 * first needed. Enabling, disabling or `UnInit` takes it off, and the next callback on an active
 * component builds another.
 */
#include "ui/anim/command_buffer_blur.h"

#include "base/checked.h"
#include "engine/render/camera.h"
#include "engine/render/command_buffer.h"
#include "engine/render/material.h"
#include "engine/scene/describe.h"
#include "engine/window/screen.h"
#include "qjlib/engine/widget_shader.h"

namespace zqd {
namespace {

Shared<CommandBuffer> MakeBuffer(const Shared<Material>& blur) {
    const auto buffer = MakeShared<CommandBuffer>("Grab screen and blur");
    buffer->GetTemporary("_ScreenCopyTexture");
    buffer->CopyCurrentTarget("_ScreenCopyTexture");
    buffer->GetTemporary("_Temp1", 2);
    buffer->GetTemporary("_Temp2", 2);
    buffer->Blit("_ScreenCopyTexture", "_Temp1");
    buffer->ReleaseTemporary("_ScreenCopyTexture");
    // Each round blurs across and then down, going from _Temp1 to _Temp2 and back, so the result
    // is in _Temp1 after both. The second round reaches twice as far, 4 pixels instead of 2.
    for (const int pixels : {2, 4}) {
        buffer->SetGlobalVector("offsets", {Ratio(pixels, Screen::Width()), 0, 0, 0});
        buffer->Blit("_Temp1", "_Temp2", blur);
        buffer->SetGlobalVector("offsets", {0, Ratio(pixels, Screen::Height()), 0, 0});
        buffer->Blit("_Temp2", "_Temp1", blur);
    }
    buffer->SetGlobalTexture("_GrabBlurTexture", "_Temp1");
    return buffer;
}

}  // namespace

ZQD_DESCRIBE(CommandBufferBlur) {
    ZQD_OPTIONAL_FIELDS(m_TargetCamera, m_TargetWidget, m_BlurShader);
    ZQD_HANDLERS(Init);
}

void CommandBufferBlur::OnStart() {
    if (!mIsinit) Init();
}

void CommandBufferBlur::Init() {
    if (m_TargetWidget) m_TargetWidget->SetRenderCallback(Bind(this, &CommandBufferBlur::OnWidgetRender));
    if (!m_BlurShader) m_BlurShader = WidgetShader::FindShader(shaders::kSeparableBlur);
    mIsinit = true;
}

void CommandBufferBlur::UnInit() {
    Cleanup();
    mBlurMaterial = nullptr;
}

void CommandBufferBlur::Cleanup() {
    // The exchange clears the member, so a second call does nothing and `OnWidgetRender` can build
    // a new buffer.
    if (m_TargetCamera && mCmdBuff) m_TargetCamera->RemoveCommandBuffer(std::exchange(mCmdBuff, nullptr));
}

void CommandBufferBlur::OnWidgetRender(Shared<Material>) {
    if (!IsActiveAndEnabled()) return Cleanup();
    if (mCmdBuff || !m_TargetCamera) return;
    if (!mBlurMaterial) mBlurMaterial = MakeShared<Material>(m_BlurShader);
    mCmdBuff = MakeBuffer(mBlurMaterial);
    m_TargetCamera->AddCommandBuffer(mCmdBuff);
}

}  // namespace zqd
