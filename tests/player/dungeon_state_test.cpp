/*
 * Checks the rules that open dungeons, limit their use and reset duels and item mixes, with the
 * server's records written as JSON. The dungeon fixture logs in before each test, and a test may
 * log in again to begin from a different last completed dungeon. Other tests feed one update at a
 * time and ask again after each. Time-dependent answers use either a moment passed in or the
 * server time set by the test.
 */
#include "net/packets/account_login.h"
#include "net/packets/duel.h"
#include "net/packets/dungeon.h"
#include "net/packets/item.h"
#include "player/player_duel2_data.h"
#include "player/player_dungeon_data.h"
#include "player/player_item_mix_data.h"
#include "tests/support/player/sample_records.h"
#include "tests/support/system/game_test.h"

namespace zqd {
namespace {

using testing::ElementsAre;
using enum eDUNGEON_DIFFICULTY;

class DungeonStateTest : public GameTest {
protected:
    DungeonStateTest() { LogIn(1); }

    void LogIn(int last_complete) {
        const auto login = RecordOf<G2C_AccountLoginAck>(R"({"world_dungeon_config": {
            "max_dungeon_idn": 4, "dungeon_result_star_max": 3,
            "default_dungeon_config": {"dungeon_normal_sweep_max_count": 10, "dungeon_hard_dailymax": 5},
            "each_dungeon_configs": [{"dungeon_idn": 2, "dungeon_hard_dailymax": 2}]}})");
        // The number is set after parsing so that one text serves every starting point. The login
        // proper and the later notice each carry part of the configuration, and both are needed
        // here.
        login->world_dungeon_last_complete_idn = last_complete;
        dungeons_.SetupFromLogin(*login);
        dungeons_.SetupFromLoginPost(*RecordOf<G2C_AccountLoginPostNotify>(R"({"zuriredir_dungeon_config": {
            "stage_result_star_max": 3, "require_worlddungeon_clear": 2,
            "default_config": {"sweep_max": 4, "sweep_ticket_cost_count": 2, "daily_free_max": 3}}})"));
    }

    PlayerDungeonData& dungeons_ = PlayerDungeonData::Instance();
};

TEST_F(DungeonStateTest, DungeonsOpenOneAfterTheOther) {
    EXPECT_TRUE(dungeons_.IsEnableDungoneOnDifficulty(2, Normal));
    // Each is closed for a different reason: 3 waits for dungeon 2, 99 lies beyond the maximum of
    // 4, 1001 requires world dungeon 2, and 1002 also waits for 1001.
    for (const int closed : {3, 99, 1001, 1002})
        EXPECT_FALSE(dungeons_.IsEnableDungoneOnDifficulty(closed, Normal)) << closed;

    LogIn(2);
    EXPECT_TRUE(dungeons_.IsEnableDungoneOnDifficulty(1001, Normal));
    dungeons_.SetStageFinish(1001, 4, Normal, 3, 1, 0);
    EXPECT_FALSE(dungeons_.IsEnableDungoneOnDifficulty(1002, Normal));
    // The fourth stage was not enough, but the fifth opens the next dungeon on Normal even though
    // it was finished on Hard.
    dungeons_.SetStageFinish(1001, 5, Hard, 1, 1, 0);
    EXPECT_TRUE(dungeons_.IsEnableDungoneOnDifficulty(1002, Normal));

    // The new login does not carry over the finishes above, so 1002 is closed again.
    LogIn(2);
    EXPECT_FALSE(dungeons_.IsEnableDungoneOnDifficulty(1002, Normal));
}

TEST_F(DungeonStateTest, TheLastStarOpensTheNextDifficultyAlsoOnAReplay) {
    // Stage 2 gets two stars and the other four get three, 14 of 15, which leaves Hard closed by a
    // single star.
    for (uint8_t stage = 1; stage <= 5; ++stage) dungeons_.SetStageFinish(1, stage, Normal, stage == 2 ? 2 : 3, 1, 0);
    EXPECT_FALSE(dungeons_.IsEnableDungoneOnDifficulty(1, Hard));
    dungeons_.SetStageFinish(1, 2, Normal, 3, 2, 0);
    // A worse replay must not take stars away: the best result of 3 stays, while the play count
    // moves on to 3. Only the next difficulty opens, so VeryHard remains closed.
    dungeons_.SetStageFinish(1, 2, Normal, 1, 3, 0);
    EXPECT_TRUE(dungeons_.IsEnableDungoneOnDifficulty(1, Hard));
    EXPECT_FALSE(dungeons_.IsEnableDungoneOnDifficulty(1, VeryHard));
    EXPECT_EQ(dungeons_.GetStageData(1, 2, Normal)->result_star, 3);
    EXPECT_EQ(dungeons_.GetStageData(1, 2, Normal)->daily_play_count, 3);
}

TEST_F(DungeonStateTest, OnlyAFinishMakesAnEntryAndThatOneIsFetchedAgain) {
    // A play count for an unknown dungeon creates nothing. A finish does create an entry, but one
    // that knows a single stage and is therefore marked to be fetched.
    dungeons_.UpdatePlayCount(1, 1, Normal, 4, kStart, 0);
    EXPECT_FALSE(dungeons_.IsCachedDungeon(1));
    dungeons_.SetStageFinish(1, 3, Normal, 2, 1, 0);
    EXPECT_TRUE(dungeons_.IsNeedGetInfoDungeon(1));

    // Held across the update to show that the stage list is replaced, not changed in place: at the
    // end it still begins with stage 3.
    const auto kept = dungeons_.GetStageListAll(1);
    const auto stages = RecordsOf<CS_WorldDungeonStageData>(
        {R"({"stage_idx": 2, "is_complete": true, "result_star": 3})", R"({"stage_idx": 4})"});
    dungeons_.UpdateWorldDungeonStage(1, stages, 7, 10);
    dungeons_.RemoveNeedRefrehDungeon(1);
    EXPECT_FALSE(dungeons_.IsNeedGetInfoDungeon(1));
    // Stage 3 is gone with the old list, and stage 4 was sent without being complete, so 2 is the
    // last completed stage.
    EXPECT_EQ(dungeons_.GetDungeonData(1)->GetLastCompleteStageIdx(), 2);
    EXPECT_THAT(FieldsOf(dungeons_.GetDungeonClearData(1)->StageClearCacheList(), &CS_WorldDungeonClearData::stage_idx),
                ElementsAre(2));
    EXPECT_EQ(kept->First()->stage_idx, 3);
}

TEST_F(DungeonStateTest, LimitsComeFromTheDungeonsOwnEntryOrTheDefault) {
    using enum ePORTAL_CONTENS;
    // The configuration sets a daily maximum for Hard only, so Normal gives 0. Dungeon 1 has no
    // entry of its own and takes the default of 5, while dungeon 2 uses its own 2.
    EXPECT_EQ(dungeons_.GetDungeonDifficultyDailyMax(WorldDungeon, 1, Normal), 0);
    EXPECT_EQ(dungeons_.GetDungeonDifficultyDailyMax(WorldDungeon, 1, Hard), 5);
    EXPECT_EQ(dungeons_.GetDungeonDifficultyDailyMax(WorldDungeon, 2, Hard), 2);
    EXPECT_EQ(dungeons_.GetDungeonDifficultyDailyMax(Zuriredir, 1001, Normal), 3);
    EXPECT_EQ(dungeons_.GetDungeonDifficultyDailyMax(Arena, 1, Hard), 0);
    int cost = 0;
    // The count is returned and the ticket cost comes back through the reference, here 4 and 2
    // from the default configuration.
    EXPECT_EQ(dungeons_.GetNormalSweepCount(Zuriredir, 1001, cost), 4);
    EXPECT_EQ(cost, 2);
}

using Duel2StateTest = GameTest;

TEST_F(Duel2StateTest, ARunMayBeResetAtItsTimeOrWhenNobodyCanFight) {
    PlayerDuel2Data& duel = PlayerDuel2Data::Instance();
    duel.UpdateInfo(*RecordOf<G2C_Duel2InfoGetAck>(R"({
        "update_config_data": {"flags": "ResetEnableWhenCannotBattle", "max_round": 3, "reset_type": "Daily"},
        "enter_data": {"enter_card_list": [{"card_idn": 1, "deck_group_idx": 1, "runtime_card_data": {"runtime_card_hp": -1}}]},
        "round_info_data": {"last_enter_time": "now", "round_data_list": [{"round_idx": 1}, {"round_idx": 2}]},
        "play_round_data": {"round_data": {"round_idx": 2}, "enemy_card_short_list": [{"card_idn": 9, "deck_idx": 1}]}})"));
    EXPECT_EQ(duel.RoundContainerList()->Count(), 2);
    EXPECT_EQ(duel.NextResetChallengeTime(), DateTime(2030, 5, 16));
    // The card has not been used up and the day has not changed, so neither ground for a reset
    // holds.
    EXPECT_FALSE(duel.EnableResetChallenge());

    // The only entered card drops to 0 health. The flag in the configuration then allows a reset
    // before the daily time.
    duel.UpdateRuntimeSyncData(2, RecordOf<_P_Duel2BattleResultSyncData>(R"({
        "mine_runtime_sync_data": [{"card_idn": 1, "runtime_card_data": {"runtime_card_hp": 0}}],
        "enemy_runtime_sync_data": [{"card_idn": 9, "runtime_card_data": {"runtime_card_hp": 40}}]})"));
    // The 1 is the enemy's deck index, not a card number: the card found is number 9.
    EXPECT_EQ(duel.GetRoundContainer(2)->GetCard(1)->runtime_card_data->runtime_card_hp, 40);
    EXPECT_FALSE(duel.IsEnableBattle(1));
    EXPECT_TRUE(duel.EnableResetChallenge());

    // The reset makes the card able to fight again and takes away the reason for another reset, so
    // the next one has to wait until after midnight.
    duel.UpdateResetChallenge(1);
    EXPECT_TRUE(duel.IsEnableBattle(1));
    EXPECT_FALSE(duel.EnableResetChallenge());
    SetServerTime({2030, 5, 16, 0, 0, 1});
    EXPECT_TRUE(duel.EnableResetChallenge());
}

using ItemMixStateTest = GameTest;

TEST_F(ItemMixStateTest, DailyUsesAndEventsEndWithTheServersDay) {
    constexpr int kThreeADay = 1;
    constexpr int kUnlimited = 4;
    PlayerItemMixData& mix = PlayerItemMixData::Instance();
    mix.UpdateItemMixedData(RecordsOf<CS_ItemMixData>(
        {R"({"mix_idn": 1, "mix_count": 3, "last_mix_time": "now"})", R"({"mix_idn": 4, "mix_count": 99})"}));
    int used = 0;
    // All three uses of the day are spent, so the mix stays closed up to the last second and opens
    // at midnight. The count is handed back even when the answer is no.
    EXPECT_FALSE(mix.IsEnableMix(kThreeADay, used, {2030, 5, 15, 23, 59, 59}));
    EXPECT_EQ(used, 3);
    EXPECT_TRUE(mix.IsEnableMix(kThreeADay, used, {2030, 5, 16}));
    EXPECT_TRUE(mix.IsEnableMix(kUnlimited, used, kStart));

    // Item 1 has its own opening time, which starts tomorrow. Item 2 is not in that list and
    // depends only on the event, which is over five days after the start.
    mix.UpdateItemMixEventData(true, RecordsOf<CS_ItemMixEventData>({R"({"mix_category_idn": 1, "end_time": "today+5d",
        "open_time_list": [{"mix_item_idn": 1, "begin_time": "today+1d", "end_time": "max"}]})"}));
    EXPECT_FALSE(mix.IsItemMixOpenTimeAvaliable(1, 1, kStart));
    EXPECT_TRUE(mix.IsItemMixOpenTimeAvaliable(1, 2, kStart));
    EXPECT_FALSE(mix.IsItemMixOpenTimeAvaliable(1, 2, kStart.AddDays(5)));
    EXPECT_FALSE(mix.IsNeedUpdateMixEventData());
    // The event data counts as current for one server day only, so the change of date alone asks
    // for an update.
    SetServerTime({2030, 5, 16});
    EXPECT_TRUE(mix.IsNeedUpdateMixEventData());
}

}  // namespace
}  // namespace zqd
