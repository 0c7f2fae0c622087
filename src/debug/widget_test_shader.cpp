/*
 * Lets a tester lay a shader over a card or a single widget and tune its properties while it
 * draws. The GUI picks an entry from one of two tables; selecting it registers a render callback,
 * and that callback copies the entry's current values into the material. Sliders write into the
 * same entry, so a change shows at the next callback without selecting again. The selected entry,
 * the group id and the card switch belong together: the old shader has to come off before the
 * switch changes.
 */
#include "debug/widget_test_shader.h"

#include "base/format.h"
#include "engine/debug_gui/debug_gui.h"
#include "engine/render/material.h"
#include "engine/render/shader.h"
#include "engine/render/texture.h"
#include "engine/scene/describe.h"
#include "engine/scene/time.h"
#include "qjlib/engine/widget_shader.h"
#include "tables/card_enums.h"
#include "tables/config_manager.h"
#include "ui/anim/frame_animate.h"
#include "ui/widgets/ui_card_middle.h"
#include "ui/widgets/ui_card_piece.h"

namespace zqd {

namespace {

using Param = WidgetTest_Shader::ShaderParam;
using Type = WidgetTest_Shader::ShaderParamType;

Param Float(std::string name, float value, float from, float to) {
    return {std::move(name), Type::Float, value, from, to};
}
Param Int(std::string name, int value, int from, int to) {
    return {std::move(name), Type::Int, value, from, to};
}
Param Tint(std::string name, Color value) {
    return {std::move(name), Type::Color, value};
}
// Runs at `speed` a second up to `reset`; the slider changes the speed.
Param Clock(std::string name, float speed, float reset) {
    // The range belongs to the speed, not to the running value. With speed 3 and reset 10 the
    // slider goes from 0 to 20, and the value climbs by 3 a second, passing 10 after about 3.3
    // seconds.
    return {std::move(name), Type::Time, speed, 0.0f, reset * 2, reset};
}
Param Picture(std::string name) {
    // The value keeps its default and is not read; the picture itself comes from m_TempTexture.
    return {std::move(name), Type::Texture};
}

// The first version sets every property by hand; the second lets the clock run some of them.
List<WidgetTest_Shader::ShaderEntry> FirstVersion() {
    return {
        {shaders::kGrayscale, {Float("_Amount", 1, 0, 1)}},
        {shaders::kColorBlend, {Tint("_Color", Color::Rgb(0xE2574C)), Float("_Amount", 0.6f, 0, 1)}},
        {shaders::kWhiteOut, {Float("_Amount", 0.5f, 0, 1)}},
        {shaders::kDissolve, {Float("_Distortion", 0.4f, 0, 1), Float("_Size", 3, 0, 10), Float("_Alpha", 1, 0, 1)}},
        {shaders::kBurn, {Float("_Distortion", 3, 0, 10), Float("_Alpha", 1, 0, 1)}},
    };
}
List<WidgetTest_Shader::ShaderEntry> SecondVersion() {
    return {
        {shaders::kGrayscale, {Clock("_Amount", 0.5f, 1)}},
        {shaders::kColorBlend, {Tint("_Color", Color::Rgb(0x58C26E)), Clock("_Amount", 1, 1)}},
        {shaders::kDissolve, {Clock("_Distortion", 0.5f, 1), Int("_Size", 4, 1, 9), Float("_Alpha", 1, 0, 1)}},
        {shaders::kBurn, {Clock("_Distortion", 3, 10), Float("_Alpha", 1, 0, 1)}},
        {shaders::kMask, {Picture("_Mask")}},
    };
}

// Brings either number type to a float for sliders and materials. A color has no single number and
// gives 0.
float AsFloat(const WidgetTest_Shader::Boxed& boxed) {
    if (const int* whole = std::get_if<int>(&boxed)) return static_cast<float>(*whole);
    if (const float* number = std::get_if<float>(&boxed)) return *number;
    return 0;
}

}  // namespace

ZQD_DESCRIBE(WidgetTest_Shader) {
    ZQD_FIELDS(m_Card1, m_Card2, m_SingelWidget, m_CardPiece, m_Card2ColorBlendAnim, m_TempTexture);
}

// The selection is a pointer into these two lists, so they must not grow, shrink or be replaced
// while an entry is selected.
WidgetTest_Shader::WidgetTest_Shader() : mPackShaders(FirstVersion()), mPackShaders2(SecondVersion()) {}

void WidgetTest_Shader::OnStart() {
    ConfigManager& config = ConfigManager::Instance();
    config.FirstInit();
    config.Init();
    config.Reload();
    m_Card1->Setup(1, "FireMage", "FireMage", 1, 2, 1, eCARD_RACE_TYPE::Human, "Dealer_1", false);
    m_Card2->Setup(2, "Axe", "Axe", 1, 2, 1, eCARD_RACE_TYPE::Human, "Dealer_1", false);
    m_CardPiece->SetupCardPiece(1, 1);
}

void WidgetTest_Shader::RemoveShader() {
    // The id is cleared as it is taken, so a second call finds no group and does nothing.
    const std::optional<int32_t> group = std::exchange(mGroupID, std::nullopt);
    if (!group) return;
    // The switch must still have the value it had when the shader was set, as it decides which of
    // the two calls undoes it.
    if (mAllCard) {
        WidgetShader::UnsetShaderChild(*group, &m_Card2->Object());
    } else {
        WidgetShader::UnsetShader(*group, m_SingelWidget);
    }
}

void WidgetTest_Shader::SelectShader(ShaderEntry* entry) {
    RemoveShader();
    // Set before the callback is registered, because the callback reads its properties from here.
    mSelectedShader = entry;
    // A scene whose widget is missing only shows the choice.
    if (!entry || (mAllCard ? !m_Card2 : !m_SingelWidget)) return;
    const RenderCallback on_render = Bind(this, &WidgetTest_Shader::OnRenderForShader);
    mGroupID = mAllCard ? WidgetShader::SetShaderChild(&m_Card2->Object(), entry->m_ShaderName, on_render, false)
                        : WidgetShader::SetShader(m_SingelWidget, entry->m_ShaderName, on_render, false);
}

void WidgetTest_Shader::SetAllCard(bool all_card) {
    // OnGUI calls this on every pass with the toggle's state. Without this return, each pass would
    // take the shader off and forget the selection.
    if (all_card == mAllCard) return;
    RemoveShader();
    mSelectedShader = nullptr;
    mAllCard = all_card;
}

void WidgetTest_Shader::OnRenderForShader(Shared<Material> material) {
    if (!material || !mSelectedShader) return;
    for (ShaderParam& param : mSelectedShader->m_Properties) {
        switch (param.m_Type) {
            case Type::Float:
            // Whole numbers also reach the material as floats.
            case Type::Int: material->SetFloat(param.m_Name, AsFloat(param.m_Value)); break;
            case Type::Color: material->SetColor(param.m_Name, std::get<Color>(param.m_Value)); break;
            case Type::Time:
                // Unscaled time keeps the clock running at its own speed when the game's time is
                // slowed or stopped.
                param.m_TimeValue += Time::UnscaledDelta() * AsFloat(param.m_Value);
                // It starts over at exactly 0 and drops the overshoot: at 1.02 with a limit of 1
                // the next value is 0, not 0.02. A parameter without a limit uses 1.
                if (param.m_TimeValue > param.m_TimeReset.value_or(1)) param.m_TimeValue = 0;
                material->SetFloat(param.m_Name, param.m_TimeValue);
                break;
            case Type::Texture:
                // Without a picture the material keeps the texture it has; the loop goes on with
                // the next property.
                if (!m_TempTexture) break;
                m_TempTexture->SetWrap(WrapMode::Repeat);
                material->SetTexture(param.m_Name, m_TempTexture);
                break;
        }
    }
}

void WidgetTest_Shader::DrawProperties(DebugGui& gui, ShaderEntry& entry) {
    for (ShaderParam& param : entry.m_Properties) {
        gui.BeginHorizontal();
        switch (param.m_Type) {
            case Type::Int: {
                gui.Label(Format("{0}:{1} ", param.m_Name, std::get<int>(param.m_Value)));
                const float value =
                    gui.Slider(AsFloat(param.m_Value), AsFloat(param.m_RangeBegin), AsFloat(param.m_RangeEnd), 300);
                // The slider works in floats, so the result is rounded and stored as an int again:
                // 4.6 becomes 5. The label above relies on the value staying an int.
                param.m_Value = static_cast<int>(std::lround(value));
                break;
            }
            case Type::Color: {
                Color& color = std::get<Color>(param.m_Value);
                gui.Label(Format("{0}:{1} ", param.m_Name, color.ToHex()));
                // Closes the row of the name and opens a second one for the three channels, which
                // the shared EndHorizontal after the switch closes.
                gui.EndHorizontal();
                gui.BeginHorizontal();
                gui.Label(Format("Color R:{0}", color.r));
                color.r = gui.Slider(color.r, 0, 1, 200);
                gui.Label(Format("Color G:{0}", color.g));
                color.g = gui.Slider(color.g, 0, 1, 200);
                gui.Label(Format("Color B:{0}", color.b));
                color.b = gui.Slider(color.b, 0, 1, 200);
                break;
            }
            case Type::Float:
            case Type::Time:
                gui.Label(Format("{0}:{1} ", param.m_Name, AsFloat(param.m_Value)));
                // For a Time this changes the speed only; the running value goes on from where it
                // is.
                param.m_Value =
                    gui.Slider(AsFloat(param.m_Value), AsFloat(param.m_RangeBegin), AsFloat(param.m_RangeEnd), 300);
                break;
            case Type::Texture: gui.Label(Format("{0}:{1} ", param.m_Name, m_TempTexture ? "texture" : "none")); break;
        }
        gui.EndHorizontal();
    }
}

void WidgetTest_Shader::OnGUI(DebugGui& gui) {
    gui.BeginArea({16, 16, 760, 900});
    gui.BeginVertical();
    gui.Label("Card Shader Test");
    gui.BeginHorizontal();
    SetAllCard(gui.Toggle(mAllCard, "Card", 120));
    // The two toggles act as a choice of one: switching the active one off is ignored. Changing
    // the version only changes the list shown, and a shader already laid on stays.
    if (gui.Toggle(mPackVersion == 1, "Ver 1", 120)) mPackVersion = 1;
    if (gui.Toggle(mPackVersion == 2, "Ver 2", 120)) mPackVersion = 2;
    gui.EndHorizontal();

    mScrollPos = gui.BeginScrollView(mScrollPos, 760);
    if (gui.Button("Clear", 500)) SelectShader(nullptr);
    for (ShaderEntry& entry : Shaders(mPackVersion)) {
        const bool selected = mSelectedShader == &entry;
        // The selected entry is green, and pressing it again does not lay the shader on a second
        // time.
        if (gui.Button(entry.m_ShaderName, 500, DebugGui::kLineHeight,
                       selected ? DebugGui::kGreen : DebugGui::kPlain) &&
            !selected) {
            SelectShader(&entry);
        }
        // Compared anew instead of using `selected`, so an entry chosen just now shows its sliders
        // in the same pass.
        if (mSelectedShader == &entry) DrawProperties(gui, entry);
    }
    gui.EndScrollView();
    if (gui.Button("Card 2 ColorBlend ANim", 500)) m_Card2ColorBlendAnim->PlayAll();
    gui.EndVertical();
    gui.EndArea();
}

}  // namespace zqd
