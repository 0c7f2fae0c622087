// The guild's texts and colours as the screens show them.

#include "player/player_guild_data.h"
#include "system/global_data.h"
#include "ui/ui_color.h"

namespace zqd {
namespace {

// Caps the search in GetAllGuildCodeList; indices run from 1 to 99 inclusive.
constexpr int kMaxGuildColors = 99;

}  // namespace

// Holding exactly the cost counts as enough. For a cost of 1500 with 2000 held, show_current gives
// a green "1,500" followed by an uncoloured " / 2,000"; with_text then puts the localized name of
// the point type and a colon in front.
std::string PlayerGuildData::GetPointDiffText(eGUILD_POINT_TYPE point_type, int cost_point, bool show_current,
                                              bool with_text) const {
    const int current = GetPoint(point_type);
    const auto color = current < cost_point ? UIColor::eCOLOR_PRE_SET::Red : UIColor::eCOLOR_PRE_SET::Green;
    std::string text = UIColor::GetColorizePreSetString(ToText(cost_point, "N0"), color);
    if (show_current) text = Format("{0} / {1:N0}", text, current);
    if (!with_text) return text;
    return Format("{0} : {1}", GlobalData::GetLocalizeText(Format("COMMON_GuildPoint_{0}", point_type)), text);
}

List<Color> PlayerGuildData::GetAllGuildCodeList() {
    List<Color> colors;
    for (int index = 1; index <= kMaxGuildColors; ++index) {
        bool exists = false;
        const Color color = UIColor::GetGuildColor(index, exists);
        // The first index without a colour ends the list, so colours must be numbered without gaps
        // to be found.
        if (!exists) break;
        colors.Add(color);
    }
    return colors;
}

}  // namespace zqd
