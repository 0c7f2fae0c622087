/*
 * Checks the conditions for entering dungeons, duels, guild content and towers, and how battles
 * are built from the replies. The fixture logs in one player through the two login records, and
 * the numbers in them (levels, tickets, counts, limits) decide nearly all the results below. A
 * refusal shows as a return value, a toast or both, and toasts are taken one at a time so that
 * none leaks into the next check. Battle tests hand a reply or record to BattleData and then
 * inspect the battle it holds.
 */
#include "base/guards.h"
#include "battle/battle.h"
#include "battle/card_deck.h"
#include "engine/scene/time.h"
#include "net/packets/account_login.h"
#include "net/packets/content_server.h"
#include "net/packets/duel.h"
#include "net/packets/dungeon.h"
#include "net/packets/event_dungeon.h"
#include "net/packets/guild.h"
#include "net/packets/guild_battle.h"
#include "net/packets/social.h"
#include "net/packets/soul_tower.h"
#include "player/battle_data.h"
#include "player/player_card_data.h"
#include "player/player_data.h"
#include "player/player_duel2_data.h"
#include "player/player_duel_data.h"
#include "player/player_dungeon_data.h"
#include "player/player_event_dungeon_data.h"
#include "player/player_friend_data.h"
#include "player/player_guild_data.h"
#include "system/save/save_data.h"
#include "tests/support/game/shell_test.h"
#include "tests/support/player/sample_records.h"
#include "ui/alarm_manager.h"

namespace zqd {
namespace {

using enum eDUNGEON_DIFFICULTY;
using testing::ElementsAre;

// A player of level 10 with three cards, one of them lent to the guild, and three sweep tickets.
class EntryCheckTest : public ShellTest {
protected:
    EntryCheckTest() {
        // Card 1 has level 5, card 2 level 20 and card 3 level 1. Deck 1 holds cards 1 and 2, and
        // the guild slot holds card 3. Tests use card 9 as one the player does not own, so adding
        // it here would change their results.
        PlayerDataBaseManager::Instance().SetupFromLogin(*RecordOf<G2C_AccountLoginAck>(R"({
            "player_idx": 7, "level": 10, "dungeon_sweep_ticket": 3, "point_data": {"sp": 500, "sp_max": 500},
            "card_data_list": [{"card_idn": 1, "level": 5, "max_hp": 100, "active_time": 5},
                               {"card_idn": 2, "level": 20, "max_hp": 100, "active_time": 5}, {"card_idn": 3, "level": 1}],
            "card_deck_list": [{"deck_idx": 1, "card_idn_1": 1, "card_idn_2": 2}],
            "slot_list": [{"supporter_idn": 1, "card_idn": 3}],
            "useitem_bag_data": {"useitem_idn_1": 1}, "useitem_list": [{"useitem_idn": 1, "useitem_count": 2}],
            "card_config": {"eventdungoen_max_deckcount": 2},
            "app_config": {}, "game_config": {}, "equipment_config": {}, "arena_config": {}, "raid_config": {},
            "cardpiece_extraction_config": {},
            "duel_config": {"version": 2, "deck_card_max": 4, "challenge_wait_seconds": 60},
            "friend_config": {"ingame_friend_max": 2},
            "guild_config": {"rejoin_requesthour": 24},
            "battle_config": {"client_config": {"allow_battle_speed_list": [1.5, 2]}},
            "world_dungeon_config": {"dungeon_result_star_max": 3,
                "has_flags": "AutoUnlockWhenStageClear, LoopUnlockWhenStageStarMax",
                "default_dungeon_config": {"dungeon_normal_sweep_max_count": 10}}})"));
        // The four contents open at levels 11 to 14, all above the player's 10 and all different,
        // so each toast shows which entry was read. The Raid_CrackBoss_Reserve_1 count of 3 uses
        // up the free entries of the crack boss test.
        PlayerDataBaseManager::Instance().SetupFromLoginPost(*RecordOf<G2C_AccountLoginPostNotify>(R"({
            "locked_content_list": [{"unlock_content": "PvP_Duel", "unlocked_level": 11},
                                    {"unlock_content": "PvP_Duel2", "unlocked_level": 12},
                                    {"unlock_content": "SpecialDungeon", "unlocked_level": 13},
                                    {"unlock_content": "Guild", "unlocked_level": 14}],
            "player_save_data": {}, "chatting_config": {},
            "daily_count_check_list": [{"check_type": "Raid_CrackBoss_Reserve_1", "check_time": "now", "count": 3}],
            "zuriredir_dungeon_config": {"default_config": {"sweep_max": 3, "sweep_ticket_cost_count": 2}}})"));
    }

    // The text of the last toast, which is then closed.
    static std::string TakeToast() {
        // The text is copied before the alarm closes. Once it is closed the next call returns an
        // empty string, and the checks for no toast rely on that.
        std::string text = AlarmManager::Instance().ShownText();
        AlarmManager::Instance().CloseAlarm();
        return text;
    }

    PlayerGuildData& guild_ = PlayerGuildData::Instance();
    PlayerEventDungeonData& event_dungeons_ = PlayerEventDungeonData::Instance();
    BattleData& battles_ = BattleData::Instance();
};

TEST_F(EntryCheckTest, ALockedContentNamesItsLevel) {
    PlayerDuelData::Instance().LoadDuel();
    EXPECT_EQ(TakeToast(), "This opens at account level 11.");
    PlayerDuel2Data::Instance().LoadDuel2();
    EXPECT_EQ(TakeToast(), "This opens at account level 12.");
    event_dungeons_.LoadEventDungeon();
    EXPECT_EQ(TakeToast(), "This opens at account level 13.");
    guild_.CheckLoadGuildPage();
    EXPECT_EQ(TakeToast(), "This opens at account level 14.");
}

// Each row sets the stars and plays left against the three tickets of the login. Two stars fall
// short of the required 3. On Hard the multiple sweep is cut to the smaller of tickets and plays,
// so 5 plays give 3 and 2 plays give 2. On Normal it is not cut: the configured count of 10 is
// more than 3 tickets and is refused.
TEST_F(EntryCheckTest, SweepsAreCountedOrRefused) {
    struct Case {
        int dungeon_idn;
        eDUNGEON_DIFFICULTY difficulty;
        int stars, plays_left;
        bool is_multi;
        int count;
        // The end of a text key, or empty if no toast may appear. A count of 0 can come without
        // one, as for the unknown dungeon 99.
        std::string refusal;
    };
    const List<Case> cases = {
        {1, Normal, 2, 0, false, 0, "NotEnoughResultStar"},
        {1, Normal, 3, 0, false, 1, ""},
        {1, Normal, 3, 0, true, 0, "NotEnoughSweepTicket"},
        {1, Hard, 3, 0, false, 0, "NotEnoughPlayCount"},
        {1, Hard, 3, 5, true, 3, ""},
        {1, Hard, 3, 2, true, 2, ""},
        {1001, Normal, 3, 0, false, 1, ""},
        {1001, Normal, 3, 0, true, 0, ""},
        {1001, Normal, 3, 2, true, 0, "NotEnoughSweepTicket"},
        {99, Normal, 3, 5, false, 0, ""},
    };
    for (int i = 0; const Case& each : cases) {
        SCOPED_TRACE(i++);
        // Numbers above 1000 stand for the other kind of dungeon, where a sweep costs 2 tickets.
        // One sweep fits into 3 tickets, but two would need 4 and are refused.
        const auto contents = each.dungeon_idn > 1000 ? ePORTAL_CONTENS::Zuriredir : ePORTAL_CONTENS::WorldDungeon;
        EXPECT_EQ(PlayerDungeonData::Instance().CheckSweepTicket(contents, each.dungeon_idn, 1, each.difficulty,
                                                                 each.stars, each.plays_left, each.is_multi),
                  each.count);
        EXPECT_EQ(TakeToast(),
                  each.refusal.empty() ? "" : GlobalData::GetLocalizeText("POPUP_WorldDungeonStage_" + each.refusal));
    }
}

TEST_F(EntryCheckTest, DuelDecksLoseSoldAndLentCardsAndAreReplacedOnlyOnce) {
    PlayerDuelData& duel = PlayerDuelData::Instance();
    // Card 9 is not owned and card 3 is lent to the guild, so both places become 0. The list is
    // then filled up to deck_card_max, which gives 0, 1, 0, 0.
    duel.DuelDeckListUpdate(RecordsOf<CS_DuelDeckData>({R"({"deck_type": "Attack", "card_idns": [9, 1, 3]})"}));
    // A second list for the same deck type is ignored, and the single update after it changes
    // nothing either.
    duel.DuelDeckListUpdate(RecordsOf<CS_DuelDeckData>({R"({"deck_type": "Attack", "card_idns": [2]})"}));
    duel.DuelDeckUpdate(eDuelDeckType::Attack, 4, 2);
    EXPECT_THAT(duel.GetDuelDeck(eDuelDeckType::Attack)->card_idns, ElementsAre(0, 1, 0, 0));

    EXPECT_FALSE(duel.IsDuelPlayAvailable());
    // The last challenge is put back by exactly challenge_wait_seconds, so reaching the limit is
    // enough.
    duel.SetLastChallengeTime(kStart.AddSeconds(-60));
    EXPECT_TRUE(duel.IsDuelPlayAvailable());
}

TEST_F(EntryCheckTest, ALinkedDungeonBorrowsTheLimitsAndConditionsThatItLacks) {
    // Dungeon 2 has neither a daily limit nor conditions and takes both from dungeon 1. Dungeon 3
    // has its own of each, so nothing is borrowed for it.
    event_dungeons_.UpdateDataCached(RecordsOf<CS_EventDungeonData>({
        R"({"dungeon_idn": 1, "entrance_data": {"daily_max_enter": 1},
            "enter_condtion_list": [{"condition_type": "CardLevel", "min_value": 10, "max_value": 30}]})",
        R"({"dungeon_idn": 2, "is_linked_dungeon": true, "main_dungeon_idn": 1, "entrance_data": {}})",
        R"({"dungeon_idn": 3, "is_linked_dungeon": true, "main_dungeon_idn": 1, "entrance_data": {"daily_max_enter": 2},
            "enter_condtion_list": [{"condition_type": "AccountLevel", "min_value": 15, "max_value": 15}]})"}));
    EXPECT_TRUE(event_dungeons_.CheckDungeonEntry(2, {}));
    // The entry is booked on the main dungeon. It uses up the limit of 1 that dungeon 2 borrows,
    // while dungeon 3 still has room under its own 2 and is refused for the account level instead.
    event_dungeons_.UpdatePlayData(1, 1, 0);
    EXPECT_FALSE(event_dungeons_.CheckDungeonEntry(2, {}));
    EXPECT_EQ(TakeToast(), "You have used all your entries for today.");
    EXPECT_FALSE(event_dungeons_.CheckDungeonEntry(3, {}));
    EXPECT_EQ(TakeToast(), "This dungeon is for accounts of level 15.");

    // The card comes first here and the dungeon second, the reverse of IsAvailableDeck. Card 2 at
    // level 20 lies within 10 to 30, and card 3 at level 1 does not.
    EXPECT_TRUE(event_dungeons_.IsAvailableCard(2, 2));
    EXPECT_FALSE(event_dungeons_.IsAvailableCard(3, 2));
    // Dungeon 3 sets a condition on the account but none on cards, so card 1 at level 5 passes. In
    // dungeon 2 the same card fails the whole deck.
    EXPECT_TRUE(event_dungeons_.IsAvailableDeck(3, {1, 2}));
    EXPECT_FALSE(event_dungeons_.IsAvailableDeck(2, {1, 2}));
    EXPECT_EQ(TakeToast(), "Only cards of level 10 ~ 30 may enter.");
}

TEST_F(EntryCheckTest, AFriendRequestIsRefusedForTheFirstReason) {
    PlayerFriendData& friends = PlayerFriendData::Instance();
    friends.AddInGameFriend(RecordOf<CS_Friend>(R"({"friend_idx": 1})"));
    // One friend out of the allowed two leaves room for a request to somebody new.
    EXPECT_TRUE(friends.CheckRequestFriend(2, "Bo"));
    EXPECT_FALSE(friends.CheckRequestFriend(1, "Ann"));
    EXPECT_EQ(TakeToast(), PlayerText("Ann").ToString() + " is already your friend.");
    friends.AddInGameFriend(RecordOf<CS_Friend>(R"({"friend_idx": 2})"));
    // Player 1 is still a friend, but the list now holds two of two, and the full list is reported
    // first.
    EXPECT_FALSE(friends.CheckRequestFriend(1, "Ann"));
    EXPECT_EQ(TakeToast(), "Your friend list is full.");
}

TEST_F(EntryCheckTest, GuildRightsFollowTheRankAndDonationsTheDay) {
    guild_.UpdateGuildData(
        RecordOf<CS_GuildData>(R"({"guild_idx": 1})"),
        RecordsOf<CS_GuildAuthorityData>({R"({"user_type": "Master, SubMaster", "authority_list": "Ban"})"}));
    guild_.UpdateGuildMemberList(
        RecordsOf<CS_Guild_User>({R"({"account_idx": 7, "guild_user_type": "SubMaster", "join_time": "now"})"}));
    // The rank grants Ban but not Destroy, so one matching flag is enough for a combined question.
    EXPECT_TRUE(guild_.CheckAuthority(eGuildAuthority::Ban | eGuildAuthority::Destroy));
    guild_.UpdateMyUserType(eGuildUserType::Normal);
    EXPECT_FALSE(guild_.CheckAuthority(eGuildAuthority::Ban));

    guild_.UpdateDonationMileageValue(MakeShared<CS_GuildDonationConfig>(), nullptr);
    // The member joined today, which blocks the donation even though none has been made yet.
    EXPECT_FALSE(guild_.CheckDonation(true));
    EXPECT_EQ(TakeToast(), "You can donate from the day after joining.");
    // The donation is made one minute before midnight and the next one is allowed at midnight. The
    // calendar day counts, not a span of 24 hours.
    SetServerTime({2030, 5, 16, 23, 59});
    guild_.UpdateDonation(7, 10, 110, HalvTime::REAL_TIME());
    EXPECT_FALSE(guild_.CheckDonation(true));
    EXPECT_EQ(TakeToast(), "You have already donated today.");
    SetServerTime({2030, 5, 17});
    EXPECT_TRUE(guild_.CheckDonation(true));

    // The 24 in the text is rejoin_requesthour from the login's guild_config.
    guild_.ShowError(eGuildResult::JoinTimeLimit);
    EXPECT_EQ(TakeToast(), "You can join a guild 24 hours after leaving your last one.");
    guild_.ShowError(eGuildResult::Invalid, eGuildUserType::Ban);
    EXPECT_EQ(TakeToast(), "You were removed from the guild.");
}

TEST_F(EntryCheckTest, CrackBossEntriesBeyondTheFreeOnesHaveAPrice) {
    guild_.UpdateGuildCrackBossRaid({}, RecordOf<CS_GuildCrackBossConfig>(R"({"raid_config_list": [{"raid_idn": 5,
        "daily_free_enter_count": 3, "daily_count_check_type": "Raid_CrackBoss_Reserve_1",
        "require_items": [{"reward_type": "Gem", "reward_count": 20}]}]})"),
                                    nullptr);
    int free_count = 0;
    // Starts at -1 so that the expected 0 must have been written by the call.
    int count = -1;
    Shared<CS_RewardData> price;
    // Three entries were counted today and three are free, so none is left and the call hands out
    // the price of the next one.
    EXPECT_FALSE(guild_.CheckCrackBossEnter(5, free_count, count, price));
    EXPECT_EQ(count, 0);
    EXPECT_EQ(price->reward_count, 20);
    SetServerTime({2030, 5, 16});
    // On the new day the count of 3 no longer applies. The price still holds the value of the
    // first call, so the method has to clear it for a free entry.
    EXPECT_TRUE(guild_.CheckCrackBossEnter(5, free_count, count, price));
    EXPECT_FALSE(price);
}

TEST_F(EntryCheckTest, AutomaticAndLoopedPlayAreEarnedOnEachStage) {
    const auto reply =
        RecordOf<G2C_WorldDungeonStageStartAck>(R"({"battle_mode": "WorldDungeon", "battle_flags": "CanLoop",
        "dungeon_idn": 1, "stage_idx": 1, "ack_data": {"step_max": 1, "deck_idx": 1,
        "monster_card_list": [{"card_idn": 101, "level": 1, "max_hp": 50, "active_time": 5, "stage_step": 1}]}})");
    // Handles the same reply again and returns the flags of the battle built from it, so what
    // differs between calls is the stage record or the edited reply.
    const auto start = [&] {
        battles_.G2C_WorldDungeonStageStartAckHandler(*reply);
        return battles_.GetBattle()->BattleFlags();
    };
    SaveData::Instance().RemoveClientDialogue(eClientDialogueType::AutoBattle);
    // The reply offers CanLoop, but on a stage without a result the loop is withheld and automatic
    // play is barred.
    EXPECT_EQ(start(), eBattleFlags::CannotAuto);
    EXPECT_EQ(battles_.GetBattle()->GetPlayerDeck_1()->GetUseItemSkillCount(), 1);
    // Two stars clear the stage and free automatic play. Looping needs the full 3 stars, which the
    // next result brings.
    PlayerDungeonData::Instance().SetStageFinish(1, 1, Normal, 2, 1, 0);
    EXPECT_EQ(start(), eBattleFlags::None);
    PlayerDungeonData::Instance().SetStageFinish(1, 1, Normal, 3, 2, 0);
    EXPECT_EQ(start(), eBattleFlags::CanLoop);

    // With a support card the loop is gone in spite of the 3 stars. The item flag added to the
    // reply passes through and leaves the deck without item skills.
    reply->ack_data->support_card =
        RecordOf<CS_SupportCardData>(R"({"card_idn": 4, "level": 1, "max_hp": 9, "support_type": "Friend"})");
    reply->battle_flags |= eBattleFlags::CannotUseItem;
    EXPECT_EQ(start(), eBattleFlags::CannotUseItem);
    EXPECT_EQ(battles_.GetBattle()->GetPlayerDeck_1()->GetUseItemSkillCount(), 0);
    // Set to another value beforehand, so the check fails if the callback is never called.
    auto again = eWorldDungeonStageStartAckResult::Success;
    battles_.WorldDungeonStageStart(eBattleMode::WorldDungeon, 1, 1, Normal, 1, nullptr,
                                    Unowned([&](eWorldDungeonStageStartAckResult result) { again = result; }));
    EXPECT_EQ(again, eWorldDungeonStageStartAckResult::ClientGotoSupport);
}

TEST_F(EntryCheckTest, AnEventBattleNeedsItsDungeonAndTakesTitleAndLimitFromTheMainOne) {
    const auto reply = RecordOf<G2C_EventDungeonBattleStartAck>(R"({"dungoen_idn": 2, "start_data":
        {"monster_list": [{"card_idn": 101, "level": 1, "max_hp": 50, "active_time": 5, "stage_step": 1}]}})");
    List<bool> answers;
    // The request comes first because it registers the callback that the reply then answers.
    const auto start = [&] {
        battles_.EventDungeonStageStart(2, {1}, nullptr, Unowned([&](bool is_built) { answers.Add(is_built); }));
        battles_.G2C_EventDungeonBattleStartAckHandler(*reply);
    };
    // Card 9 of the saved deck is not owned. The first start comes before any dungeon data is
    // loaded, so it must answer false and build nothing.
    SaveData::Instance().EventDungeonDeckUpdate(1, "Vault", {1, 9});
    start();
    EXPECT_FALSE(battles_.GetBattle());

    event_dungeons_.UpdateList(true,
                               RecordsOf<CS_EventDungeonListData>({R"({"dungeon_idn": 1, "dungeon_name": "Vault"})"}));
    // Dungeon 2 has no name or time limit of its own. Its title joins the main dungeon's name with
    // its level 2 as a Roman numeral. The limit is the 120 of TimeOut, not the 90 of TimeDefeat,
    // which stands first in the list.
    event_dungeons_.UpdateDataCached(RecordsOf<CS_EventDungeonData>(
        {R"({"dungeon_idn": 1, "win_condition_list": [{"condition_type": "TimeDefeat", "value": 90}, {"condition_type": "TimeOut", "value": 120}]})",
         R"({"dungeon_idn": 2, "dungeon_level": 2, "is_linked_dungeon": true, "main_dungeon_idn": 1})"}));
    start();
    EXPECT_THAT(answers, ElementsAre(false, true));
    EXPECT_EQ(battles_.GetBattle()->DungeonNameKey, "Vault II");
    EXPECT_EQ(battles_.GetBattle()->Timeout_PlayTotal(), 120);
    EXPECT_EQ(battles_.GetBattle()->GetPlayerDeck_1()->CardCount(), 1);
}

TEST_F(EntryCheckTest, AResumedTowerRunGoesOnWithItsCardsOrNotAtAll) {
    // Floor 3 was cleared last, so the run goes on at step 4 with 42 seconds on the clock. Deck 1
    // has two cards, but the sync list names card 2 alone, and the battle takes just that one.
    const auto run = RecordOf<P_SoulTowerResumeData>(R"({"last_clear_floor": 3, "selected_deck_idx": 1,
        "clear_time_seconds": 42, "play_data": {"max_floor": 20}, "card_stat_sync_list": [{"card_idn": 2}],
        "monster_card_list": [{"card_idn": 101, "level": 1, "max_hp": 50, "active_time": 5}]})");
    ASSERT_TRUE(battles_.SetupResumeBattleSoulTower(run));
    EXPECT_EQ(battles_.GetBattle()->CurrentEnemyStep(), 4);
    EXPECT_EQ(battles_.GetBattle()->Time_PlayTotal, 42);
    EXPECT_EQ(battles_.GetBattle()->GetPlayerDeck_1()->CardCount(), 1);

    // With its one card no longer owned, the run cannot be resumed. The battle built above must be
    // gone too, not left standing after the failure.
    run->card_stat_sync_list->First()->card_idn = 9;
    EXPECT_FALSE(battles_.SetupResumeBattleSoulTower(run));
    EXPECT_FALSE(battles_.GetBattle());
}

TEST_F(EntryCheckTest, ARoundMustBeKnownAndANamelessEnemyIsCalledAfterItsCard) {
    const auto start = RecordOf<_P_Duel2BattleResumeData>(R"({"round_idx": 1,
        "mine_card_list": [{"card_idn": 1, "level": 1, "max_hp": 50, "runtime_card_data": {"runtime_card_hp": 20}}],
        "enemy_card_list": [{"card_idn": 2, "level": 1, "max_hp": 50}]})");
    // The cards alone are not enough: round 1 has to be known from UpdatePlayRoundData before the
    // same record builds a battle.
    EXPECT_FALSE(battles_.SetupBattleDuel2(start, true));
    PlayerDuel2Data::Instance().UpdatePlayRoundData(
        RecordOf<_P_Duel2PlayRoundEnemyData>(R"({"round_data": {"round_idx": 1, "represent_card_idn": 2}})"));
    ASSERT_TRUE(battles_.SetupBattleDuel2(start, true));
    EXPECT_TRUE(battles_.GetBattle()->HasResumeData);
    // The round data has no nickname, so the name of its representative card 2 is used.
    EXPECT_EQ(battles_.GetBattle()->GetPlayerDeck_2()->VSNickName, PlayerCardData::GetName(2));
}

TEST_F(EntryCheckTest, ADuelLeavesOutCardsThatAreGoneAndNeedsOneThatIsNot) {
    const auto enemy = RecordOf<CS_DuelUser>(R"({"user_nickname": "Bo",
        "card_list": [{"card_idn": 2, "level": 1, "max_hp": 50}]})");
    // The 0 is an empty place and card 9 is not owned, which leaves card 1. A deck of card 9 alone
    // leaves nothing, and the setup below fails.
    ASSERT_TRUE(battles_.SetupBattleDuel("", "", "", {0, 1, 9}, enemy, 12, eBattleFlags::None));
    EXPECT_EQ(battles_.GetBattle()->GetPlayerDeck_1()->CardCount(), 1);
    EXPECT_EQ(battles_.GetBattle()->GetPlayerDeck_1()->GetUseItemSkillCount(), 1);
    EXPECT_EQ(battles_.GetBattle()->GetPlayerDeck_2()->VSNickName, "Bo");
    EXPECT_EQ(battles_.DuelRanking, 12);
    EXPECT_FALSE(battles_.SetupBattleDuel("", "", "", {9}, enemy, 12, eBattleFlags::None));
}

TEST_F(EntryCheckTest, ALabBattleHasADeckWithItemsForEachGroupInAscendingOrder) {
    // The groups arrive as 2, 1, 2, so the order of the decks cannot come from the order of the
    // cards. Group 1 becomes the first deck with one card, and group 2 the second with two.
    const auto self = RecordOf<CS_ArenaLabBattleUser>(R"({"battle_index": 1, "player_idx": 7,
        "useitem_list": [{"useitem_idn": 1, "useitem_count": 1}],
        "card_list": [{"card_idn": 1, "level": 1, "max_hp": 50, "group_deck_idx": 2},
                      {"card_idn": 2, "level": 1, "max_hp": 50, "group_deck_idx": 1},
                      {"card_idn": 3, "level": 1, "max_hp": 50, "group_deck_idx": 2}]})");
    const auto enemy = RecordOf<CS_ArenaLabBattleUser>(R"({"player_idx": 8,
        "card_list": [{"card_idn": 1, "level": 1, "max_hp": 50, "group_deck_idx": 1}]})");
    ASSERT_TRUE(battles_.SetupBattleArenaLab(5, "", "", "", 30, 10, eBattleFlags::None, self, enemy, nullptr, nullptr,
                                             nullptr, true));
    const auto& decks = battles_.GetBattle()->MyCardDeckList();
    ASSERT_EQ(decks.Count(), 2);
    EXPECT_EQ(decks[0]->CardCount(), 1);
    EXPECT_EQ(decks[1]->CardCount(), 2);
    // The second deck has the item as well, so the items are not used up by the first. The enemy
    // record lists none and gets none.
    EXPECT_EQ(decks[1]->GetUseItemSkillCount(), 1);
    EXPECT_EQ(battles_.GetBattle()->GetPlayerDeck_2()->GetUseItemSkillCount(), 0);
    EXPECT_EQ(battles_.GetBattle()->BattleKey(), 5);
}

TEST_F(EntryCheckTest, AFloorOfTheSecondTowerGivesItsStepsAndTimeLimit) {
    const auto monsters =
        RecordsOf<CS_MonsterCardData>({R"({"card_idn": 101, "level": 1, "max_hp": 50, "stage_step": 1})",
                                       R"({"card_idn": 101, "level": 1, "max_hp": 50, "stage_step": 2})"});
    const auto enter = [&](int floor) {
        return battles_.SetupBattleSoulTower2(floor, {PlayerCardData::Instance().GetCard(1)}, eBattleFlags::None,
                                              monsters, nullptr, nullptr);
    };
    ASSERT_TRUE(enter(1));
    // The highest stage_step among the monsters is 2. The time limit is not among the arguments
    // and belongs to the floor.
    EXPECT_EQ(battles_.GetBattle()->DungeonStageStepMax, 2);
    EXPECT_EQ(battles_.GetBattle()->Timeout_PlayTotal(), 180);
    // The cards and monsters are the same as before, so it is the unknown floor that makes the
    // setup fail.
    EXPECT_FALSE(enter(9999));
}

TEST_F(EntryCheckTest, OnlyOfferedBattleSpeedsApply) {
    EXPECT_EQ(battles_.UpdateBattleTimeScale(2), 2);
    EXPECT_EQ(Time::Scale(), 2);
    // The login allows 1.5 and 2. Any other speed is answered with 0, and the clock falls back to
    // 1 and does not stay at the 2 set before.
    EXPECT_EQ(battles_.UpdateBattleTimeScale(3), 0);
    EXPECT_EQ(Time::Scale(), 1);
}

}  // namespace
}  // namespace zqd
