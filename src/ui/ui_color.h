#pragma once

#include <string>

#include "base/enum.h"
#include "engine/math/color.h"
#include "engine/toolkit/ui_label.h"
#include "net/packets/config_enums.h"
#include "net/packets/social_enums.h"

namespace zqd {

// The colours that depend on game data. They are looked up in the text tables, as codes "RRGGBB" or "RRGGBBAA"; two
// with a comma are a gradient from the top down. A missing key gives white or the plain text.
class UIColor {
public:
    ZQD_NESTED_ENUM(eCOLOR_PRE_SET, int32_t, BeigeStrong, BeigeWeak, BeigeGraStrong, BeigeGraWeak, WhiteGra,
                    GoldGraStrong, GoldGraWeak, GreenGra, YellowGra, RedGra, Gray, Green, Red, Orange, White, GuildName,
                    TabOff);

    static Color GetColor(std::string_view code);
    static Color GetColorCode(std::string_view color_id);
    static Color GetPresetColor(eCOLOR_PRE_SET preset) { return GetColor(GetPresetColorString(preset)); }
    // The colour of the highest defined step that is not above the number.
    static Color GetCardStarColor(int stars, bool gray);
    static Color GetEquipUpgradeColor(int upgrade);
    static Color GetCardFrameColor(int grade);
    static Color GetCardGradeColor(int grade) { return GetColor(GetCardGradeColorText(grade)); }
    static Color GetEquipGradeColor(int grade) { return GetColor(GetEquipGradeColorCode(grade)); }
    static Color GetUpperGradeColor(int grade) { return GetColor(GetUpperGradeColorText(grade)); }
    static Color GetEquipRankColor(int rank);
    static Color GetGuildColor(int color_idx, bool& is_exist);
    static Color GetFightPowerComapreLevelColor(eFightingPowerCompareLevel level);

    // Codes.
    static std::string GetPresetColorString(std::string_view preset);
    static std::string GetPresetColorString(eCOLOR_PRE_SET preset) { return GetPresetColorString(EnumName(preset)); }
    static std::string GetCardGradeColorText(int grade);
    static std::string GetEquipGradeColorCode(int grade);
    static std::string GetUpperGradeColorText(int grade);
    static std::string GetChattingColor(std::string_view type);
    static std::string GetChattingColor(eCHATTING_MESSAGE_TYPE type) { return GetChattingColor(EnumName(type)); }
    // The key of a card grade's code.
    static std::string GetGradeColorText(int grade, bool gradient);

    // Texts wrapped in markup.
    static std::string GetTextWithColorCode(const std::string& text, std::string_view color_id);
    static std::string GetColorizePreSetString(const std::string& text, std::string_view preset);
    static std::string GetColorizePreSetString(const std::string& text, eCOLOR_PRE_SET preset);
    static std::string GetColorizeString(const std::string& text, Color color);
    static std::string GetColorizeString(const std::string& text, Color top, Color bottom, bool gradient = true);
    static std::string GetColorizeCardString(std::string_view key, int grade, bool gradient);
    static std::string GetColorizeEquipString(const std::string& key, int grade, int upgrade, bool gradient);
    static std::string GetColorizeChattingString(const std::string& text, eCHATTING_MESSAGE_TYPE type);

    static void SetLabelTextColor(const Ref<UILabel>& label, Color color);
    static void SetLabelTextGradientColor(const Ref<UILabel>& label, Color top, Color bottom);
    static void SetLabelEffectColor(const Ref<UILabel>& label, Color color, UILabel::Effect effect);
    // The code has up to four fields: colour, bottom colour, outline, shadow.
    static void SetLabelTextColorCode(const Ref<UILabel>& label, std::string_view color_id);
    static void SetTabLabelColor(const Ref<UILabel>& label, bool on);
    // The words on a button that takes either look: dark on the gold of a primary button, light on a quiet one.
    static Color GetButtonWordsColor(bool gold);
    // As above, but a tab that is not shown wears `rest`, its caption's colour before any tab was chosen: the dimmed
    // colours only show once the shown state has switched the gradient on, and then a tab left looks as one that
    // cannot be chosen.
    static void SetTabLabelColor(const Ref<UILabel>& label, bool on, Color rest);
};

}  // namespace zqd
