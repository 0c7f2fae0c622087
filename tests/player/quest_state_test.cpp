/*
 * Checks how missions and achievements are merged from partial updates, sorted for display, hidden
 * and described. PlayerMissionData and PlayerAchieveData get their first state from the login
 * reply and then take updates that name only what has changed. The sample tables supply the goals
 * and texts, so the expected ids and sentences depend on those rows.
 */
#include "net/packets/account_login.h"
#include "net/packets/dungeon.h"
#include "player/player_achieve_data.h"
#include "player/player_dungeon_data.h"
#include "player/player_mission_data.h"
#include "tables/achievement_info.h"
#include "tables/dungeon_info.h"
#include "tests/support/player/sample_records.h"
#include "tests/support/system/game_test.h"

namespace zqd {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::Not;

using MissionStateTest = GameTest;

TEST_F(MissionStateTest, MissionsMergeAndListRewardsFirst) {
    PlayerMissionData& missions = PlayerMissionData::Instance();
    const auto idns = [](const Records<CS_MissionData>& list) { return FieldsOf(list, &CS_MissionData::mission_idn); };
    // The login only says that some mission is complete, without naming one. The answer rests on
    // that flag until the first real list replaces it.
    missions.SetupFromLogin(*RecordOf<G2C_AccountLoginAck>(R"({"has_flags": "CompleteMission"})"));
    EXPECT_TRUE(missions.IsExistCompleteMission());

    missions.UpdateMission(
        RecordsOf<CS_MissionData>(
            {R"({"mission_idn": 1, "cycle_type": "Weekly"})", R"({"mission_idn": 2, "cycle_type": "Daily"})",
             R"({"mission_idn": 3, "cycle_type": "Daily"})", R"({"mission_idn": 4, "cycle_type": "Daily"})",
             R"({"mission_idn": 10001, "cycle_type": "Daily", "mission_base_type": "CompleteMission"})",
             R"({"mission_idn": 301, "mission_base_type": "ArenaLab", "is_completed": true})"}),
        kStart);
    // Mission 301 is completed, but it belongs to ArenaLab and does not count here, nor does it
    // show up in the sorted list below.
    EXPECT_FALSE(missions.IsExistCompleteMission());
    // Only 3 and 4 are named: 3 goes, 4 becomes complete, and the others stay as they were.
    missions.UpdateMission(
        RecordsOf<CS_MissionData>({R"({"mission_idn": 3, "is_removed": true})",
                                   R"({"mission_idn": 4, "cycle_type": "Daily", "is_completed": true})"}),
        kStart);
    // The mission with a reward to take comes first, then the daily one, then 10001, which is
    // itself about completing missions, and the weekly one last.
    EXPECT_THAT(idns(missions.GetSortedMissionList()), ElementsAre(4, 2, 10001, 1));
    missions.OnTakeMissionReward(4);
    // Once its reward is taken, 4 falls behind the open mission 2. The daily list does not contain
    // 10001, although its cycle is daily.
    EXPECT_THAT(idns(missions.GetMissionListByCycleType(eMISSION_CYCLE_TYPE::Daily)), ElementsAre(2, 4));

    EXPECT_EQ(missions.GetMissionDescription(202, 1234567), "Spend 1,234,567 gold this month.");
    SetServerTime({2030, 5, 15, 23, 59});
    EXPECT_FALSE(missions.IsNeedRefreshMission());
    // The missions were updated as of kStart, on 15 May, so they are out of date from the first
    // moment of 16 May.
    SetServerTime({2030, 5, 16});
    EXPECT_TRUE(missions.IsNeedRefreshMission());
}

class AchievementStateTest : public GameTest {
protected:
    // Both constants are achievement ids from the sample table, not counts.
    static constexpr int kDungeonsCleared = 12;
    static constexpr int kStarsOfDungeon3 = 16;

    AchievementStateTest() {
        achievements_.Init();
        achievements_.SetupFromLogin(*RecordOf<G2C_AccountLoginAck>(R"({"game_config": {"achievement_version": 1}})"));
    }

    void Report(std::string_view json) { achievements_.UpdateAchievement(RecordOf<CS_AchievementContainer>(json)); }
    List<int> Listed(eACHIEVEMENT_CATEGORY_TYPE category) {
        return FieldsOf(achievements_.GetAchievementList(category), &CS_AchievementData::achievement_idn);
    }
    // The highest dungeon id of the world decides which achievements can be reached and so may be
    // shown.
    static void SetDungeonCount(int count) {
        const auto config = MakeShared<CS_WorldDungeonConfig>();
        config->max_dungeon_idn = count;
        PlayerDungeonData::Instance().UpdateDungeonConfig(config, nullptr);
    }

    PlayerAchieveData& achievements_ = PlayerAchieveData::Instance();
};

TEST_F(AchievementStateTest, RewardsComeFirstAndFinishedOnesLast) {
    // Achievement 10 closes at this very moment and is gone from the list below.
    achievements_.UpdateCloseList(
        RecordsOf<CS_AchievementCloseConfig>({R"({"achievement_idn": 10, "close_time": "now"})"}));
    // Each entry takes another path: 9 is complete, 6 is finished, 8 is closed but still has a
    // reward to take, and 999 never appears in the list.
    Report(
        R"({"updated_list": [{"achievement_idn": 9, "achieve_step": 1, "is_completed": true}, {"achievement_idn": 999}],
               "finished_list": [{"achievement_idn": 6}],
               "closed_list": [{"achievement_idn": 8, "achieve_step": 1, "progress_reward": {"reward_type": "Gold"}}]})");
    EXPECT_THAT(Listed(eACHIEVEMENT_CATEGORY_TYPE::Battle), ElementsAre(9, 8, 7, 6));
    const auto finished = achievements_.GetAchievementData(6);
    // The update named only the id. The last step and the full progress are filled in, so a
    // finished entry can be shown like any other.
    EXPECT_EQ(finished->achieve_step, 3);
    EXPECT_EQ(finished->progress_value, finished->progress_max);
    // Achievement 7 is listed although the player has no record of it, so being listed does not
    // mean that this lookup finds it.
    EXPECT_FALSE(achievements_.GetAchievementData(7));
}

TEST_F(AchievementStateTest, WhatLiesBeyondTheLastDungeonIsHidden) {
    // Step 3 is complete, but with only two dungeons in the world it lies out of reach: it is
    // neither listed nor counted as a reward to take.
    Report(R"({"updated_list": [{"achievement_idn": 12, "achieve_step": 3, "is_completed": true}]})");
    SetDungeonCount(2);
    EXPECT_THAT(Listed(eACHIEVEMENT_CATEGORY_TYPE::Adventure),
                Not(Contains(testing::AnyOf(kDungeonsCleared, kStarsOfDungeon3))));
    EXPECT_FALSE(achievements_.IsExistCompleteAchievement());
    // Hiding does not discard the record. With a third dungeon the same completed step shows and
    // counts again without a new report.
    SetDungeonCount(3);
    EXPECT_THAT(Listed(eACHIEVEMENT_CATEGORY_TYPE::Adventure),
                testing::IsSupersetOf({kDungeonsCleared, kStarsOfDungeon3}));
    EXPECT_TRUE(achievements_.IsExistCompleteAchievement());
}

TEST_F(AchievementStateTest, DescriptionsNameTheirTarget) {
    EXPECT_EQ(achievements_.GetDescription(1, 1), "Earn 5,000 gold.");
    EXPECT_THAT(achievements_.GetDescription(kStarsOfDungeon3, 3), testing::HasSubstr("Very hard"));
    // Step 2 has the dungeon with id 2 as its target, and the text must contain that dungeon's
    // name.
    EXPECT_THAT(achievements_.GetDescription(kDungeonsCleared, 2),
                testing::HasSubstr(DungeonInfo::GetDungeonInfo(2, DungeonInfo::eDungeonInfoCategory::Name)));
    // A step that the achievement does not have gives an empty text, not an error.
    EXPECT_EQ(achievements_.GetDescription(1, 99), "");
}

// A goal of one reads as one, in the achievements and the missions alike.
TEST_F(AchievementStateTest, AGoalOfOneReadsInTheSingular) {
    EXPECT_EQ(achievements_.GetDescription(3, 1), "Enchant a card once.");
    // For achievements the second argument is the step, and the goal comes from the table: step 2
    // asks for 10. For missions, further down, the argument is the goal itself.
    EXPECT_EQ(achievements_.GetDescription(3, 2), "Enchant cards 10 times.");
    EXPECT_EQ(achievements_.GetDescription(4, 1), "Make a piece of equipment.");
    EXPECT_EQ(achievements_.GetDescription(4, 2), "Make 10 pieces of equipment.");
    EXPECT_EQ(PlayerMissionData::GetMissionDescription(5, 1), "Fight a duel.");
    EXPECT_EQ(PlayerMissionData::GetMissionDescription(5, 3), "Fight 3 duels.");
    EXPECT_EQ(PlayerMissionData::GetMissionDescription(202, 1), "Spend 1 gold this month.") << "no variant: as it is";
}

}  // namespace
}  // namespace zqd
