// Prints a digest of the records of many battles. It must be the same in every kind of build.
#include <iostream>

#include "battle/battle.h"
#include "tests/support/battle/sample_battles.h"

int main() {
    using namespace zqd;
    LoadSampleTables();
    for (int seed = 1; seed <= 200; ++seed) {
        const SampleBattleShape shape{.region = static_cast<eGlobalType>(seed % 4), .waves = seed % 3 + 1};
        std::cout << seed << " " << PlayAndDigest(*MakeSampleBattle(seed, shape)) << "\n";
    }
}
