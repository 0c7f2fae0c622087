#pragma once

#include <optional>
#include <string>
#include <variant>

#include "base/enum.h"
#include "base/list.h"
#include "base/shared.h"
#include "engine/debug_gui/debug_gui_component.h"
#include "engine/math/color.h"

namespace zqd {

class FrameAnimate;
class Material;
class Texture;
class UI_CardMiddle;
class UI_CardPiece;
class UIWidget;

// The test scene of card shaders: any shader of the two versions of the table is laid over the second card, or over
// one widget, and its properties are set with sliders while it draws.
class WidgetTest_Shader : public DebugGuiComponent {
    ZQD_COMPONENT(WidgetTest_Shader, DebugGuiComponent);

public:
    ZQD_NESTED_ENUM(ShaderParamType, int32_t, Float, Int, Color, Time, Texture);
    // A Float, an Int or a Color, as the parameter's type asks.
    using Boxed = std::variant<float, int, Color>;

    struct ShaderParam {
        std::string m_Name;
        ShaderParamType m_Type = ShaderParamType::Float;
        // For a Time, its speed.
        Boxed m_Value = 0.0f;
        Boxed m_RangeBegin = 0.0f;
        Boxed m_RangeEnd = 1.0f;
        // A Time starts again at 0 once it passes this.
        std::optional<float> m_TimeReset;
        float m_TimeValue = 0;
    };

    struct ShaderEntry {
        std::string m_ShaderName;
        List<ShaderParam> m_Properties;
    };

    WidgetTest_Shader();

    List<ShaderEntry>& Shaders(int version) { return version == 2 ? mPackShaders2 : mPackShaders; }
    // Takes the present shader off and lays this one on, or only takes it off for none.
    void SelectShader(ShaderEntry* entry);
    void SetAllCard(bool all_card);
    void OnRenderForShader(Shared<Material> material);

    Ref<UI_CardMiddle> m_Card1;
    Ref<UI_CardMiddle> m_Card2;
    Ref<UIWidget> m_SingelWidget;
    Ref<UI_CardPiece> m_CardPiece;
    Ref<FrameAnimate> m_Card2ColorBlendAnim;
    Shared<Texture> m_TempTexture;

protected:
    void OnStart() override;
    void OnGUI(DebugGui& gui) override;

private:
    void RemoveShader();
    void DrawProperties(DebugGui& gui, ShaderEntry& entry);

    List<ShaderEntry> mPackShaders;
    List<ShaderEntry> mPackShaders2;
    ShaderEntry* mSelectedShader = nullptr;
    bool mAllCard = false;
    int mPackVersion = 1;
    Vector2 mScrollPos;
    std::optional<int32_t> mGroupID;
};

}  // namespace zqd
