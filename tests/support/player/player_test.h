#pragma once

#include "player/player_areas.h"
#include "tests/support/system/game_test.h"

namespace zqd {

// `GameTest` with every area of the player's state made and initialised as the game's start does, so that a login
// reaches each of them in their order.
class PlayerTest : public GameTest {
protected:
    PlayerTest() { InitPlayerAreas(); }
};

}  // namespace zqd
