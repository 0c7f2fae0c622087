#pragma once

#include <string>

#include "tables/bgi_motion.h"

namespace zqd {

class Battle;

// The board, screen effect and background that a battle shows: its own, or its dungeon stage's.
struct BattleArt {
    std::string board_image;
    std::string screen_effect;
    std::string background_image;
    eBGIMotion background_motion = eBGIMotion::None;

    static BattleArt Of(const Battle& battle);
};

}  // namespace zqd
