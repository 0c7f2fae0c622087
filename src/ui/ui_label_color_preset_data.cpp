/*
 * Keeps named label looks, plain or gradient, in one list and applies them by name. ForGame fills
 * that list in two steps, the defaults and then the theme's additions.
 */
#include "ui/ui_label_color_preset_data.h"

#include "engine/toolkit/ui_label.h"

namespace zqd {
namespace {

using ColorPreset = UILabelColorPresetData::ColorPreset;

ColorPreset Plain(std::string name, uint32_t rgb) {
    return {std::move(name), Color::Rgb(rgb)};
}

// The bottom colour comes first: "WhiteGra" runs from white at the top to grey B9B9B9 at the
// bottom.
ColorPreset Gradient(std::string name, uint32_t bottom, uint32_t top) {
    return {std::move(name), Color::Rgb(bottom), Color::Rgb(top), true};
}

}  // namespace

void ColorPreset::Apply(UILabel& label) const {
    label.SetApplyGradient(m_Gradient);
    // Under a gradient the label's own colour is white, so that it adds no tint.
    label.SetColor(m_Gradient ? Color::White() : m_Color1);
    // SetGradient takes the top first, hence the swapped order.
    if (m_Gradient) label.SetGradient(m_Color2, m_Color1);
}

Shared<UILabelColorPresetData> UILabelColorPresetData::ForGame() {
    const auto data = MakeShared<UILabelColorPresetData>();
    // Has to precede AddRange, because it replaces the whole list.
    data->ResetDefault();
    data->m_PresetColorList.AddRange({Plain("Gray", 0x9AA3AF), Plain("Green", 0x58C26E), Plain("Red", 0xE2574C),
                                      Plain("Orange", 0xF08A3C), Plain("GuildName", 0x7FB8F0),
                                      Plain("TabOff", 0x9AA3BF)});
    return data;
}

void UILabelColorPresetData::Apply(std::string_view name, UILabel& label) const {
    // The first match wins, so a later preset with a name already listed has no effect.
    const int index = m_PresetColorList.FindIndex([&](const ColorPreset& preset) { return preset.m_Name == name; });
    if (index >= 0) m_PresetColorList[index].Apply(label);
}

void UILabelColorPresetData::ResetDefault() {
    m_PresetColorList = {
        Plain("BeigeStrong", 0x807C69),
        Plain("BeigeWeak", 0xFFF9D2),
        Gradient("BeigeGraStrong", 0x9C8864, 0xEDD6AC),
        Gradient("BeigeGraWeak", 0xC4BF9C, 0xFDF7D0),
        Plain("White", 0xFFFFFF),
        Gradient("WhiteGra", 0xB9B9B9, 0xFFFFFF),
        Gradient("GoldGraStrong", 0xA95313, 0xFFE897),
        Gradient("GoldGraWeak", 0xF6BA51, 0xFFFFFF),
        Gradient("GreenGra", 0x799415, 0xBFDD45),
        Gradient("YellowGra", 0x975C17, 0xDC9545),
        Gradient("RedGra", 0x983218, 0xDA6244),
    };
}

}  // namespace zqd
