#pragma once

#include <string>

#include "base/shared.h"
#include "ui/tooltips/tooltip_static_icon_property.h"

namespace zqd {

class GameItemInfo;
enum class eGameItemType : uint8_t;

// The tooltip of a game item: what it does, for how long, how often, and when it expires.
class Tooltip_GameItem : public TooltipStaticIconProperty {
public:
    bool CreateTooltip(Tooltip& host) override;

    static std::string GetUpperName(eGameItemType type);
    static std::string GetName(int item_idn);
    static std::string GetHaveInfo(int item_idn, int& count);
    static std::string GetHaveInfo(int item_idn);
    static std::string GetDescription(int item_idn);
    static std::string GetOptionDescription(const Shared<GameItemInfo>& info);
    static std::string GetOptionDescription(int item_idn);
    static std::string GetTimeDescription(const Shared<GameItemInfo>& info);
    static std::string GetTimeDescription(int item_idn);
    static std::string GetFullDescription(int item_idn);
};

}  // namespace zqd
