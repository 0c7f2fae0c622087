#include "ui/tooltips/tooltip_manager.h"

#include "base/log.h"

namespace zqd {

void TooltipManager::Init() {
    NotBuilt("tooltips");
}

void TooltipManager::Close() {
    NotBuilt("tooltips");
}

void TooltipManager::ShowHelpTooltip(const std::string&) {
    NotBuilt("tooltips");
}

}  // namespace zqd
