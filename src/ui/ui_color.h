#pragma once

#include <string>

#include "base/enum.h"
#include "engine/math/color.h"

namespace zqd {

// The colours of grades and presets, as label markup.
class UIColor {
public:
    ZQD_NESTED_ENUM(eCOLOR_PRE_SET, int32_t, BeigeStrong, BeigeWeak, BeigeGraStrong, BeigeGraWeak, WhiteGra,
                    GoldGraStrong, GoldGraWeak, GreenGra, YellowGra, RedGra, Gray, Green, Red, Orange, White, GuildName,
                    TabOff);

    static std::string GetPresetColorString(eCOLOR_PRE_SET preset);
    static std::string GetColorizeCardString(const std::string& key, int grade, bool gradient);
    static std::string GetColorizeEquipString(const std::string& key, int grade, int upgrade, bool gradient);
    static std::string GetColorizePreSetString(const std::string& text, eCOLOR_PRE_SET preset);
    static Color GetGuildColor(int color_idx, bool& is_exist);
};

}  // namespace zqd
