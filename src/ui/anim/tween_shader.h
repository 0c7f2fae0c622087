#pragma once

#include <optional>
#include <string>
#include <variant>

#include "engine/toolkit/ui_widget.h"
#include "engine/tween/ui_tweener.h"

namespace zqd {

// Lays a shader over widgets with its first update, and animates that shader's properties. A tween that is kept when it
// has finished, with neither a callback of its own nor a running clock, hands its widgets to a group that every such
// tween of the same shader and values shares, so that like widgets of several objects share their draw calls; it takes
// them back when it plays again.
class TweenShader : public UITweener {
    ZQD_COMPONENT(TweenShader, UITweener);

public:
    // `Time` runs on the clock from its begin to its end value, again and again.
    enum class ePropertyType { Float, StaticFloat, Time, Color };
    using PropertyValue = std::variant<float, Color>;
    using Widgets = std::optional<List<Ref<UIWidget>>>;
    using delegateRenderCallback = RenderCallback;

    // Without a list it takes every widget below the object. The caller adds the properties next.
    static Ref<TweenShader> Begin(int group, const Ref<SceneObject>& object, Widgets widgets, float duration,
                                  Shared<Shader> shader, bool destroy_when_finished, bool keep_prev);
    static Ref<TweenShader> Begin(int group, const Ref<SceneObject>& object, const Ref<UIWidget>& widget,
                                  float duration, Shared<Shader> shader, bool destroy_when_finished, bool keep_prev);

    void AddProperty(std::string name, ePropertyType type, PropertyValue begin, PropertyValue end);
    // Each half goes by the whole tween's factor, so the value only gets half-way to the middle one.
    void AddProperty(std::string name, ePropertyType type, PropertyValue begin, PropertyValue middle,
                     PropertyValue end);
    void SetRenderCallback(delegateRenderCallback callback) { mRenderCallback = std::move(callback); }
    int GroupID() const { return mGroupID; }
    void Init();
    void Clear();
    void OnRender(Shared<Material> material);
    // Whether its widgets have the group that it shares with other finished tweens.
    bool IsShared() const { return mShared; }

    Shared<Shader> shader;
    bool destroyWhenFinished = true;
    Widgets widgets;
    bool keepPrev = true;

protected:
    void OnSample(float factor, bool finished) override;
    void OnPostFinished() override;
    void OnDestroyed() override;

private:
    void Share();
    void Unshare();
    void ReplaceGroup(int32_t group, const RenderCallback& on_render);

    struct ShaderProperty {
        void Advance(float factor, float delta);

        std::string m_Name;
        ePropertyType m_Type;
        PropertyValue m_BeginValue;
        std::optional<PropertyValue> m_MiddleValue;
        PropertyValue m_EndValue;
        PropertyValue m_Value;
    };

    bool mInit = false;
    bool mShared = false;
    int mGroupID = 0;
    List<ShaderProperty> mPropertyList;
    delegateRenderCallback mRenderCallback;
};

}  // namespace zqd
