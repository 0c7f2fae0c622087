#include <gtest/gtest.h>

#include "battle/battle.h"
#include "battle/card.h"
#include "battle/card_deck.h"
#include "debug/debug_options.h"
#include "tests/screens/battle_page_fixture.h"

namespace zqd {
namespace {

class DebugBattleOptionsTest : public LoadedBattlePageTest {
protected:
    DebugBattleOptionsTest() { HoldBattle(); }
};

// The client plays the battle itself: the first own card falls at once, and the enemy side falls through the
// battle's own playback of the action.
TEST_F(DebugBattleOptionsTest, TheFirstOwnCardFallsAndThenTheWholeEnemySide) {
    Battle& battle = *page_->GetBattle();
    DebugOptions::BattleFriendDead_1();
    const Shared<Card> first = battle.FindCard(0, 0);
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->IsDead());

    DebugOptions::BattleEnemyForcedDead();
    page_->DoPause(false);
    const auto enemies_dead = [&] {
        for (int card = 0; card < 3; ++card) {
            const Shared<Card> enemy = battle.FindCard(1, card);
            if (enemy && !enemy->IsDead()) return false;
        }
        return true;
    };
    for (int frame = 0; frame < 1200 && !enemies_dead(); ++frame) Step();
    EXPECT_TRUE(enemies_dead());
}

}  // namespace
}  // namespace zqd
