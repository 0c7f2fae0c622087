#pragma once

#include <string>

#include "base/list.h"

namespace zqd {

// The developer's test scenes, each a layout in the resources' folder "Scenes" with the component that it tries out.
// A start-up switch of a build that is not for release opens one in place of the game.
class TestScenes {
public:
    static List<std::string> Names();
    // Opens the scene on an interface of its own. A release edition has none, and an unknown name is none: both log
    // why and give false.
    static bool Start(const std::string& name);
};

}  // namespace zqd
