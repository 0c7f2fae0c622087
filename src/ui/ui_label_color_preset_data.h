#pragma once

#include "engine/math/color.h"
#include "engine/toolkit/ui_root.h"

namespace zqd {

// The named colourings that the interface root gives to labels.
class UILabelColorPresetData : public LabelColorPresets {
public:
    struct ColorPreset {
        std::string m_Name;
        // The colour, or the bottom of the gradient; and its top.
        Color m_Color1 = Color::White();
        Color m_Color2 = Color::White();
        bool m_Gradient = false;

        void Apply(UILabel& label) const;
    };

    // The default presets, and those of this game's theme.
    static Shared<UILabelColorPresetData> ForGame();

    // An unknown name changes nothing.
    void Apply(std::string_view name, UILabel& label) const override;
    void ResetDefault();
    void Add() { m_PresetColorList.Add({}); }

    List<ColorPreset> m_PresetColorList;
};

}  // namespace zqd
