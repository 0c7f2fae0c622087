/*
 * Plays sample battles through BattleRunner, checking at each reported action that hit points stay
 * in range and afterwards that the battle finished once. A seed fixes a battle, which lets the
 * second test play the same one with and without logging and compare the digests. Both tests load
 * the sample tables before they make a battle.
 */
#include <gtest/gtest.h>

#include "battle/battle.h"
#include "battle/battle_runner.h"
#include "battle/card.h"
#include "battle/card_deck.h"
#include "tests/support/battle/sample_battles.h"
#include "tests/support/log_capture.h"

namespace zqd {
namespace {

class WholeBattles : public testing::TestWithParam<eGlobalType> {
protected:
    WholeBattles() { LoadSampleTables(); }
};

TEST_P(WholeBattles, EndOnceWithHitPointsInRange) {
    const LogCapture log;
    int wins = 0;
    for (int i = 0; i < 500; ++i) {
        // The factor keeps the regions' seeds apart: a region numbered 2 plays 3000 to 3499.
        const int seed = 1000 * (ToNumber(GetParam()) + 1) + i;
        const Shared<Battle> battle = MakeSampleBattle(seed, {.region = GetParam(), .waves = i % 3 + 1});
        BattleRunner runner(*battle);
        int finishes = 0;
        runner.on_battle_action = Unowned([&](const BattleAction& action) {
            finishes += action.action_type == eBattleActionType::BattleFinished;
            for (const auto& deck : {battle->GetPlayerDeck_1(), battle->GetPlayerDeck_2()}) {
                for (const Shared<Card>& card : deck->CardList()) {
                    ASSERT_GE(card->m_HP(), 0) << "seed " << seed;
                    ASSERT_LE(card->m_HP(), card->HPMax()) << "seed " << seed;
                }
            }
        });
        wins += runner.Run().losing_side == 1;
        ASSERT_EQ(finishes, 1) << "seed " << seed;
        // An ASSERT inside the callback leaves just the callback, so the loop has to look for its
        // failure here.
        ASSERT_FALSE(HasFailure());
    }
    // Neither side may win nearly everything: 250 wins of 500 pass, 100 or 400 do not.
    EXPECT_GT(wins, 100);
    EXPECT_LT(wins, 400);
    EXPECT_TRUE(log.warnings.IsEmpty() && log.errors.IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Regions, WholeBattles,
                         testing::Values(eGlobalType::KR, eGlobalType::CN, eGlobalType::JP, eGlobalType::NE));

TEST(BattleLog, ChangesNothingAboutTheBattle) {
    LoadSampleTables();
    for (int seed = 1; seed <= 20; ++seed) {
        Battle::BATTLE_LOG_ENABLE = false;
        const uint64_t silent = PlayAndDigest(*MakeSampleBattle(seed));

        Battle::BATTLE_LOG_ENABLE = true;
        const Shared<Battle> battle = MakeSampleBattle(seed);
        int lines = 0;
        battle->_Log = Unowned([&](const std::string&) { ++lines; });
        EXPECT_EQ(PlayAndDigest(*battle), silent);
        // Without this, equal digests could come from a log that was not written at all.
        EXPECT_GT(lines, 100);
    }
}

}  // namespace
}  // namespace zqd
