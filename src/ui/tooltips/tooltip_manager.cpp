#include "ui/tooltips/tooltip_manager.h"

#include "base/format.h"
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

std::string TooltipManager::MakeSkillTagTooltip(const std::string& text, eFUNCTION_TYPE type) {
    return Format("[url={0}@{1}]{2}[/url]", "skilltag", type, text);
}

void TooltipManager::Open(const Shared<TooltipProperty>&) {
    NotBuilt("tooltips");
}

}  // namespace zqd
