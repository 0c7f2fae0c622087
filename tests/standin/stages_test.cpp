#include "tests/standin/server_fixtures.h"

#include "tables/dialogue_guide_info.h"

namespace zqd::standin {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// A won stage lists all the gold that it brought, its enemies' drops with its own, as much as the account gained from
// the start on; and each win adds a point towards the dungeon's bonus chest.
TEST_F(Program, AWonStageListsAllTheGoldItBroughtAndAPointTowardsTheChest) {
    auto& starts = stage_starts_;
    auto& steps = game.Kept<G2C_WorldDungeonStageStepAck>();
    auto& finishes = game.Kept<G2C_WorldDungeonStageFinishAck>();
    game.ConnectTo(kHost, standin.Ports().game, Parse<int64_t>(standin.Command("key game veteran")));
    Pump();
    const auto gold_after = [](const CS_RewardApplyData& applied) {
        const auto point = OrEmpty(applied.update_point_list).Find([](const auto& each) {
            return each->point_type == ePOINT_TYPE::Gold;
        });
        return point ? point->point : -1;
    };
    for (int play = 1; play <= 2; ++play) {
        Ask(StageStart(3, 1), starts);
        ASSERT_EQ(starts.back().result, eWorldDungeonStageStartAckResult::Success);
        const int gold_before = starts.back().ack_data->update_gold;
        const auto step = OnStage<C2G_WorldDungeonStageStep>(3, 1);
        Ask(step, steps);
        int dropped = 0;
        for (const auto& drop : steps.back().reward_list) dropped += drop->gold_point;
        EXPECT_GT(dropped, 0);
        Ask(StageWon(3, 1), finishes);
        const G2C_WorldDungeonStageFinishAck& won = finishes.back();
        ASSERT_TRUE(won.real_reward_list && !won.real_reward_list->IsEmpty());
        const CS_RewardData& gold = *won.real_reward_list->First();
        EXPECT_EQ(gold.reward_type, eREWARD_TYPE::Gold);
        EXPECT_EQ(gold.reward_count, gold_after(*won.reward_apply_data) - gold_before) << play;
        EXPECT_GT(gold.reward_count, dropped);
        EXPECT_EQ(won.update_bonus_point, play);
    }
    EXPECT_EQ(standin.TakeErrors(), "");
}

// A new account's first win raises its level, which opens nothing, early in the basic guide, whose result shows the
// level on the account's bar though not the level-up. Every later level rises only at results that show a level-up:
// not at the second win, which the basic guide takes, nor at the stage that the guide to the next stage names. The
// third, the fourth and the boss's win raise a level each, so that the first dungeon ends at the fifth level.
TEST_F(Program, ANewAccountRisesFirstAtOnceAndThenWhereItsResultShowsItAndLeavesTheFirstDungeonAtTheFifthLevel) {
    // The guide's row is read from the bundled table, which this test must not take from a test before it.
    ServedTables::LoadBundled();
    const Shared<DialogueGuideInfo> next_stage = DialogueGuideInfoManager::Instance().GetDialogueGuide(9931, 1);
    ASSERT_TRUE(next_stage);
    auto& finishes = game.Kept<G2C_WorldDungeonStageFinishAck>();
    game.Kept<G2C_AchievementCompleteNotify>();  // the fifth level's
    EnterGame("fledgling");
    const struct {
        int dungeon, stage, level;  // the level that the win raises the account to; 0 for none
    } wins[] = {{1, 1, 2}, {1, 2, 0}, {1, 3, 3}, {1, 4, 4}, {1, 5, 5}, {2, 1, 0}, {2, 2, 0}};
    bool named = false;
    for (const auto& win : wins) {
        WinStage(win.dungeon, win.stage, finishes);
        ASSERT_TRUE(finishes.back().exp_data) << win.dungeon << "-" << win.stage;
        const Shared<CS_AccountLevelData>& level = finishes.back().exp_data->account_level_data;
        EXPECT_EQ(level ? level->account_level : 0, win.level) << win.dungeon << "-" << win.stage;
        if (next_stage->GuideValue == win.dungeon && next_stage->GuideValue2 == win.stage) {
            named = true;
            EXPECT_FALSE(level) << "the guide to the next stage would hide the level-up";
        }
    }
    EXPECT_TRUE(named) << "the guide to the next stage names a stage of the first hour";
    EXPECT_EQ(standin.TakeErrors(), "");
}

// Only the stage of the battle under way is paid, each step of it and its win once: a step or a win of a stage that
// was not started is refused, a step reported again tells its drops without paying them, and a win sent again hears
// its first answer.
TEST_F(Program, OnlyTheStageUnderWayIsPaidAndOnce) {
    auto& starts = stage_starts_;
    auto& steps = game.Kept<G2C_WorldDungeonStageStepAck>();
    auto& finishes = game.Kept<G2C_WorldDungeonStageFinishAck>();
    const auto step = OnStage<C2G_WorldDungeonStageStep>(3, 1);
    for (const auto& ask :
         std::initializer_list<std::function<void()>>{[&] { Ask(StageWon(3, 1)); }, [&] { Ask(step); }}) {
        EnterGame("veteran");
        ask();
        EXPECT_THAT(game.events.back(), HasSubstr("101 No battle of that stage is under way."));
    }
    EnterGame("veteran");
    Ask(StageStart(3, 1), starts);
    ASSERT_EQ(starts.size(), 1u);
    const int gold_before = starts[0].ack_data->update_gold;
    Ask(step, steps);
    Ask(step, steps);
    ASSERT_EQ(steps.size(), 2u);
    EXPECT_EQ(VRL::ToJson(steps[1]), VRL::ToJson(steps[0]));
    Ask(StageWon(3, 1), finishes);
    ASSERT_EQ(finishes.size(), 1u);
    const auto gold = OrEmpty(finishes[0].reward_apply_data->update_point_list).Find([](const auto& each) {
        return each->point_type == ePOINT_TYPE::Gold;
    });
    ASSERT_TRUE(gold);
    EXPECT_EQ(finishes[0].real_reward_list->First()->reward_count, gold->point - gold_before)
        << "the step's drops are paid once";
    EnterGame("veteran");
    Ask(StageWon(3, 1), finishes);
    ASSERT_EQ(finishes.size(), 2u);
    EXPECT_EQ(VRL::ToJson(finishes[1]), VRL::ToJson(finishes[0]));
    EnterGame("veteran");
    Ask(StageWon(3, 2));
    EXPECT_THAT(game.events.back(), HasSubstr("101 No battle of that stage is under way."));
    EXPECT_EQ(standin.TakeErrors(), "");
}

// A win that no battle could have ended with is refused, as a win of a stage not started is, and pays nothing: more
// cards standing than fought, more than a deck and a supporter hold, or a time that is negative or no number.
TEST_F(Program, AWinThatNoBattleCouldHaveEndedWithIsRefused) {
    auto& finishes = game.Kept<G2C_WorldDungeonStageFinishAck>();
    struct Case {
        int all, alive;
        float seconds;
        const char* refusal;
    };
    for (const Case& c :
         {Case{3, 255, 60, "no such cards"}, Case{255, 255, 60, "no such cards"}, Case{3, 3, -1e30f, "no such time"},
          Case{3, 3, std::numeric_limits<float>::quiet_NaN(), "no such time"},
          Case{3, 3, std::numeric_limits<float>::infinity(), "no such time"}}) {
        EnterGame("veteran");
        Ask(StageStart(3, 1), stage_starts_);
        C2G_WorldDungeonStageFinish finish = StageWon(3, 1);
        finish.all_card_count = static_cast<uint8_t>(c.all);
        finish.alive_card_count = static_cast<uint8_t>(c.alive);
        finish.play_time_sec = c.seconds;
        Ask(finish);
        EXPECT_THAT(game.events.back(), HasSubstr(c.refusal)) << c.all << " " << c.alive << " " << c.seconds;
    }
    EXPECT_THAT(finishes, IsEmpty());
    EnterGame("veteran");
    Ask(StageStart(3, 1), stage_starts_);
    C2G_WorldDungeonStageFinish two_standing = StageWon(3, 1);
    two_standing.alive_card_count = 2;
    Ask(two_standing, finishes);
    ASSERT_EQ(finishes.size(), 1u);
    EXPECT_EQ(finishes[0].result_star, 2);
    EXPECT_EQ(standin.TakeErrors(), "");
}

// A second-world sweep takes its dungeon's tickets for each sweep: two each in the sample's configuration.
TEST_F(Program, ASecondWorldSweepTakesItsDungeonsTicketsForEachSweep) {
    auto& finishes = game.Kept<G2C_WorldDungeonStageFinishAck>();
    auto& sweeps = game.Kept<G2C_WorldDungeonSweepDirectAck>();
    game.Kept<G2C_MissionCompleteNotify>();
    EnterGame("veteran");
    auto start = StageStart(1001, 1);
    start.battle_mode = eBattleMode::ZuriredirDungeon;
    auto won = StageWon(1001, 1);
    won.battle_mode = eBattleMode::ZuriredirDungeon;
    Ask(start, stage_starts_);
    Ask(won, finishes);
    ASSERT_EQ(finishes.size(), 1u);
    ASSERT_EQ(finishes[0].result_star, 3);
    C2G_WorldDungeonSweepDirect sweep;
    sweep.contents = ePORTAL_CONTENS::Zuriredir;
    sweep.dungeon_idn = 1001;
    sweep.stage_idx = 1;
    sweep.difficulty = eDUNGEON_DIFFICULTY::Normal;
    sweep.last_selected_deck_idx = 1;
    int tickets = 45;
    for (const int count : {1, 2}) {
        sweep.sweep_count = count;
        const size_t before = sweeps.size();
        Ask(sweep, sweeps);
        ASSERT_EQ(sweeps.size(), before + 1) << count;
        ASSERT_EQ(sweeps.back().result, eWorldDungeonStageStartAckResult::Success) << count;
        tickets -= 2 * count;
        EXPECT_EQ(sweeps.back().update_sweep_ticket_count, tickets) << count;
    }
    sweep.contents = ePORTAL_CONTENS::WorldDungeon;
    sweep.dungeon_idn = 1;
    Ask(sweep, sweeps);
    EXPECT_EQ(sweeps.back().update_sweep_ticket_count, tickets - 2) << "the first world's take one a sweep";
    EXPECT_EQ(standin.TakeErrors(), "");
}

// Only the second duel's battle under way ends, by its round and deck group, and its round pays once: a result with no
// battle started, or of another deck group than the one started, is refused, and a result sent again hears its first
// answer.
TEST_F(Program, OnlyTheDuelRoundUnderWayIsPaidAndOnce) {
    auto& starts = game.Kept<G2C_Duel2BattleStartAck>();
    auto& results = game.Kept<G2C_Duel2BattleResultAck>();
    const auto start = [&](int deck_group) {
        C2G_Duel2BattleStart request;
        request.round_idx = 1;
        request.deck_group_idx = static_cast<uint8_t>(deck_group);
        Ask(request, starts);
    };
    C2G_Duel2BattleResult won;
    won.round_idx = 1;
    won.deck_group_idx = 1;
    won.is_victory = true;
    EnterGame("veteran");
    Ask(won);
    EXPECT_THAT(game.events.back(), HasSubstr("101 No battle of that round is under way."));
    EnterGame("veteran");
    start(2);
    Ask(won);
    EXPECT_THAT(game.events.back(), HasSubstr("101 No battle of that round is under way."))
        << "another deck group's battle";
    EXPECT_THAT(results, IsEmpty());
    EnterGame("veteran");
    start(1);
    ASSERT_EQ(starts.size(), 2u);
    ASSERT_TRUE(starts.back().battle_start_data);
    Ask(won, results);
    ASSERT_EQ(results.size(), 1u);
    ASSERT_TRUE(results[0].is_clear);
    ASSERT_EQ(OrEmpty(results[0].real_reward_list).Count(), 1);
    EXPECT_EQ(results[0].real_reward_list->First()->reward_count, 400) << "the round's gold";
    EnterGame("veteran");
    Ask(won, results);
    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(VRL::ToJson(results[1]), VRL::ToJson(results[0]));
    EXPECT_EQ(standin.TakeErrors(), "");
}

// What a player does advances the missions that count it: a won stage the month's count of stages, three duels the
// day's duel mission, which is announced once complete and counts towards the day's completion mission. Its reward is
// then paid.
TEST_F(Program, PlayingAdvancesTheMissionsThatCountItAndAnnouncesThoseItCompletes) {
    auto& lists = game.Kept<G2C_MissionGetAck>();
    auto& completions = game.Kept<G2C_MissionCompleteNotify>();
    auto& takes = game.Kept<G2C_MissionTakeRewardAck>();
    auto& finishes = game.Kept<G2C_WorldDungeonStageFinishAck>();
    auto& starts = game.Kept<G2C_DuelBattleStartAck>();
    auto& results = game.Kept<G2C_DuelBattleResultAck>();
    game.ConnectTo(kHost, standin.Ports().game, Parse<int64_t>(standin.Command("key game veteran")));
    Pump();
    const auto progress = [&](int mission_idn) { return MissionProgress(lists, mission_idn); };
    EXPECT_EQ(progress(201), std::pair(120, false));
    WinStage(1, 1, finishes);
    EXPECT_EQ(progress(201), std::pair(121, false));
    EXPECT_EQ(progress(1), std::pair(10, true)) << "a complete mission stays at its target";

    C2G_DuelBattleStart start;
    start.duel_user_idx = 700001;
    C2G_DuelBattleResult result;
    result.duel_user_idx = 700001;
    for (int duel = 1; duel <= 3; ++duel) {
        Ask(start, starts);
        Ask(result, results);
        EXPECT_EQ(completions.size(), duel < 3 ? 0u : 1u) << duel;
    }
    ASSERT_EQ(completions.size(), 1u);
    ASSERT_EQ(completions[0].complete_list.Count(), 1);
    EXPECT_EQ(completions[0].complete_list[0]->mission_idn, 5);
    EXPECT_EQ(completions[0].complete_list[0]->mission_value, 3);
    EXPECT_EQ(progress(5), std::pair(3, true));
    EXPECT_EQ(progress(10001), std::pair(3, false)) << "three of the day's four missions are complete";

    C2G_MissionTakeReward take;
    take.mission_idn = 5;
    Ask(take, takes);
    ASSERT_EQ(takes.size(), 1u);
    ASSERT_TRUE(takes[0].real_reward_list && takes[0].real_reward_list->Count() == 1);
    EXPECT_EQ(takes[0].real_reward_list->First()->reward_count, 10) << "the duels' ten gems";
    EXPECT_EQ(standin.TakeErrors(), "");
}

// Every training counts towards the missions that ask for cards levelled up, with training manuals as with gold.
TEST_F(Program, ATrainingWithManualsAdvancesTheLevellingMissions) {
    auto& lists = game.Kept<G2C_MissionGetAck>();
    auto& trainings = game.Kept<G2C_CardExpGameItemUseAck>();
    game.ConnectTo(kHost, standin.Ports().game, Parse<int64_t>(standin.Command("key game novice")));
    Pump();
    const auto progress = [&](int mission_idn) { return MissionProgress(lists, mission_idn).first; };
    constexpr int kDrillPractice = 3;
    constexpr int kHardTraining = 104;
    ASSERT_EQ(progress(kDrillPractice), 0);
    ASSERT_EQ(progress(kHardTraining), 0);
    C2G_CardExpGameItemUse train;
    train.selected_card_idn = 8;
    const auto manual = MakeShared<_P_CardExpGameItemUseData>();
    manual->item_idn = 6;
    manual->used_count = 1;
    train.used_item_list.Add(manual);
    Ask(train, trainings);
    ASSERT_EQ(trainings.size(), 1u);
    EXPECT_EQ(progress(kDrillPractice), 1);
    EXPECT_EQ(progress(kHardTraining), 1);
    EXPECT_EQ(standin.TakeErrors(), "");
}

// The arena lab's missions start afresh with their cycles: the day's at midnight, the round's when the next round
// begins, the season's when the next season does; the break between two seasons starts none.
TEST_F(Program, TheArenaLabsMissionsStartAgainWithTheirDayRoundAndSeason) {
    constexpr int kDaily = 901;    // done: 3 / 3
    constexpr int kRound = 902;    // 4 / 10; the round ends in four days
    constexpr int kSeason = 903;   // 1,500 / 2,000; the season ends in 18 days, the next begins in 21
    constexpr int kMonthly = 201;  // an ordinary mission of the month, for comparison
    std::vector<G2C_MissionGetAck> lists;
    game.Keep(lists);
    game.ConnectTo(kHost, standin.Ports().game, Parse<int64_t>(standin.Command("key game veteran")));
    Pump();
    const auto progress = [&] {
        Ask(C2G_MissionGet(), lists);
        std::vector<int> values;
        for (const int idn : {kDaily, kRound, kSeason, kMonthly}) {
            const auto mission =
                OrEmpty(lists.back().mission_list).Find([&](const auto& each) { return each->mission_idn == idn; });
            values.push_back(!mission ? -1 : mission->is_completed ? -2 : mission->progress_value);
        }
        return values;
    };
    EXPECT_THAT(progress(), ElementsAre(-2, 4, 1500, 120));
    standin.Command("clock +1d");
    EXPECT_THAT(progress(), ElementsAre(0, 4, 1500, 120)) << "a new day";
    standin.Command("clock +3d");
    EXPECT_THAT(progress(), ElementsAre(0, 0, 1500, 120)) << "the next round";
    standin.Command("clock +16d");
    EXPECT_THAT(progress(), ElementsAre(0, 0, 1500, 120)) << "between two seasons";
    standin.Command("clock +2d");
    EXPECT_THAT(progress(), ElementsAre(0, 0, 0, 120)) << "the next season, within the month";
    EXPECT_EQ(standin.TakeErrors(), "");
}

// An achievement that counts deeds is announced once, when its step is complete, and keeps its progress through the
// reward; the refresh of the quest page carries it. One that reads what the account holds is announced when that
// changes: the first dungeon's last stage clears the dungeon.
TEST_F(Program, AnAchievementIsAnnouncedOnceItsStepIsCompleteAndKeepsItsProgressPastTheReward) {
    constexpr int kWayfarer = 11;   // stages cleared: 5, 50, 300
    constexpr int kLiberator = 12;  // dungeons cleared: 1, 2, 3, 4
    auto& notices = game.Kept<G2C_AchievementCompleteNotify>();
    auto& takes = game.Kept<G2C_AchievementTakeRewardAck>();
    auto& refreshes = game.Kept<G2C_QuestDataRefreshAck>();
    auto& finishes = game.Kept<G2C_WorldDungeonStageFinishAck>();
    game.ConnectTo(kHost, standin.Ports().game, Parse<int64_t>(standin.Command("key game newcomer")));
    Pump();
    const auto told = [&](int achievement_idn) {
        std::vector<int> steps;
        for (const auto& notice : notices) {
            if (notice.achievement_idn == achievement_idn) steps.push_back(notice.complete_step);
        }
        return steps;
    };
    for (int stage = 1; stage <= 4; ++stage) WinStage(1, 1, finishes);
    EXPECT_THAT(told(kWayfarer), IsEmpty());
    WinStage(1, 2, finishes);
    EXPECT_THAT(told(kWayfarer), ElementsAre(1));
    WinStage(1, 3, finishes);
    EXPECT_THAT(told(kWayfarer), ElementsAre(1)) << "told once";

    C2G_AchievementTakeReward take;
    take.achievement_idn = kWayfarer;
    Ask(take, takes);
    ASSERT_EQ(takes.size(), 1u);
    ASSERT_TRUE(takes[0].container && takes[0].container->updated_list);
    const auto next = takes[0].container->updated_list->First();
    EXPECT_EQ(next->achieve_step, 2);
    EXPECT_EQ(next->progress_value, 6);
    EXPECT_FALSE(next->is_completed);

    Ask(C2G_QuestDataRefresh(), refreshes);
    ASSERT_EQ(refreshes.size(), 1u);
    ASSERT_TRUE(refreshes[0].achievement_container);
    const auto kept = OrEmpty(refreshes[0].achievement_container->updated_list).Find([&](const auto& each) {
        return each->achievement_idn == kWayfarer;
    });
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->achieve_step, 2);
    EXPECT_EQ(kept->progress_value, 6);

    EXPECT_THAT(told(kLiberator), IsEmpty());
    WinStage(1, 5, finishes);
    EXPECT_THAT(told(kLiberator), ElementsAre(1));
    EXPECT_EQ(standin.TakeErrors(), "");
}

// A tower's battle ends only as the battle that was started, and once: a climb by its key and up to the floor that it
// has reached, a second tower's floor as the floor that was entered. Nothing is paid for a battle never begun.
TEST_F(Program, OnlyATowerBattleThatWasStartedEndsAndOnlyOnce) {
    auto& starts = game.Kept<G2C_SoulTowerStartAck>();
    auto& floors = game.Kept<G2C_SoulTowerNextFloorAck>();
    auto& finishes = game.Kept<G2C_SoulTowerFinishAck>();
    auto& entries = game.Kept<G2C_SoulTower_2_BattleStartAck>();
    auto& wins = game.Kept<G2C_SoulTower_2_BattleFinishedAck>();
    const auto refused = [&](const auto& request, const char* why) {
        EnterGame("veteran");
        Ask(request);
        EXPECT_THAT(game.events.back(), HasSubstr(std::string("101 ") + why));
    };
    C2G_SoulTowerFinish finish;
    finish.soultower_key = 12345;
    finish.clear_floor = 2;
    refused(finish, "That climb is not under way.");

    EnterGame("veteran");
    C2G_SoulTowerStart start;
    start.selected_deck_idx = 1;
    Ask(start, starts);
    ASSERT_EQ(starts.size(), 1u);
    ASSERT_TRUE(starts[0].is_success);
    finish.soultower_key = starts[0].soultower_key;
    // Past the day's five entries, of which one was made before, a climb that has nothing to pay with does not start.
    for (int entry = 3; entry <= 6; ++entry) Ask(start, starts);
    ASSERT_EQ(starts.size(), 5u);
    EXPECT_TRUE(starts[3].is_success);
    EXPECT_FALSE(starts[4].is_success);
    refused(finish, "The climb has not reached that floor.");
    EnterGame("veteran");
    C2G_SoulTowerNextFloor next;
    next.soultower_key = finish.soultower_key;
    next.clear_floor = 1;
    Ask(next, floors);
    ASSERT_EQ(floors.size(), 1u);
    EXPECT_EQ(floors[0].next_floor, 2);
    Ask(finish, finishes);
    ASSERT_EQ(finishes.size(), 1u);
    EXPECT_EQ(finishes[0].finished_data->last_clear_floor, 2);
    // Sent again, as after a lost connection, the finish hears its answer again and is not paid twice.
    EnterGame("veteran");
    Ask(finish, finishes);
    ASSERT_EQ(finishes.size(), 2u);
    EXPECT_EQ(VRL::ToJson(finishes[1]), VRL::ToJson(finishes[0]));
    ++finish.soultower_key;
    refused(finish, "That climb is not under way.");

    C2G_SoulTower_2_BattleFinished won;
    won.floor = 1;
    won.all_card_count = won.alive_card_count = 3;
    refused(won, "No battle of that floor is under way.");
    EnterGame("veteran");
    C2G_SoulTower_2_BattleStart entry;
    entry.floor = 1;
    entry.deck_card_idns = {1, 3, 5};
    Ask(entry, entries);
    ASSERT_EQ(entries.size(), 1u);
    ASSERT_EQ(entries[0].result, eSoulTower2StartResult::Success);
    Ask(won, wins);
    ASSERT_EQ(wins.size(), 1u);
    EXPECT_FALSE(wins[0].is_first_clear);
    EXPECT_THAT(OrEmpty(wins[0].real_reward_list), testing::SizeIs(1)) << "the floor's repeat reward";
    EnterGame("veteran");
    Ask(won, wins);
    ASSERT_EQ(wins.size(), 2u);
    EXPECT_EQ(VRL::ToJson(wins[1]), VRL::ToJson(wins[0]));
    won.floor = 2;
    refused(won, "No battle of that floor is under way.");
    EXPECT_THAT(finishes, testing::SizeIs(2));
    EXPECT_THAT(wins, testing::SizeIs(2));
    EXPECT_EQ(standin.TakeErrors(), "");
}

}  // namespace
}  // namespace zqd::standin
