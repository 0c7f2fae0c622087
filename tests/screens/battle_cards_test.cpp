#include <gtest/gtest.h>

#include "battle/battle.h"
#include "battle/card.h"
#include "net/packets/battle_action.h"
#include "tests/screens/battle_page_fixture.h"

namespace zqd {
namespace {

class BattleCardViewTest : public LoadedBattlePageTest {};

TEST_F(BattleCardViewTest, ThePageShowsEveryCardOfBothDecks) {
    ASSERT_TRUE(page_);
    EXPECT_EQ(page_->CardDecks()[0]->GetBattleCards().Count(), 3);
    EXPECT_EQ(page_->CardDecks()[1]->GetBattleCards().Count(), 3);
    EXPECT_TRUE(CardView(1, 0)->IsEnemy());
    EXPECT_FLOAT_EQ(CardView(1, 0)->CardEffectScale(), 0.28f);
    EXPECT_FLOAT_EQ(CardView(0, 0)->CardEffectScale(), 0.38f);
}

}  // namespace
}  // namespace zqd
