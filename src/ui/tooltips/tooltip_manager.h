#pragma once

#include <string>
#include "net/packets/battle_enums.h"
#include "core/singleton.h"

namespace zqd {

// Shows the tooltips.
class TooltipManager : public VRL::Singleton<TooltipManager> {
public:
    void Init();
    void Close();
    void ShowHelpTooltip(const std::string& text);
    // A link that opens the effect's tooltip.
    static std::string MakeSkillTagTooltip(const std::string& text, eFUNCTION_TYPE type);
};

}  // namespace zqd
