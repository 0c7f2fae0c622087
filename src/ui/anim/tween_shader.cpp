/*
 * Drives shader properties on widgets through a render callback. The first sample lays the shader
 * on under a group number, later ones advance the stored values, and OnRender writes them to the
 * material. When a kept tween finishes, its widgets may move to a shared group whose callback
 * holds fixed values; the next sample moves them back to a group of their own. The list of shared
 * looks counts its users, so each take needs one release.
 */
#include "ui/anim/tween_shader.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/render/material.h"
#include "engine/scene/describe.h"
#include "engine/scene/time.h"
#include "qjlib/engine/widget_shader.h"

namespace zqd {
namespace {

using Values = std::vector<std::pair<std::string, TweenShader::PropertyValue>>;

// The kind of value held picks the setter, not the property's declared type.
void SetValue(Material& material, const std::string& name, const TweenShader::PropertyValue& value) {
    if (const Color* color = std::get_if<Color>(&value)) {
        material.SetColor(name, *color);
    } else {
        material.SetFloat(name, std::get<float>(value));
    }
}

// The values that finished tweens leave on a shader, and the one group, material and callback that all of them share.
struct SharedLook {
    Shared<Shader> shader;
    Values values;
    // Identifies the look when a user releases it.
    int32_t group = 0;
    RenderCallback on_render;
    int users = 0;
};

// Allocated once and not destroyed at exit, so tweens torn down late can still release their
// looks.
std::vector<SharedLook>& SharedLooks() {
    static auto* looks = new std::vector<SharedLook>;
    return *looks;
}

// Values must match exactly and in the same order for a look to be reused. The reference returned
// holds only until the next take or release, since either may move the list's elements.
SharedLook& TakeLook(const Shared<Shader>& shader, Values values) {
    std::vector<SharedLook>& looks = SharedLooks();
    auto look =
        std::ranges::find_if(looks, [&](const SharedLook& l) { return l.shader == shader && l.values == values; });
    if (look == looks.end()) {
        // The callback copies the shader and values instead of pointing to a tween, so it still
        // works when the tween that made the look is gone. The copy is made before `values` is
        // moved into the list below.
        RenderCallback on_render = Unowned([shader, values](Shared<Material> material) {
            if (!material || material->GetShader() != shader) return;
            for (const auto& [name, value] : values) SetValue(*material, name, value);
        });
        looks.push_back({shader, std::move(values), WidgetShader::GenerateUniqueID(), std::move(on_render), 0});
        look = looks.end() - 1;
    }
    ++look->users;
    return *look;
}

void ReleaseLook(int32_t group) {
    std::vector<SharedLook>& looks = SharedLooks();
    const auto look = std::ranges::find(looks, group, &SharedLook::group);
    // With two users the first release leaves the look in place and the second erases it. A group
    // that is not listed is ignored.
    if (look != looks.end() && --look->users < 1) looks.erase(look);
}

}  // namespace

ZQD_DESCRIBE(TweenShader) {
    ZQD_OPTIONAL_FIELDS(shader, destroyWhenFinished, widgets, keepPrev);
}

Ref<TweenShader> TweenShader::Begin(int group, const Ref<SceneObject>& object, Widgets widgets, float duration,
                                    Shared<Shader> shader, bool destroy_when_finished, bool keep_prev) {
    const Ref<TweenShader> tween = UITweener::Begin<TweenShader>(object, duration, group);
    // Must come before the new fields are set: taking an earlier shader off needs the widget list
    // it was laid on.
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
    // The last field is the current value, which stands at the beginning until the first advance.
    mPropertyList.Add({std::move(name), type, begin, std::nullopt, end, begin});
}

void TweenShader::AddProperty(std::string name, ePropertyType type, PropertyValue begin, PropertyValue middle,
                              PropertyValue end) {
    mPropertyList.Add({std::move(name), type, begin, middle, end, begin});
}

// A StaticFloat matches no branch and so keeps its begin value.
void TweenShader::ShaderProperty::Advance(float factor, float delta) {
    if (m_Type == ePropertyType::Color) {
        m_Value = Lerp(std::get<Color>(m_BeginValue), std::get<Color>(m_EndValue), factor);
    } else if (m_Type == ePropertyType::Time) {
        const float time = std::get<float>(m_Value) + delta;
        // Past the end the clock restarts exactly at the beginning and drops the excess: from 0 to
        // 1, a value of 0.98 plus 0.03 gives 0.
        m_Value = time > std::get<float>(m_EndValue) ? m_BeginValue : time;
    } else if (m_Type == ePropertyType::Float) {
        // With 0, 10 and 20, a factor of 0.4 gives 4 and one of 0.6 gives 16. Without a middle
        // value both halves are the same blend from begin to end.
        const PropertyValue from = factor > 0.5f ? m_MiddleValue.value_or(m_BeginValue) : m_BeginValue;
        const PropertyValue to = factor > 0.5f ? m_EndValue : m_MiddleValue.value_or(m_EndValue);
        m_Value = Lerp(std::get<float>(from), std::get<float>(to), factor);
    }
}

void TweenShader::OnSample(float factor, bool) {
    // The shared callback holds fixed values, so the widgets need their own group before anything
    // can be seen to move.
    if (mShared) Unshare();
    Init();
    for (ShaderProperty& property : mPropertyList)
        property.Advance(factor, unscaled ? Time::UnscaledDelta() : Time::Delta());
}

void TweenShader::Init() {
    // The flag is set even when there is no shader, so a shader assigned later is laid on only
    // after a Clear.
    if (std::exchange(mInit, true) || !shader) return;
    const RenderCallback on_render = Bind(this, &TweenShader::OnRender);
    mGroupID = widgets ? WidgetShader::SetShader(*widgets, shader->Name(), on_render, keepPrev)
                       : WidgetShader::SetShaderChild(&Object(), shader->Name(), on_render, keepPrev);
}

void TweenShader::OnRender(Shared<Material> material) {
    // The caller's callback runs first, whatever the material, so the tween's own values win where
    // both set the same property.
    mRenderCallback(material);
    if (!material || material->GetShader() != shader) return;
    for (const ShaderProperty& property : mPropertyList) SetValue(*material, property.m_Name, property.m_Value);
}

void TweenShader::OnPostFinished() {
    destroyWhenFinished ? Clear() : Share();
}

// Values that stand still look the same whoever sets them.
void TweenShader::Share() {
    const bool running = std::ranges::any_of(
        mPropertyList, [](const ShaderProperty& property) { return property.m_Type == ePropertyType::Time; });
    // A custom callback could set things the values do not show, and a running clock changes them,
    // so neither kind can be shared.
    if (mShared || mGroupID < 1 || !shader || mRenderCallback || running) return;
    Values values;
    for (const ShaderProperty& property : mPropertyList) values.emplace_back(property.m_Name, property.m_Value);
    const SharedLook& look = TakeLook(shader, std::move(values));
    ReplaceGroup(look.group, look.on_render);
    mShared = true;
}

void TweenShader::Unshare() {
    // Kept aside because ReplaceGroup overwrites the group number that the release needs.
    const int32_t shared = mGroupID;
    ReplaceGroup(WidgetShader::GenerateUniqueID(), Bind(this, &TweenShader::OnRender));
    mShared = false;
    ReleaseLook(shared);
}

// Widgets that outlive it keep the shared look.
void TweenShader::OnDestroyed() {
    // Only the count is given up; no widget is touched here.
    if (std::exchange(mShared, false)) ReleaseLook(mGroupID);
    UITweener::OnDestroyed();
}

// Needs a shader, which Share checks before it calls this.
void TweenShader::ReplaceGroup(int32_t group, const RenderCallback& on_render) {
    const int32_t old = std::exchange(mGroupID, group);
    if (widgets) {
        WidgetShader::ReplaceGroup(old, group, *widgets, shader->Name(), on_render);
    } else {
        WidgetShader::ReplaceGroupChild(old, group, &Object(), shader->Name(), on_render);
    }
}

void TweenShader::Clear() {
    mInit = false;
    mPropertyList.Clear();
    mRenderCallback = {};
    const int applied = std::exchange(mGroupID, 0);
    // Nothing is laid on, as before the first sample or after an earlier Clear.
    if (applied < 1) return;
    widgets ? WidgetShader::UnsetShader(applied, *widgets) : WidgetShader::UnsetShaderChild(applied, &Object());
    if (std::exchange(mShared, false)) ReleaseLook(applied);
}

}  // namespace zqd
