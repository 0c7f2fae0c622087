#include "ui/anim/tween_shader.h"

#include "engine/render/material.h"
#include "engine/scene/describe.h"
#include "engine/scene/time.h"
#include "qjlib/engine/widget_shader.h"

namespace zqd {

ZQD_DESCRIBE(TweenShader) {
    ZQD_OPTIONAL_FIELDS(shader, destroyWhenFinished, widgets, keepPrev);
}

Ref<TweenShader> TweenShader::Begin(int group, const Ref<SceneObject>& object, Widgets widgets, float duration,
                                    Shared<Shader> shader, bool destroy_when_finished, bool keep_prev) {
    const Ref<TweenShader> tween = UITweener::Begin<TweenShader>(object, duration, group);
    tween->Clear();
    tween->shader = std::move(shader);
    tween->widgets = std::move(widgets);
    tween->destroyWhenFinished = destroy_when_finished;
    tween->keepPrev = keep_prev;
    return tween;
}

Ref<TweenShader> TweenShader::Begin(int group, const Ref<SceneObject>& object, const Ref<UIWidget>& widget,
                                    float duration, Shared<Shader> shader, bool destroy_when_finished, bool keep_prev) {
    return Begin(group, object, List<Ref<UIWidget>>{widget}, duration, std::move(shader), destroy_when_finished,
                 keep_prev);
}

void TweenShader::AddProperty(std::string name, ePropertyType type, PropertyValue begin, PropertyValue end) {
    mPropertyList.Add({std::move(name), type, begin, std::nullopt, end, begin});
}

void TweenShader::AddProperty(std::string name, ePropertyType type, PropertyValue begin, PropertyValue middle,
                              PropertyValue end) {
    mPropertyList.Add({std::move(name), type, begin, middle, end, begin});
}

void TweenShader::ShaderProperty::Advance(float factor, float delta) {
    if (m_Type == ePropertyType::Color) {
        m_Value = Lerp(std::get<Color>(m_BeginValue), std::get<Color>(m_EndValue), factor);
    } else if (m_Type == ePropertyType::Time) {
        const float time = std::get<float>(m_Value) + delta;
        m_Value = time > std::get<float>(m_EndValue) ? m_BeginValue : time;
    } else if (m_Type == ePropertyType::Float) {
        const PropertyValue from = factor > 0.5f ? m_MiddleValue.value_or(m_BeginValue) : m_BeginValue;
        const PropertyValue to = factor > 0.5f ? m_EndValue : m_MiddleValue.value_or(m_EndValue);
        m_Value = Lerp(std::get<float>(from), std::get<float>(to), factor);
    }
}

void TweenShader::OnSample(float factor, bool) {
    Init();
    for (ShaderProperty& property : mPropertyList)
        property.Advance(factor, unscaled ? Time::UnscaledDelta() : Time::Delta());
}

void TweenShader::Init() {
    if (std::exchange(mInit, true) || !shader) return;
    const RenderCallback on_render = Bind(this, &TweenShader::OnRender);
    mGroupID = widgets ? WidgetShader::SetShader(*widgets, shader->Name(), on_render, keepPrev)
                       : WidgetShader::SetShaderChild(&Object(), shader->Name(), on_render, keepPrev);
}

void TweenShader::OnRender(Shared<Material> material) {
    mRenderCallback(material);
    if (!material || material->GetShader() != shader) return;
    for (const ShaderProperty& property : mPropertyList) {
        if (property.m_Type == ePropertyType::Color) {
            material->SetColor(property.m_Name, std::get<Color>(property.m_Value));
        } else {
            material->SetFloat(property.m_Name, std::get<float>(property.m_Value));
        }
    }
}

void TweenShader::OnPostFinished() {
    if (destroyWhenFinished) Clear();
}

void TweenShader::Clear() {
    mInit = false;
    mPropertyList.Clear();
    mRenderCallback = {};
    const int applied = std::exchange(mGroupID, 0);
    if (applied < 1) return;
    widgets ? WidgetShader::UnsetShader(applied, *widgets) : WidgetShader::UnsetShaderChild(applied, &Object());
}

}  // namespace zqd
