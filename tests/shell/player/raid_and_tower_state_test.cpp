/*
 * Feeds raid and tower records written as JSON straight into the player's state objects and checks
 * what those objects then answer. The raid tests mostly load a PrisonBoss2 config and query
 * opening hours or costs, while the rest cover invitations, failed room entry and the routine that
 * checks an opening cost. The tower tests apply portal, play and config records and read back
 * locks, decks and defeat buffs. State lives in singletons, so within a test each update builds on
 * the earlier ones and the order of calls matters.
 */
#include "net/packets/battle_card.h"
#include "net/packets/raid.h"
#include "net/packets/soul_tower.h"
#include "player/player_raid_data.h"
#include "player/player_soul_tower_data.h"
#include "tables/soul_tower2_info.h"
#include "tests/support/game/shell_test.h"
#include "tests/support/player/sample_records.h"
#include "ui/alarm_manager.h"

namespace zqd {
namespace {

using testing::ElementsAre;
using RaidStateTest = ShellTest;
using TowerStateTest = GameTest;

constexpr auto kPrison2 = eRAID_CONTENT_TYPE::PrisonBoss2;

TEST_F(RaidStateTest, TheLobbyRefreshesAtTheNextOpeningOrClosing) {
    // The expected hours run from noon to whichever comes first, an opening or a closing. The
    // begin is inclusive and the end exclusive: a daily window from 10 to 12 is already over at
    // noon, so the next change is tomorrow at 10, 22 hours on. For Tuesday and Friday it is 12
    // hours to midnight plus all of Thursday, 36. For Tuesday alone it is 12 plus five full days,
    // 132.
    struct Case {
        std::string type, days, begin, end;
        int hours_ahead;
    };
    // It is noon on a Wednesday.
    const Case cases[] = {{"Daily", "", "today+13h", "today+15h", 1},
                          {"Daily", "", "today+10h", "today+15h", 3},
                          {"Daily", "", "today+10h", "today+12h", 22},
                          {"Time", "", "now+5h", "now+9h", 5},
                          {"Time", "", "now", "now+9h", 9},
                          {"Weekly", R"("Wednesday")", "min", "max", 12},
                          {"Weekly", R"("Wednesday")", "today+10h", "today+14h", 2},
                          {"Weekly", R"("Tuesday", "Friday")", "min", "max", 36},
                          {"Weekly", R"("Tuesday")", "min", "max", 132}};
    PlayerRaidData& raids = PlayerRaidData::Instance();
    SetServerTime(kStart);
    for (const Case& c : cases) {
        // The days carry their own quotes and commas, so an empty string gives an empty list and
        // two days give two entries.
        const std::string json = R"({"open_time_list": [{"time_type": ")" + c.type + R"(", "open_week_list": [)" +
                                 c.days + R"(], "beginend_time": {"begin_time": ")" + c.begin + R"(", "end_time": ")" +
                                 c.end + "\"}}]}";
        // Each pass has to replace the config of the one before, or an earlier window could supply
        // the next change.
        raids.UpdateRaidConfig(kPrison2, RecordOf<CS_PrisonBoss2Config>(json), false);
        EXPECT_EQ(raids.GetNextRefreshTime(kPrison2, kStart), kStart.AddHours(c.hours_ahead)) << json;
    }
}

TEST_F(RaidStateTest, AClosedRaidSaysSoOnlyWhenAsked) {
    PlayerRaidData& raids = PlayerRaidData::Instance();
    raids.UpdateRaidConfig(kPrison2,
                           RecordOf<CS_PrisonBoss2Config>(R"({"open_time_list": [{"raid_idn": 3, "time_type": "Time",
        "beginend_time": {"begin_time": "now+1h", "end_time": "max"}}]})"),
                           false);
    // Raid 4 has no entry in the open time list and counts as open. The unknown id 9999 counts as
    // closed, but shows no message even though the last argument asks for one.
    EXPECT_TRUE(raids.IsOpenRaid(kPrison2, 4, kStart, true));
    EXPECT_FALSE(raids.IsOpenRaid(9999, kStart, true));
    EXPECT_FALSE(raids.IsOpenRaid(kPrison2, 3, kStart, false));
    // The silent queries have to come before the one below, which leaves its message in the alarm
    // manager.
    EXPECT_EQ(AlarmManager::Instance().ShownText(), "");
    EXPECT_FALSE(raids.IsOpenRaid(kPrison2, 3, kStart, true));
    EXPECT_EQ(AlarmManager::Instance().ShownText(), "This raid is closed right now.");
}

TEST_F(RaidStateTest, ContinuingCostsTheHighestStepReached) {
    PlayerRaidData& raids = PlayerRaidData::Instance();
    raids.UpdateRaidConfig(kPrison2, RecordOf<CS_PrisonBoss2Config>(R"({"continue_cost_list": [
        {"continue_count": 5, "reward_count": 50, "raid_idns": [3]}, {"continue_count": 2, "reward_count": 20, "raid_idns": [3]},
        {"continue_count": 2, "reward_count": 21, "raid_idns": [3]}, {"continue_count": 3, "reward_count": 30, "raid_idns": [4]}]})"),
                           false);
    // At count 4 the step of 5 is not reached and the step of 3 belongs to raid 4, so the step of
    // 2 applies. Two entries share that step and the first in the list wins, giving 20 and not 21.
    // Count 1 is below every step of raid 3, so there is no cost to find.
    EXPECT_EQ(raids.FindContinueCost(kPrison2, 3, 4)->reward_count, 20);
    EXPECT_FALSE(raids.FindContinueCost(kPrison2, 3, 1));
}

TEST_F(RaidStateTest, ARepeatedInvitationMovesToTheEnd) {
    PlayerRaidData& raids = PlayerRaidData::Instance();
    G2C_RaidRoomInviteRequest notice;
    // One notice object is reused with changing keys, which works only if the queue stores its own
    // copy of each invitation. The second 1 takes the place of the first, so the queue holds 2 and
    // then 1, and a third pop finds it empty.
    for (const int key : {1, 2, 1}) {
        notice.raid_key = key;
        raids.InviteRequest(notice);
    }
    EXPECT_EQ(raids.POPInviteRequest()->raid_key, 2);
    EXPECT_EQ(raids.POPInviteRequest()->raid_key, 1);
    EXPECT_FALSE(raids.POPInviteRequest());
}

TEST_F(RaidStateTest, WithoutACardEachCallerHearsOnceEvenWhenItTriesAgain) {
    PlayerRaidData& raids = PlayerRaidData::Instance();
    List<int> codes;
    // The second attempt starts inside the first one's callback, while the first call is still
    // running. Nothing is pumped here, so both callers must get -201 before the outer call
    // returns, and neither may hear it twice.
    raids.DoRoomConnect({}, 1, Unowned([&](bool, int code) {
                            codes.Add(code);
                            raids.DoRaidRoomEnter(1, Unowned([&](bool, int second) { codes.Add(second); }));
                        }));
    EXPECT_THAT(codes, ElementsAre(-201, -201));
}

TEST_F(RaidStateTest, DecliningToBuyAnOpenItemEndsTheCheck) {
    bool covered = false;
    // The callback stands for the cost being covered. After Cancel the routine has to finish
    // without calling it, and must not go on waiting for a popup that is gone.
    const Routine check = GameMain::Instance().StartRoutine(PlayerRaidData::Instance().OpenCostCheckRoutine(
        1, 1, RecordsOf<CS_RaidOpenCostData>({R"({"cost_data": {"reward_type": "RP", "reward_count": 3},
            "charge_data": {"reward_type": "Gem", "reward_count": 10}})"}),
        Unowned([&] { covered = true; })));
    Settle();
    ASSERT_EQ(TopPopup(), "POPUP_Message");
    Press("Cancel");
    Settle();
    EXPECT_TRUE(check.IsDone());
    EXPECT_FALSE(covered);
}

TEST_F(TowerStateTest, TheSecondTowerOpensOnceAndItsDefaultSettingsAreStillRequested) {
    PlayerSoulTowerData& tower = PlayerSoulTowerData::Instance();
    // The config can be read before the server has sent one and then holds defaults. That must not
    // make it look received: 63 has all six low bits set, so every part is still requested.
    EXPECT_EQ(tower.Tower2_Config()->max_defeat_buff_count, 0);
    EXPECT_EQ(ToNumber(tower.MakeRequestFlag()), 63);

    tower.UpdatePortal(RecordOf<CS_SoulTowerPortalData>(R"({"tower_2_require_tower_1_floor": 10})"));
    // The floors must run in this order, because the flag marks the step from locked to open.
    // Floor 9 is below the required 10, floor 10 opens the tower and sets the flag, and at 11 the
    // tower is open but the flag is down again.
    for (const int floor : {9, 10, 11}) {
        const auto play = MakeShared<CS_SoulTowerPlayData>();
        play->last_clear_floor = floor;
        tower.UpdatePlayInfo(play);
        int required = 0;
        EXPECT_EQ(tower.TempTower2Unlokced, floor == 10);
        EXPECT_EQ(tower.IsTower2Locked(required), floor < 10);
    }
}

TEST_F(TowerStateTest, FloorsRememberDecksAndDefeats) {
    PlayerSoulTowerData& tower = PlayerSoulTowerData::Instance();
    tower.UpdateTower2Config(RecordOf<CS_SoulTower2Config>(R"({"max_defeat_buff_count": 3})"));
    tower.UpdatePlay2Info(RecordOf<CS_SoulTower2PlayData>(
        R"({"floor_clear_list": [{"floor": 2, "deck_card_idns": [7]}, {"floor": 3, "defeat_count": 5}]})"));
    // Floor 5 has no record and floor 3 has one without a deck, so the search falls back to floor
    // 2 and its card 7. With false there is no fallback and floor 3 yields nothing.
    EXPECT_THAT(*tower.Tower2_GetFloorCardIdns(5, true), ElementsAre(7));
    EXPECT_FALSE(tower.Tower2_GetFloorCardIdns(3, false));

    const auto step = SoulTower2InfoManager::Instance().GetInfoByIntKey(3)->DefeatBuffFunctionList->First();
    // The table's value is noted before the buff list is built. Five defeats are capped at the
    // configured 3, so the buff is three times the value, and it must be scaled in a copy:
    // changing the shared table row would compound with every call.
    const float value = step->func_value;
    EXPECT_FLOAT_EQ(tower.GetSoulTower2DefeatBuffList(3, true)->First()->func_value, value * 3);
    EXPECT_EQ(step->func_value, value);
    EXPECT_FALSE(tower.GetSoulTower2DefeatBuffList(2, true));
}

}  // namespace
}  // namespace zqd
