// Battles between random decks of the sample world, for tests and benchmarks.
#pragma once

#include <cstdint>

#include "base/shared.h"
#include "tables/edition.h"

namespace zqd {

class Battle;

// Also switches the battle log off.
void LoadSampleTables();

struct SampleBattleShape {
    eGlobalType region = eGlobalType::NE;
    int cards = 4;
    int waves = 1;
};

// Everything about it follows from the seed. It has a time limit, so it ends.
Shared<Battle> MakeSampleBattle(int64_t seed, SampleBattleShape shape = {});

// How often the battle's generator was drawn from since it was seeded with `seed`.
int DrawsSince(int64_t seed, Battle& battle);

// Plays it to the end. Returns a digest of every record and of the generator's last state.
uint64_t PlayAndDigest(Battle& battle);

}  // namespace zqd
