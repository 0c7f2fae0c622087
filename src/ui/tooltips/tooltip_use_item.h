#pragma once

#include <string>

#include "base/shared.h"
#include "ui/tooltips/tooltip_static_icon_property.h"

namespace zqd {

class SkillInfo;
class UseItemInfo;

// The tooltip of an item used in battle: the skill that it casts and its cool times.
class Tooltip_UseItem : public TooltipStaticIconProperty {
public:
    bool CreateTooltip(Tooltip& host) override;

    static std::string GetUpperName();
    static std::string GetName(const Shared<UseItemInfo>& info);
    static std::string GetName(int useitem_idn);
    static std::string GetHaveInfo(int useitem_idn, int& count);
    static std::string GetHaveInfo(int useitem_idn);
    static std::string GetDescription(const Shared<SkillInfo>& skill);
    static std::string GetDescription(const Shared<UseItemInfo>& info);
    static std::string GetDescription(int useitem_idn);
};

}  // namespace zqd
