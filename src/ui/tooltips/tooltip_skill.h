#pragma once

#include <string>

#include "base/shared.h"
#include "tables/skill_info.h"
#include "ui/tooltips/tooltip_static_icon_property.h"

namespace zqd {

// The tooltip of a skill, with its owner's values when a card is given.
class Tooltip_Skill : public TooltipStaticIconProperty {
public:
    using TooltipStaticIconProperty::Setup;
    void Setup(int skill_idn, int skill_level, const Ref<SceneObject>& icon_object, const Ref<UIWidget>& clicked_widget,
               SkillInfo::OptionalCard card, SkillInfo::Link addition_link);
    bool CreateTooltip(Tooltip& host) override;

    static std::string GetUpperName();
    static std::string GetName(const Shared<SkillInfo>& info);
    // How it is cast: passive, theme, or its casting and cool times.
    static std::string GetSkillTime(const Shared<SkillInfo>& info);
    static std::string GetCoolTimeDescription(const Shared<SkillInfo>& info);

private:
    SkillInfo::OptionalCard mCard;
    int mSkillLevel = 0;
    SkillInfo::Link mSKillAdditionLink;
};

}  // namespace zqd
