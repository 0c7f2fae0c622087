#include "tests/driver/random_seeds.h"

#include <cstdint>

#include "core/random.h"
#include "engine/math/engine_random.h"
#include "ui/anim/game_tween.h"

namespace zqd::driver {
namespace {

// The client's own draws and those of its battles repeat from run to run. The battles that the stand-in gives no
// seed of their own play out with this one as the journeys tell them: a duel's skills in their order, the campaign's
// wins with a newcomer's deck, the stars that open a sweep, an event dungeon's first wave in time for its event.
constexpr int64_t kRandomSeed = 0x5EED5EED;
constexpr int64_t kBattleSeed = 127;
// The effects' particles and the interface's other random motions start alike on every start, as on the first.
constexpr uint32_t kEngineSeed = 1;
constexpr uint64_t kTweenIdSeed = 1;

}  // namespace

void SeedRandomSources() {
    VRL::Random::Instance().SetSeed(kRandomSeed);
    VRL::Random::BattleSeeds().SetSeed(kBattleSeed);
    EngineRandom::Seed(kEngineSeed);
    GameTween::SeedIds(kTweenIdSeed);
}

}  // namespace zqd::driver
