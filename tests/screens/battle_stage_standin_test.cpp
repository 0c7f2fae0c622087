/*
 * Plays one world dungeon stage by its requests and checks the replies against the player's
 * stamina, the card calculator and the stars earned before. Start, the step request and Finish all
 * name the same dungeon, stage and difficulty, so each later request refers to the battle that the
 * last start opened. The fixture logs in before each test, and the stage's best result carries
 * over from one run to the next within a test.
 */
#include <algorithm>

#include "battle/game_calculator.h"
#include "net/packets/battle_card.h"
#include "net/packets/dungeon.h"
#include "net/packets/reward.h"
#include "player/player_data.h"
#include "tests/support/game/online_test.h"

namespace zqd {
namespace {

class BattleStageTest : public OnlineTest {
protected:
    BattleStageTest() { LogIn(); }

    G2C_WorldDungeonStageStartAck Start(uint8_t deck = 1) {
        C2G_WorldDungeonStageStart request;
        request.battle_mode = eBattleMode::WorldDungeon;
        request.dungeon_idn = 1;
        request.stage_idx = 5;
        request.difficulty = eDUNGEON_DIFFICULTY::VeryHard;
        request.battle_deck_idx = deck;
        return Ask<G2C_WorldDungeonStageStartAck>(request);
    }

    // Three cards are reported as fielded, and only the number of survivors varies: 3 alive earns
    // 3 stars, 1 alive earns 1.
    G2C_WorldDungeonStageFinishAck Finish(uint8_t alive) {
        C2G_WorldDungeonStageFinish request;
        request.battle_mode = eBattleMode::WorldDungeon;
        request.dungeon_idn = 1;
        request.stage_idx = 5;
        request.difficulty = eDUNGEON_DIFFICULTY::VeryHard;
        request.battle_deck_idx = 1;
        request.all_card_count = 3;
        request.alive_card_count = alive;
        return Ask<G2C_WorldDungeonStageFinishAck>(request);
    }
};

TEST_F(BattleStageTest, AStartSpendsTheStagesStaminaAndBringsEveryWave) {
    // Read before the start, since the reply tells the balance that is left afterwards.
    const int stamina = PlayerData::Instance().GetPoint(ePOINT_TYPE::SP);
    const G2C_WorldDungeonStageStartAck reply = Start();
    ASSERT_EQ(reply.result, eWorldDungeonStageStartAckResult::Success);
    ASSERT_TRUE(reply.ack_data);
    EXPECT_EQ(reply.ack_data->step_max, 3);
    EXPECT_LT(reply.ack_data->update_sp, stamina);
    int last_step = 0;
    for (const auto& monster : reply.ack_data->monster_card_list) {
        last_step = std::max(last_step, monster->stage_step);
        // The battle takes a monster's stats from the record, so they are those of its level and enchant.
        CS_MonsterCardData expected = *monster;
        GameCalculator::Instance().CalcCardAbility(expected);
        // Equal stats alone would also pass if both sides were left at an empty default, so the
        // health must be a real value.
        EXPECT_GT(monster->max_hp, 1) << "monster " << monster->card_idn;
        EXPECT_EQ(monster->max_hp, expected.max_hp);
        EXPECT_EQ(monster->attack_power, expected.attack_power);
        EXPECT_EQ(monster->defense_power, expected.defense_power);
    }
    // Reaching wave 3, the same as step_max, shows that the last wave's monsters already come with
    // the start.
    EXPECT_EQ(last_step, 3);
}

TEST_F(BattleStageTest, EachStepPaysItsDropsAndAWonStageKeepsItsBestStars) {
    Start();
    C2G_WorldDungeonStageStep step;
    step.battle_mode = eBattleMode::WorldDungeon;
    step.dungeon_idn = 1;
    step.stage_idx = 5;
    step.difficulty = eDUNGEON_DIFFICULTY::VeryHard;
    step.step = 1;
    const auto drops = Ask<G2C_WorldDungeonStageStepAck>(step);
    // The first and the last reward are read below, so an empty list has to end the test here.
    ASSERT_FALSE(drops.reward_list.IsEmpty());
    EXPECT_GT(drops.reward_list[0]->gold_point, 0);
    EXPECT_EQ(drops.reward_list[0]->monster_idx, 1);
    EXPECT_EQ(drops.reward_list.Last()->card_piece, 1) << "the last enemy leaves a piece of its card";

    const G2C_WorldDungeonStageFinishAck won = Finish(3);
    EXPECT_EQ(won.result_star, 3);
    ASSERT_TRUE(won.real_reward_list);
    EXPECT_FALSE(won.real_reward_list->IsEmpty());
    // A second, worse run of the same stage: its own result is 1 star, yet the 3 stars from before
    // must survive it.
    Start();
    EXPECT_EQ(Finish(1).result_star, 1);
    // The next start tells the best result so far.
    const G2C_WorldDungeonStageStartAck again = Start();
    ASSERT_TRUE(again.ack_data);
    EXPECT_EQ(again.ack_data->result_star, 3);
}

}  // namespace
}  // namespace zqd
