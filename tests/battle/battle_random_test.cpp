#include <gtest/gtest.h>

#include "battle/battle.h"
#include "core/random.h"

namespace zqd {
namespace {

Battle UnseededBattle() {
    return Battle(eBattleMode::WorldDungeon, eGlobalBattleConfigFlag::None, eBattleFlags::None, {});
}

// A battle that the server gives no seed still has a generator of its own: what the interface draws from the shared
// generator meanwhile changes nothing in it, and the battle moves the shared one not at all.
TEST(BattleRandom, AnUnseededBattleKeepsItsDrawsWhateverTheInterfaceDraws) {
    VRL::Random::BattleSeeds().SetSeed(77);
    Battle quiet = UnseededBattle();
    const int64_t shared = VRL::Random::Instance().Value();
    const int64_t first = quiet.RandomModule()._Next();
    const int64_t second = quiet.RandomModule()._Next();
    EXPECT_EQ(VRL::Random::Instance().Value(), shared);

    VRL::Random::BattleSeeds().SetSeed(77);
    Battle busy = UnseededBattle();
    VRL::Random::Instance()._Next();
    EXPECT_EQ(busy.RandomModule()._Next(), first);
    VRL::Random::Instance()._Next();
    EXPECT_EQ(busy.RandomModule()._Next(), second);
    EXPECT_NE(&busy.RandomModule(), &VRL::Random::Instance());

    // The next battle takes the next seed, and a seeded battle its own alone.
    Battle next = UnseededBattle();
    EXPECT_NE(next.RandomModule()._Next(), first);
    Battle seeded = UnseededBattle();
    seeded.InitRandomModule(5);
    const int64_t seeds = VRL::Random::BattleSeeds().Value();
    EXPECT_EQ(seeded.RandomModule()._Next(), VRL::Random(5)._Next());
    EXPECT_EQ(VRL::Random::BattleSeeds().Value(), seeds);
}

}  // namespace
}  // namespace zqd
