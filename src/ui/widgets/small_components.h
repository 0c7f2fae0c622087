#pragma once

#include "base/shared.h"
#include "engine/toolkit/controls/ui_button.h"
#include "ui/anim/sound_manager.h"

namespace zqd {

class Material;
class Shader;

// Draws the widget on its object with another shader.
class UIDynamicMaterial : public Component {
    ZQD_COMPONENT(UIDynamicMaterial, Component);

public:
    const std::string& ShaderName() const { return shaderName; }
    // An unknown name leaves no shader, and the old name.
    void SetShaderName(const std::string& name);
    void UseShader(bool bUse, const std::string& shader_name);

private:
    void OnEnabled() override;
    void OnRender(Shared<Material> material);

    std::string shaderName;
    Shared<Shader> shader;
    bool mUse = false;
};

// Calls its list once when its object has been held for a time; the release of that hold is then no tap.
class UIPressingCallback : public Component {
    ZQD_COMPONENT(UIPressingCallback, Component);

public:
    float mCallbackTime = 0.5f;
    Event<> onPressing;

private:
    void OnPress(bool pressed);
    void OnUpdate() override;
    void OnDisabled() override { mIsPress = false; }

    bool mIsPress = false;
    float mPressTime = 0;
};

// A button that ignores clicks in the disabled state, even while it can still be touched.
class UIButtonExt : public UIButton {
    ZQD_COMPONENT(UIButtonExt, UIButton);

protected:
    void OnClick() override;
};

class UIPlaySoundOneShotWhenClicked : public Component {
    ZQD_COMPONENT(UIPlaySoundOneShotWhenClicked, Component);

public:
    eSoundPreload m_PlaySound{};

private:
    void OnClick();
};

// Names the widget templates that a screen wants loaded ahead.
class UIPrefabContainer : public Component {
    ZQD_COMPONENT(UIPrefabContainer, Component);

public:
    void PreLoad();
    // The template cache keeps what was loaded.
    void UnLoad() {}

    List<std::string> m_UIPrefabNames;
};

}  // namespace zqd
