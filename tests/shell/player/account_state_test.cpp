/*
 * Feeds server records, written as JSON, into the player's data and checks the rules that depend
 * on them: currency, locks, daily counts, dialogues, texts, play time, rank rewards and buffs. A
 * test logs in with just the fields it needs, moves the server clock where time matters and then
 * asks PlayerData or the buff data. Currency checks answer through popups, whose buttons are
 * gathered in buttons_. Most expectations sit right at a boundary, so a changed comparison shows
 * up at once.
 */
#include "net/packets/account.h"
#include "net/packets/account_login.h"
#include "net/packets/common.h"
#include "net/packets/item.h"
#include "net/packets/mission.h"
#include "player/player_data.h"
#include "player/player_game_buff_data.h"
#include "system/save/save_data.h"
#include "tests/support/game/shell_test.h"
#include "tests/support/player/sample_records.h"
#include "ui/alarm_manager.h"
#include "ui/framework/popup_message.h"

namespace zqd {
namespace {

using enum ePOINT_TYPE;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

class AccountStateTest : public ShellTest {
protected:
    // The login record comes first and the post-login record after it. Fields that the JSON leaves
    // out keep their defaults, so "{}" stands for a server that sends nothing special.
    void LogIn(std::string_view login, std::string_view post = "{}") {
        player_.SetupFromLogin(*RecordOf<G2C_AccountLoginAck>(login));
        player_.SetupFromLoginPost(*RecordOf<G2C_AccountLoginPostNotify>(post));
    }

    // Three ether or two gems make up one missing gold, so the player can pay 70 + 10 / 3 + 20 / 2
    // = 70 + 3 + 10 = 83. The BP entry has a point of 0 and adds nothing.
    void LogInWithMixRule() {
        LogIn(R"({"point_data": {"gold": 70, "ether": 10, "gem": 20}, "game_config": {"point_mix_config_list": [
            {"source_type": "Gold", "auto_use_enable": true, "disasble_contents": "Chat", "alarm_expire_minutes": 5,
             "mix_target_list": [{"point_type": "BP", "point": 0}, {"point_type": "Ether", "point": 3},
                                 {"point_type": "Gem", "point": 2}]}]}})");
    }

    // Returns whether the price was taken on, which is true even while a popup still waits. The
    // decision itself arrives in buttons_, at once when the gold suffices and otherwise after
    // Answer.
    bool CheckGold(int price, ePointMixDisableContents contents = {}) {
        const bool is_handled =
            player_.CheckEnoughPoint(Gold, price, Bind(this, [this](int button) { buttons_.Add(button); }), contents);
        Settle();
        return is_handled;
    }

    static void Answer(int button) {
        // A popup has to be open, since the current one is used without a check.
        PopupManager::Instance().CurrentPopup()->CloseWith(button);
        Settle();
    }

    static std::string Toast() { return AlarmManager::Instance().ShownText(); }

    PlayerData& player_ = PlayerData::Instance();
    List<int> buttons_;
};

// Notes at each visit whether the manager still counts as logged in, 1 or 0, so the list shows
// both the number of visits and the state during them.
struct LateArea : PlayerDataSingleton<LateArea> {
    void Init() override {}
    void SetupFromLogin(const G2C_AccountLoginAck&) override {}
    void SetupFromLoginPost(const G2C_AccountLoginPostNotify&) override {}
    void ClearFromLogout() override { logins_seen.Add(PlayerDataBaseManager::Instance().IsLogin() ? 1 : 0); }
    List<int> logins_seen;
};

// Creates LateArea in the middle of the logout walk, while the manager is going through its areas.
struct EarlyArea : PlayerDataSingleton<EarlyArea> {
    void Init() override {}
    void SetupFromLogin(const G2C_AccountLoginAck&) override {}
    void SetupFromLoginPost(const G2C_AccountLoginPostNotify&) override {}
    void ClearFromLogout() override { LateArea::Instance(); }
};

// The single 0 says two things: the new area was visited exactly once, and the login flag, set to
// true before, was already down by then. LateArea must not be used before the walk, or it would be
// an ordinary member of it.
TEST_F(AccountStateTest, AnAreaFirstUsedDuringAWalkIsVisitedOnce) {
    EarlyArea::Instance();
    PlayerDataBaseManager::Instance().SetLogin(true);
    PlayerDataBaseManager::Instance().ClearFromLogout();
    EXPECT_THAT(LateArea::Instance().logins_seen, ElementsAre(0));
}

TEST_F(AccountStateTest, ACurrencyReportsOnlyANewAmountOrMaximum) {
    LogIn(R"({"level": 3, "point_data": {"sp": 5, "sp_max": 10}})");
    List<std::string> reports;
    PlayerData::g_OnUpdatePoint +=
        Bind(this, [&](ePOINT_TYPE type, int value, int max) { reports.Add(Format("{0} {1}/{2}", type, value, max)); });
    // None of the calls up to the first expectation may report: the same amount again, an amount
    // of -1, a currency type outside the enumeration, a charge rule for such a type, a tick, and
    // level-up data whose two flags are both true. That last record also leaves the level at 3.
    player_.UpdatePoint(SP, 5, kStart);
    player_.UpdatePoint(MakeShared<CS_Point>(SP, -1));
    player_.UpdatePoint(static_cast<ePOINT_TYPE>(99), 1);
    player_.UpdatePointChargeConfig(
        RecordOf<CS_PointChargeConfig>(R"({"point_type": 99, "auto_charge_time": 1, "auto_charge_count": 1})"));
    player_.CheckEveryOneSeconds();
    const auto level_up = RecordOf<CS_ExpData>(
        R"({"account_level_data": {"account_level": 4, "update_sp_by_levelup": 12, "update_maxsp_by_levelup": 12}})");
    player_.UpdateExpData(level_up, true, true);
    EXPECT_THAT(reports, IsEmpty());
    EXPECT_EQ(player_.AccountLevel(), 3);

    // With both flags false the same record is applied: the maximum goes from 10 to 12 and is
    // reported with the amount still at 5.
    player_.UpdateExpData(level_up, false, false);
    const auto sp = player_.GetPointData(SP);
    sp->m_IsChargeWaiting = true;
    player_.G2C_PointAutoChargeAckHandler(
        *RecordOf<G2C_PointAutoChargeAck>(R"({"point_type": "SP", "update_point": 6, "server_time": "now"})"));
    EXPECT_THAT(reports, ElementsAre("SP 5/12", "SP 6/12"));
    EXPECT_FALSE(sp->m_IsChargeWaiting);
    EXPECT_EQ(player_.GetAccountNextLevelExpAmount(), 1);

    // If the reply to a charge request is lost, nothing else would take the flag down, so the fast
    // login clears it.
    sp->m_IsChargeWaiting = true;
    player_.SetupFromFastLogin();
    EXPECT_FALSE(sp->m_IsChargeWaiting);
}

TEST_F(AccountStateTest, ALackIsMadeUpInWholeUnitsAfterAsking) {
    LogInWithMixRule();
    // 83 is the most that whole units can raise: the tenth ether is left over because three are
    // needed for one gold. INT32_MAX checks that a huge lack is refused and does not wrap round in
    // the calculation.
    EXPECT_TRUE(player_.IsEnoughPoint(Gold, 83, {}));
    EXPECT_FALSE(player_.IsEnoughPoint(Gold, 84, {}));
    EXPECT_FALSE(player_.IsEnoughPoint(Gold, INT32_MAX, {}));

    // One gold is missing and mixing is switched off for Chat, so the price is refused with a
    // message and the callback is not called.
    EXPECT_FALSE(CheckGold(71, ePointMixDisableContents::Chat));
    EXPECT_THAT(Toast(), HasSubstr("Gold"));
    EXPECT_THAT(buttons_, IsEmpty());

    // 70 is covered by gold alone and answers yes without a popup; 75 lacks 5 and asks. Closing
    // the second popup without a choice counts as no, which gives yes, yes, no.
    EXPECT_TRUE(CheckGold(70));
    EXPECT_TRUE(CheckGold(75));
    EXPECT_EQ(TopPopup(), "POPUP_Message");
    Answer(kYes);
    EXPECT_TRUE(CheckGold(75));
    Answer(kNoChoice);
    EXPECT_THAT(buttons_, ElementsAre(kYes, kYes, kNo));

    // 100 is beyond the 83 that can be raised. The player is asked all the same, and the yes then
    // fails for want of gems, which turns the answer into no. The callback replaces the list, so
    // one answer is left in it.
    player_.CheckEnoughReward(MakeShared<CS_RewardData>(eREWARD_TYPE::Gold, 0, 100),
                              Bind(this, [this](int button) { buttons_ = {button}; }), {}, true);
    Settle();
    Answer(kYes);
    EXPECT_THAT(Toast(), HasSubstr("Gem"));
    EXPECT_THAT(buttons_, ElementsAre(kNo));
}

TEST_F(AccountStateTest, TheChoiceToMixWithoutAskingIsKeptUntilItExpires) {
    LogInWithMixRule();
    CheckGold(75);
    // Ticks the popup's check box before the answer, as the choice is stored together with the
    // yes.
    PopupManager::Instance().CurrentPopup()->Object().SendMessage("OnCheckBoxCheck");
    Answer(kYes);
    CheckGold(75);
    EXPECT_EQ(TopPopup(), "");
    EXPECT_THAT(buttons_, ElementsAre(kYes, kYes));

    // The rule's alarm_expire_minutes is 5, and at exactly five minutes the choice has already
    // expired.
    AdvanceServerTime(TimeSpan::FromMinutes(5));
    CheckGold(75);
    EXPECT_EQ(TopPopup(), "POPUP_Message");
}

TEST_F(AccountStateTest, RewardsAreShownCardByCardAndThenTogether) {
    // The reward process opens these popups by name, so each needs a template.
    for (const std::string name : {"POPUP_CardMake", "POPUP_RewardItem"})
        AddTemplate(name, R"(<Node class="PopupBase"/>)");
    const auto rewards =
        RecordsOf<CS_RewardData>({R"({"reward_type": "CardIDN", "reward_value": 1})", R"({"reward_type": "Gold"})",
                                  R"({"reward_type": "CardIDN", "reward_value": 2})"});
    const Routine process = player_.RealRewardProcess(rewards, nullptr, true);
    List<std::string> shown;
    // The test steps the routine itself. The limit of nine popups ends the loop should the process
    // go on opening them.
    while (process.Step() && shown.Count() < 9) {
        Settle();
        if (!TopPopup().empty()) {
            shown.Add(TopPopup());
            // While a popup is open the process has to stay alive and wait, so a step still
            // returns true and opens nothing over it.
            EXPECT_TRUE(process.Step());
            Answer(kNo);
        }
    }
    // Each card has its own popup, in order, although gold stands between them in the list; one
    // popup for the rewards together comes last.
    EXPECT_THAT(shown, ElementsAre("POPUP_CardMake", "POPUP_CardMake", "POPUP_RewardItem"));
}

TEST_F(AccountStateTest, LocksWaitsAndDailyCountsKeepTheirBoundaries) {
    LogIn(R"({"level": 5})", R"({
        "locked_content_list": [{"unlock_content": "Guild", "unlocked_level": 5}, {"unlock_content": "Raid", "unlocked_level": 6}],
        "page_main_config": {"content_open_list": [{"content_type": "Arena", "open_time": "now"}],
                             "content_openvalue_list": [{"content_type": "WorldDungeon", "value": 3, "open_time": "max"}]},
        "daily_count_check_list": [{"check_type": "DuelFreeChallenge", "check_time": "now", "count": 2}]})");
    int level = 0;
    // Content unlocked at level 5 is open at level 5. The out parameter gives the level still
    // needed, 6 for Raid, and 1 when nothing is locked.
    EXPECT_FALSE(player_.IsLockedContent("Guild", level));
    EXPECT_EQ(level, 1);
    EXPECT_TRUE(player_.IsLockedContent("Raid", level));
    EXPECT_EQ(level, 6);
    // The lower level is excluded and the upper one included, which suits a rise from one level to
    // another: from 4 to 6 opens the contents of 5 and 6, and from 5 to 5 opens none.
    EXPECT_EQ(player_.FindLockedContent(5, 5)->Count(), 0);
    EXPECT_EQ(player_.FindLockedContent(4, 6)->Count(), 2);

    // At its very opening time Arena still waits; one second later it is open.
    EXPECT_TRUE(player_.IsContentOpenWait("Arena", false));
    // WorldDungeon is held back from value 3 on, so 2 passes without a message and 3 waits. The
    // last argument asks for the message.
    EXPECT_FALSE(player_.IsContentOpenWait("WorldDungeon", 2, true));
    EXPECT_EQ(Toast(), "");
    EXPECT_TRUE(player_.IsContentOpenWait("WorldDungeon", 3, true));
    EXPECT_EQ(Toast(), "Coming soon.");
    AdvanceServerTime(TimeSpan::FromSeconds(1));
    EXPECT_FALSE(player_.IsContentOpenWait("Arena", false));

    // The result is the number of the next try: two are used today, so it is 3. Twelve hours on, a
    // new day has begun, the stored count no longer applies and it is 1.
    EXPECT_EQ(player_.GetDailyCountCheckCount(eDailyCountCheckType::DuelFreeChallenge, kStart), 3);
    EXPECT_EQ(player_.GetDailyCountCheckCount(eDailyCountCheckType::DuelFreeChallenge, kStart.AddHours(12)), 1);
    EXPECT_FALSE(player_.IsAttendanceEnabled());
    AdvanceServerTime(TimeSpan::FromHours(12));
    EXPECT_TRUE(player_.IsAttendanceEnabled());
}

TEST_F(AccountStateTest, DialoguesComeFromTheConfigurationTheServerOrTheDevice) {
    using enum eClientDialogueType;
    const auto pending = [] { return SaveData::Instance().ClientDialogueList(); };
    LogIn(R"({"has_flags": "IsNew", "game_config": {"enabled_client_dialogue_types": "ItemShop, BonusBox"}})");
    // A new account takes its dialogues from the configuration. They do not come back in the order
    // in which the text names them.
    EXPECT_THAT(pending(), ElementsAre(BonusBox, ItemShop));
    // Neither a new-account flag nor a list from the server is given, so what the device had saved
    // stays.
    LogIn("{}");
    EXPECT_THAT(pending(), ElementsAre(BonusBox, ItemShop));

    // The list from the server replaces the saved one at both levels. The flag depends on the
    // level: PvP_ArenaLab unlocks at 15, so at 14 it stays off although every flag is enabled.
    for (const int level : {14, 15}) {
        LogIn(R"({"game_config": {"enabled_client_dialogue_flagv2s": "_ALL_"}, "level": )" + ToText(level) + "}",
              R"({"player_save_data": {"client_dialogues": "AutoBattle"},
                  "locked_content_list": [{"unlock_content": "PvP_ArenaLab", "unlocked_level": 15}]})");
        EXPECT_THAT(pending(), ElementsAre(AutoBattle));
        EXPECT_EQ(SaveData::Instance().ClientDialogueFlagV2_Has(eClientDialogueFlagV2::ArenaLabIntroduce2),
                  level == 15);
    }
}

TEST_F(AccountStateTest, NamesAndMessagesFollowTheServersRules) {
    // The name pattern refuses a single character. The input pattern is not a valid regular
    // expression, and the message checks below must still work with it.
    LogIn(
        R"({"nick_name": "Ada", "app_config": {"name_disallow_regex_pattern": "^.$", "input_disallow_regex_pattern": "("}})");
    // "é" is one character but two bytes in UTF-8, so the pattern has to see characters to refuse
    // it. The other three names do not match the pattern and are refused by other rules. The empty
    // message means that no toast is shown.
    for (const std::string name : {"two words", "a[b", "é", "moderator"})
        EXPECT_FALSE(player_.IsNameTextAllow(name, "")) << name;
    EXPECT_EQ(Toast(), "");
    EXPECT_TRUE(player_.IsNameTextAllow("Zoë", "No"));
    // The last argument turns the word filter on: the same message passes without it and is
    // refused with it.
    EXPECT_TRUE(player_.IsMessageTextAllow("you idiot", "No", false));
    EXPECT_FALSE(player_.IsMessageTextAllow("you idiot", "No", true));
    EXPECT_EQ(Toast(), "No");
    EXPECT_THAT(player_.FilteredReplaceMessage("you idiot"), testing::StartsWith("you *"));
    // Both places are filled, so the replacement does not stop at the first.
    EXPECT_EQ(player_.GetPlayerTextParse("[#nick]/[#nick]"), "Ada/Ada");
}

TEST_F(AccountStateTest, ThePlayTimeStepBeginsOnTheSecond) {
    // The minimum date means that no further step is due; it is also the answer before any data
    // has arrived.
    EXPECT_EQ(player_.AddictionRefreshInfo(), DateTime::MinValue());
    *player_.AddictionUpdateData() =
        *RecordOf<CS_AddictionUpdateData>(R"({"online_second": 90, "last_update_time": "now",
        "update_step_config_list": [{"step": 1, "begin_online_second": 100}, {"step": 2, "begin_online_second": 300, "description": "Rest."}]})");
    // 90 seconds were online at the start, so the step at 100 begins 10 seconds later.
    EXPECT_EQ(player_.AddictionRefreshInfo(), kStart.AddSeconds(10));
    AdvanceServerTime(TimeSpan::FromSeconds(10));
    // At exactly 100 seconds the first step counts as begun, so the next one is at 300, which is
    // 300 - 90 = 210 seconds after the start.
    EXPECT_EQ(player_.AddictionRefreshInfo(), kStart.AddSeconds(210));
    // The first step has no description of its own and shows a general text; the last one shows
    // its own.
    EXPECT_THAT(player_.AddictionStepDescription(), HasSubstr("Tired"));
    AdvanceServerTime(TimeSpan::FromSeconds(200));
    EXPECT_EQ(player_.AddictionRefreshInfo(), DateTime::MinValue());
    EXPECT_EQ(player_.AddictionStepDescription(), "Rest.");
}

TEST_F(AccountStateTest, RankRewardsAreResetByKindOrById) {
    constexpr auto kDuel = eRankRewardKindType::Duel;
    const auto table = [](int idn) {
        return RecordOf<CS_RankRewardData>(R"({"kind_type": "Duel", "rank_reward_idn": )" + ToText(idn) + "}");
    };
    // With the first argument false and nothing cached yet, the update is dropped and no cache is
    // created for the kind.
    player_.UpdateRankRewardCache(false, kDuel, 7, table(7));
    EXPECT_FALSE(player_.GetRankRewardCached(kDuel));
    // The second 7 replaces the first and goes to the end, so the order is 8, 7 and no id appears
    // twice.
    for (const int idn : {7, 8, 7}) player_.UpdateRankRewardCache(true, kDuel, idn, table(idn));
    EXPECT_THAT(*player_.GetRankRewardCached(kDuel), ElementsAre(8, 7));
    // An id of 0 clears the whole kind before the new entry is added, so only 9 is left.
    player_.UpdateRankRewardCache(true, kDuel, 0, table(9));
    EXPECT_THAT(*player_.GetRankRewardCached(kDuel), ElementsAre(9));
}

TEST_F(AccountStateTest, BuffsRoundHalvesToEvenExpireAndExplainThemselves) {
    // The flag chooses between taking the percentage off and adding it: half off 5 gives 3, and
    // half added to 7, which is 10.5, gives 10. A reduction above 100 per cent stops at 0 and does
    // not go negative.
    EXPECT_EQ(PlayerGameBuffData::_CalcBuffValue(5, 50, true), 3);
    EXPECT_EQ(PlayerGameBuffData::_CalcBuffValue(100, 150, true), 0);
    EXPECT_EQ(PlayerGameBuffData::_CalcBuffValue(7, 50, false), 10);

    PlayerGameBuffData& buffs = PlayerGameBuffData::Instance();
    buffs.UpdateBuff(RecordsOf<CS_GameBuffData>(
        {R"({"from_type": "Event", "buff_type": "DungeonGoldUp", "buff_value": 10.2, "end_time": "now+1h"})",
         R"({"from_type": "Guild", "buff_type": "DungeonGoldUp", "buff_value": 0.1})",
         R"({"from_type": "Event", "buff_type": "GuildCreateDiscount", "buff_value": 100})"}));
    EXPECT_EQ(buffs.CalcBuffValue(eGameBuffType::DungeonGoldUp, 1000), 1102);
    EXPECT_EQ(buffs.CalcBuffValue(eGameBuffType::GuildCreateDiscount, 1000), 0);

    constexpr auto kGold = eGameBuffIconCategory::gamebuff_goldup;
    std::string lines;
    // The title adds both gold buffs, 10.2 + 0.1 = 10.3, while the lines list them by source. Only
    // the buff with an end time shows how long it has left.
    EXPECT_EQ(buffs.GameBuffTooltip(kGold, *buffs.GetGameBuff(kGold), lines), "Gold +10.3%");
    EXPECT_EQ(lines, "Guild [58C26E]+0.1%[-]\nEvent [58C26E]+10.2%[-] [9AA3BF](1:00:00 left)[-]");
    // A discount of 100 per cent is worded as free instead of as a number.
    EXPECT_EQ(buffs.GetSubTooltip(*buffs.GameBuffCacheList().Last(), eGameBuffIconCategory::gamebuff_event),
              "Founding a guild: [58C26E]free[-]");

    // At exactly one hour the event buff no longer counts, so 0.1 per cent of 1000 is left: 1001.
    AdvanceServerTime(TimeSpan::FromHours(1));
    EXPECT_EQ(buffs.CalcBuffValue(eGameBuffType::DungeonGoldUp, 1000), 1001);
    // A guild record without a value takes the place of the earlier one, and the event buff has
    // run out, so the type no longer counts as active.
    buffs.UpdateBuff(RecordsOf<CS_GameBuffData>({R"({"from_type": "Guild", "buff_type": "DungeonGoldUp"})"}));
    EXPECT_FALSE(buffs.HasBuff(eGameBuffType::DungeonGoldUp));
}

}  // namespace
}  // namespace zqd
