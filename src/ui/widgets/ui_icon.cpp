#include "ui/widgets/ui_icon.h"
#include "base/log.h"
#include "engine/scene/describe.h"

namespace zqd {

ZQD_DESCRIBE(UIIcon) {}

void UIIcon::SetupMissionIcon(const std::string&) {
    NotBuilt("icons");
}

void UIIcon::SetupAchievementIcon(const std::string&) {
    NotBuilt("icons");
}

}  // namespace zqd
