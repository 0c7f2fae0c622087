#pragma once

#include <string>
#include "engine/scene/component.h"

namespace zqd {

// Shows an icon from the right atlas.
class UIIcon : public Component {
    ZQD_COMPONENT(UIIcon, Component);

public:
    void SetupMissionIcon(const std::string& name);
    void SetupAchievementIcon(const std::string& name);
};

}  // namespace zqd
