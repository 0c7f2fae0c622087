#pragma once

#include <string>
#include "core/singleton.h"

namespace zqd {

// Shows the tooltips.
class TooltipManager : public VRL::Singleton<TooltipManager> {
public:
    void Init();
    void Close();
    void ShowHelpTooltip(const std::string& text);
};

}  // namespace zqd
