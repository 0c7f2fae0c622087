#pragma once

#include <string>
#include "base/shared.h"
#include "core/singleton.h"
#include "net/packets/battle_enums.h"

namespace zqd {

class TooltipProperty;

// Shows the tooltips.
class TooltipManager : public VRL::Singleton<TooltipManager> {
public:
    void Init();
    void Open(const Shared<TooltipProperty>& property);
    void Close();
    void ShowHelpTooltip(const std::string& text);
    // A link that opens the effect's tooltip.
    static std::string MakeSkillTagTooltip(const std::string& text, eFUNCTION_TYPE type);
};

}  // namespace zqd
