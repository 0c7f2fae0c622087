#include "tests/standin/server_fixtures.h"

namespace zqd::standin {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// The other players of the guild lend their key cards for the crack boss; a card rests after it was borrowed, as the
// battle's start reports.
TEST_F(TwoMembers, AGuildMateLendsItsKeyCardForTheCrackBossAndItRestsAfter) {
    Ask(game, game.Kept<G2C_GuildInfoGetAck>(), C2G_GuildInfoGet());  // places the sample member in its guild
    const auto veteran = MemberNamed("Ashenvow");
    ASSERT_TRUE(veteran);
    // Brightmarch asks here, so the single card expected is Ashenvow's and its own is not offered.
    // The count is asserted before lent[0] is read, because an empty list would leave nothing to
    // index.
    const auto lent =
        OrEmpty(Ask(member, member.Kept<G2C_GuildFriend_SupportCardGetAck>(), C2G_GuildFriend_SupportCardGet())
                    .updated_guild_friend_card_list);
    ASSERT_EQ(lent.Count(), 1);
    EXPECT_EQ(lent[0]->guild_friend_idx, veteran->account_idx);
    EXPECT_EQ(lent[0]->card_idn, veteran->key_card_idn);

    auto& tickets = member.Kept<G2C_GuildCrackBossEnterInfoGetAck>();
    C2G_GuildCrackBossEnterInfoGet ticket;
    ticket.raid_idn = 5;  // the guild's crack boss
    ticket.support_select = MakeShared<CS_SupportSelectData>();
    ticket.support_select->supporter_type = eSUPPORTER_TYPE::GuildFriend;
    ticket.support_select->supporter_idx = veteran->account_idx;
    // Holding a ticket does not yet use the card up: the start below still takes the same
    // selection.
    const G2C_GuildCrackBossEnterInfoGetAck borrowed = Ask(member, tickets, ticket);
    ASSERT_EQ(borrowed.result, eGuildCrackBossEnterResult::Success);
    ASSERT_TRUE(borrowed.support_card);
    EXPECT_EQ(borrowed.support_card->nickname, "Ashenvow");
    EXPECT_EQ(borrowed.support_card->support_type, eSUPPORTER_TYPE::GuildFriend);
    // The battle's start reports the card's rest.
    C2G_GuildCrackBossPrepare start;
    start.raid_idn = ticket.raid_idn;
    // Both requests share one selection object, so the start names the very supporter that the
    // ticket borrowed.
    start.support_select = ticket.support_select;
    const auto started = Ask(member, member.Kept<G2C_GuildCrackBossPrepareAck>(), start);
    ASSERT_TRUE(started.friend_support_update_data);
    EXPECT_EQ(started.friend_support_update_data->guild_friend_idx, veteran->account_idx);
    EXPECT_EQ(started.friend_support_update_data->last_supported_time, DateTime::Parse("2030-05-01 12:00:00"));
    // The ticket is the same one that succeeded above. What has changed is that a battle was
    // started with the card, and a resting card is answered as if the guild friend were not found.
    EXPECT_EQ(Ask(member, tickets, ticket).result, eGuildCrackBossEnterResult::GuildFriendNotFound);
    EXPECT_EQ(standin.TakeErrors(), "");
}

// Each start of a crack boss battle counts as one of the day's entries on the raid's counter: the free ones cost
// nothing, the next one the chosen entry item, one that is not paid is refused, and the next day counts from one again.
TEST_F(TwoMembers, TheCrackBossCountsTheDaysEntriesAndChargesThosePastTheFreeOnes) {
    auto& starts = member.Kept<G2C_GuildCrackBossPrepareAck>();
    C2G_GuildCrackBossPrepare start;
    start.raid_idn = 5;  // the guild's crack boss: three free entries a day, then 30 gems each
    start.req_item_type = eREWARD_TYPE::Gem;
    // Sends the request as it stands at the moment of the call, since start is captured by
    // reference; changing its item type later changes the next entry. The reply becomes one line
    // of text: the counter's name and count, then every point balance that the entry updated.
    const auto enter = [&] {
        const G2C_GuildCrackBossPrepareAck started = Ask(member, starts, start);
        std::string seen =
            started.daily_count_check_data
                ? Format("{0} {1}", started.daily_count_check_data->check_type, started.daily_count_check_data->count)
                : std::string("no count");
        // A free entry updates no balance, so its text ends after the count. Comparing the whole
        // text therefore also proves that the first three entries cost nothing.
        if (started.reward_apply_data) {
            for (const auto& point : OrEmpty(started.reward_apply_data->update_point_list))
                seen += Format(", {0} {1}", point->point_type, point->point);
        }
        return seen;
    };
    EXPECT_EQ(enter(), "Raid_CrackBoss_Reserve_1 1");
    EXPECT_EQ(enter(), "Raid_CrackBoss_Reserve_1 2");
    EXPECT_EQ(enter(), "Raid_CrackBoss_Reserve_1 3");
    const std::string fourth = enter();
    ASSERT_THAT(fourth, testing::StartsWith("Raid_CrackBoss_Reserve_1 4, Gem "));
    // The test does not know the member's gems beforehand, so it reads the balance left after the
    // fourth entry: the digits behind the last space. The fifth entry must then show exactly 30
    // less.
    const int gems = Parse<int>(fourth.substr(fourth.rfind(' ') + 1));
    EXPECT_EQ(enter(), Format("Raid_CrackBoss_Reserve_1 5, Gem {0}", gems - 30));
    standin.Command("clock +1d");
    // The count had reached 5 the day before; it starts again at 1 and the text names no gems, so
    // the free entries are back as well.
    EXPECT_EQ(enter(), "Raid_CrackBoss_Reserve_1 1");
    // Errors are checked here, ahead of the entry that is refused below; that refusal is looked
    // for in the client's events.
    EXPECT_EQ(standin.TakeErrors(), "");
    // These two use up the new day's free entries. Without them the entry with gold would still be
    // free, and its item type would not be put to the test.
    EXPECT_EQ(enter(), "Raid_CrackBoss_Reserve_1 2");
    EXPECT_EQ(enter(), "Raid_CrackBoss_Reserve_1 3");
    start.req_item_type = eREWARD_TYPE::Gold;  // no price of the raid's
    // Empties the events gathered so far, so that the message found afterwards must come from this
    // refusal.
    member.TakeEvents();
    EXPECT_EQ(enter(), "no count");
    EXPECT_THAT(member.TakeEvents(), testing::Contains(HasSubstr("The paid entry is not paid.")));
}

// Two members fight the crack boss at once: each hears the other come into the fight and go, with the number who fight
// it now, and the one who leaves the fight is let go without an error.
TEST_F(TwoMembers, CrackBossFightersHearEachOtherComeAndGo) {
    // One player's side of the fight. The game client belongs to the fixture and is merely pointed
    // to, while the raid connection is owned here and stays null until the player has a ticket.
    struct Fighter {
        Client<VRL::VersionKeyConnector>* game;
        int64_t player_idx = 0;
        int64_t raid_key = 0;
        std::unique_ptr<ContentServer> raid;
        std::vector<std::string> heard;
    };
    Fighter fighters[2];
    fighters[0].game = &game;
    fighters[1].game = &member;
    // Runs eight frames for both raid connections and the game clients, enough for a packet and
    // its answers to travel. The null check matters while the first fighter is in and the second
    // has not connected yet.
    const auto pump = [&] {
        for (int frame = 0; frame < 8; ++frame) {
            for (Fighter& fighter : fighters) {
                if (fighter.raid) fighter.raid->Update();
            }
            PumpBoth();
        }
    };
    Ask(game, game.Kept<G2C_GuildInfoGetAck>(), C2G_GuildInfoGet());  // places the sample member in its guild
    for (const auto& [fighter, nickname] :
         {std::pair{&fighters[0], "Ashenvow"}, std::pair{&fighters[1], "Brightmarch"}})
        fighter->player_idx = MemberNamed(nickname)->account_idx;
    // The fighters enter one after the other, and the order decides who hears what: Ashenvow is
    // already fighting when Brightmarch comes in, so the news of an entry goes to Ashenvow alone.
    for (Fighter& fighter : fighters) {
        C2G_GuildCrackBossEnterInfoGet ticket;
        ticket.raid_idn = 5;
        const auto pass = Ask(*fighter.game, fighter.game->Kept<G2C_GuildCrackBossEnterInfoGetAck>(), ticket);
        ASSERT_EQ(pass.result, eGuildCrackBossEnterResult::Success);
        fighter.raid_key = pass.connection_info->raid_key;
        fighter.raid = std::make_unique<ContentServer>("Local", Configuration(), eContentServerFlags::Raid,
                                                       VRL::ClientVersion{.version = "1.2"}, ContentServerHooks());
        // The answer to the entry is accepted and ignored; this test judges by the notifications.
        fighter.raid->AddDummyHandler<CS2C_RaidGuildCrackBossBattleEnterAck>();
        // The handler keeps a reference to this fighter, which holds because the array outlives
        // the loop and its elements do not move. An entry reads like "Brightmarch PlayerEnter, 2
        // fighting".
        fighter.raid->AddHandler(Unowned([&fighter](ContentServer&, const CS2C_RaidGuildCrackBossPlayerNotify& told) {
            fighter.heard.push_back(Format("{0} {1}, {2} fighting", told.nickname_list.AtOr(0), told.notify_type,
                                           told.battle_player_count));
        }));
        fighter.raid->ConnectTo(kHost, standin.Ports().content, fighter.raid_key, fighter.player_idx,
                                ToNumber(eContentServerFlags::Raid), "English");
        // Gives the connection its frames before the enter packet is sent over it.
        pump();
        C2CS_RaidGuildCrackBossBattleEnter enter;
        enter.raid_key = fighter.raid_key;
        fighter.raid->SendPacket(enter);
        pump();
    }
    C2CS_BattlePlayerExit leave;
    leave.battle_mode = eBattleMode::RaidGuildCrackBoss;
    // The battle is known by the raid key from the ticket, here under the name battle_key.
    leave.battle_key = fighters[1].raid_key;
    fighters[1].raid->SendPacket(leave);
    pump();
    // The exact list also shows that Ashenvow is not told of its own entry. The count includes the
    // listener: 2 once Brightmarch is in, 1 after it has gone.
    EXPECT_THAT(fighters[0].heard,
                ElementsAre("Brightmarch PlayerEnter, 2 fighting", "Brightmarch PlayerExit, 1 fighting"));
    EXPECT_THAT(fighters[1].heard, IsEmpty());
    EXPECT_TRUE(fighters[1].raid->Connected()) << "the leaver is let go without an error";
    EXPECT_EQ(standin.TakeErrors(), "");
}

// The guild's battles are the guild's: a player who joins the sample's guild finds its battles, its crack boss and the
// guild boss that another member has opened, fights the crack boss, and every member sees the guild's place on the
// guilds' ranking grow with what it dealt.
TEST_F(ThreePlayers, AJoinerHasTheGuildsBattlesAndWhatItDealsRaisesTheGuild) {
    constexpr int kGuildBoss = 3;
    constexpr int kCrackBoss = 5;
    const int64_t drifter = IdxOf(game, "Tamsin");
    ASSERT_NE(drifter, 0);
    auto& requests = third.Kept<G2C_GuildJoinRequestAck>();
    auto& accepts = game.Kept<G2C_GuildJoinAcceptAck>();
    auto& openings = game.Kept<G2C_GuildBossRaidOpenAck>();
    // Joining takes two steps, the joiner's request and a member's acceptance. Everything the
    // third client asks of the guild below depends on both.
    C2G_GuildJoinRequest join;
    join.guild_idx = 1;
    EXPECT_EQ(Ask(third, requests, join).result, eGuildResult::Success);
    C2G_GuildJoinAccept accept;
    accept.member_account_idx = drifter;
    accept.is_accept = true;
    EXPECT_EQ(Ask(game, accepts, accept).result, eGuildResult::Success);
    // Only an officer opens the guild boss; the guild's history tells every member who did.
    C2G_GuildBossRaidOpen open;
    open.raid_idn = kGuildBoss;
    // Keep has to come before the request, as the reply is collected in this vector.
    std::vector<G2C_GuildBossRaidOpenAck> refusals;
    third.Keep(refusals);
    // The refused attempt comes before the real opening, so that the guild's points after the
    // opening show whether the refusal was charged.
    const G2C_GuildBossRaidOpenAck refused = Ask(third, refusals, open);
    EXPECT_EQ(refused.result, eGuildResult::NotAuthorize);
    EXPECT_EQ(refused.last_user_type, eGuildUserType::Normal);
    EXPECT_FALSE(refused.open_raid_value);
    const G2C_GuildBossRaidOpenAck opened = Ask(game, openings, open);
    EXPECT_EQ(opened.result, eGuildResult::Success);
    EXPECT_EQ(opened.open_result, eRaidOpenResult::Success);
    ASSERT_EQ(OrEmpty(opened.update_point_list).Count(), 1);
    // From 4200 points an opening takes 800 and leaves 3400; had the refusal been charged too,
    // 2600 would be left.
    EXPECT_EQ((*opened.update_point_list)[0]->value, 4200 - 800) << "the refusal cost the guild nothing";
    std::vector<G2C_GuildHistoryGetAck> histories;
    third.Keep(histories);
    // The joiner asks, not the one who opened the boss. The opening must be the first entry of the
    // list, with the raid's number, 3, as its value.
    const auto history = OrEmpty(Ask(third, histories, C2G_GuildHistoryGet()).history_list);
    ASSERT_FALSE(history.IsEmpty());
    EXPECT_EQ(Format("{0} {1} {2}", EnumName(history[0]->history_type), history[0]->user_nick_name,
                     history[0]->history_value_1),
              "BossRaidOpen Ashenvow 3");

    std::vector<G2C_GuildBossRaidInfoGetAck> bosses[2];
    std::vector<G2C_GuildBattleListGetAck> battles;
    std::vector<G2C_GuildCrackBossRaidInfoGetAck> crack_bosses;
    std::vector<G2C_GuildCrackBossEnterInfoGetAck> tickets;
    member.Keep(bosses[0]);
    third.Keep(bosses[1]);
    third.Keep(battles);
    third.Keep(crack_bosses);
    third.Keep(tickets);
    // Puts the result, the configured raids and the open ones into one line, so that two members'
    // views can be compared as text. A reply without a configuration gives an empty list there.
    const auto guild_boss = [](const G2C_GuildBossRaidInfoGetAck& info) {
        std::string seen = EnumName(info.result) + ", configured:";
        if (info.raid_config) {
            for (const auto& config : OrEmpty(info.raid_config->raid_config_list))
                seen += Format(" {0}", config->raid_idn);
        }
        seen += ", open:";
        for (const auto& value : OrEmpty(info.raid_value_list)) seen += Format(" {0}", value->raid_idn);
        return seen;
    };
    // Raid 3 is the one opened above; raid 4 was open without this test's doing. The older member
    // and the joiner must get the same line.
    EXPECT_EQ(guild_boss(Ask(member, bosses[0], C2G_GuildBossRaidInfoGet())), "Success, configured: 3, open: 4 3");
    EXPECT_EQ(guild_boss(Ask(third, bosses[1], C2G_GuildBossRaidInfoGet())), "Success, configured: 3, open: 4 3");
    std::string kinds;
    for (const auto& battle : OrEmpty(Ask(third, battles, C2G_GuildBattleListGet()).battle_info_list))
        kinds += EnumName(battle->battle_type) + " ";
    EXPECT_EQ(kinds, "GuildBossRaid GuildCrackBossRaid ");
    const G2C_GuildCrackBossRaidInfoGetAck crack_boss = Ask(third, crack_bosses, C2G_GuildCrackBossRaidInfoGet());
    ASSERT_TRUE(crack_boss.raid_config);
    ASSERT_EQ(OrEmpty(crack_boss.raid_config->raid_config_list).Count(), 1);
    EXPECT_EQ((*crack_boss.raid_config->raid_config_list)[0]->boss_name, "Malgrath");
    ASSERT_EQ(OrEmpty(crack_boss.raid_info_list).Count(), 1);
    EXPECT_EQ((*crack_boss.raid_info_list)[0]->raid_idn, kCrackBoss);

    C2G_GuildCrackBossEnterInfoGet ticket;
    ticket.raid_idn = kCrackBoss;
    ticket.selected_deck_idx = 1;
    const G2C_GuildCrackBossEnterInfoGetAck pass = Ask(third, tickets, ticket);
    ASSERT_EQ(pass.result, eGuildCrackBossEnterResult::Success);
    std::vector<std::string> heard;
    // The handlers write into entered and synced by reference. Both are declared before fight, and
    // locals are destroyed in reverse order, so the connection goes first.
    std::vector<CS2C_RaidGuildCrackBossBattleEnterAck> entered;
    std::vector<CS2C_RaidGuildCrackBossCardSyncAck> synced;
    const auto fight = Content(eContentServerFlags::Raid, pass.connection_info->raid_key, drifter, heard);
    fight->AddHandler(
        Unowned([&](ContentServer&, const CS2C_RaidGuildCrackBossBattleEnterAck& ack) { entered.push_back(ack); }));
    fight->AddHandler(
        Unowned([&](ContentServer&, const CS2C_RaidGuildCrackBossCardSyncAck& ack) { synced.push_back(ack); }));
    fight->AddDummyHandler<CS2C_RaidGuildCrackBossBattleActionNotify>();
    const auto pump = [&] {
        for (int frame = 0; frame < 8; ++frame) {
            fight->Update();
            PumpAll();
        }
    };
    pump();
    C2CS_RaidGuildCrackBossBattleEnter enter;
    enter.raid_key = pass.connection_info->raid_key;
    fight->SendPacket(enter);
    // Pumps until the answer is there, for at most ten rounds of eight frames. If none comes, the
    // assertion below fails instead of the test hanging.
    for (int round = 0; round < 10 && entered.empty(); ++round) pump();
    ASSERT_EQ(entered.size(), 1u);
    // The boss is found by its flag, since the damage report must name its idx and card_idn.
    // Missing battle data counts as an empty list, finds nothing and stops at the assertion below.
    const auto boss =
        OrEmpty(entered[0].battle_data ? entered[0].battle_data->card_list : nullptr).Find([](const auto& card) {
            return card->HasFlag(eRGCB_SYNC_FLAG::IsBoss);
        });
    ASSERT_TRUE(boss);
    // Enough to pass the guild above.
    C2CS_RaidGuildCrackBossCardSync sync;
    sync.battle_key = pass.connection_info->raid_key;
    sync.target_phase = 1;
    const auto entry = MakeShared<CS_RGCB_SYNC_STATE_DATA>();
    entry->card_idx = boss->idx;
    entry->card_idn = boss->card_idn;
    // The ranking below expects 6485900 for the guild, which is 2185900 and this damage. That puts
    // it 65750 above the 6420150 of Saltmarsh Crows and so in second place.
    entry->damage = 4'300'000;
    sync.damage_data_list.Add(entry);
    fight->SendPacket(sync);
    for (int round = 0; round < 10 && synced.empty(); ++round) pump();
    ASSERT_EQ(synced.size(), 1u);

    std::vector<G2C_GuildCrackBossGuildRankGetAck> rankings[3];
    game.Keep(rankings[0]);
    member.Keep(rankings[1]);
    third.Keep(rankings[2]);
    C2G_GuildCrackBossGuildRankGet guilds;
    guilds.raid_idn = kCrackBoss;
    // Writes the ranking as one line, ending with the place of the asker's own guild, or "ours:
    // none" when the reply has no such row.
    const auto rows = [](const G2C_GuildCrackBossGuildRankGetAck& reply) {
        std::string text;
        for (const auto& row : OrEmpty(reply.rank_list))
            text += Format("{0}. {1} {2}; ", row->ranking, row->guild_name, row->total_damage);
        return text + (reply.my_guild_rank ? Format("ours: No.{0}", reply.my_guild_rank->ranking) : "ours: none");
    };
    const std::string seen =
        "1. Ironbark Wardens 9812400; 2. Lanterns of Vell 6485900; 3. Saltmarsh Crows 6420150; 4. Ember Choir 1730220; "
        "ours: No.2";
    EXPECT_EQ(rows(Ask(game, rankings[0], guilds)), seen);
    EXPECT_EQ(rows(Ask(member, rankings[1], guilds)), seen);
    EXPECT_EQ(rows(Ask(third, rankings[2], guilds)), seen);

    // Among the guild's members the joiner has what it dealt, and nothing from before it joined, as the others see it.
    std::vector<G2C_GuildCrackBossGuildUserRankGetAck> member_rankings[3];
    game.Keep(member_rankings[0]);
    member.Keep(member_rankings[1]);
    third.Keep(member_rankings[2]);
    C2G_GuildCrackBossGuildUserRankGet members;
    members.raid_idn = kCrackBoss;
    // Picks the three players of this test out of the guild's ranking and leaves out their places.
    // The rows keep the reply's order, so the expected text still checks that the joiner comes
    // first.
    const auto players = [](const G2C_GuildCrackBossGuildUserRankGetAck& reply) {
        std::string text;
        for (const auto& row : OrEmpty(reply.rank_list)) {
            if (row->nickname == "Ashenvow" || row->nickname == "Brightmarch" || row->nickname == "Tamsin")
                text += Format("{0} {1}; ", row->nickname, row->total_damage);
        }
        return text;
    };
    const std::string dealt = "Tamsin 4300000; Ashenvow 688300; Brightmarch 688300; ";
    EXPECT_EQ(players(Ask(game, member_rankings[0], members)), dealt);
    EXPECT_EQ(players(Ask(member, member_rankings[1], members)), dealt);
    EXPECT_EQ(players(Ask(third, member_rankings[2], members)), dealt);
    EXPECT_EQ(standin.TakeErrors(), "");
}

// Two players of one guild see each other on the crack boss's rankings of the guild's members and of all fighters, in
// the same places on both sides.
TEST_F(TwoMembers, TwoMembersSeeEachOtherOnTheCrackBossRankings) {
    auto& members_by_ashenvow = game.Kept<G2C_GuildCrackBossGuildUserRankGetAck>();
    auto& members_by_brightmarch = member.Kept<G2C_GuildCrackBossGuildUserRankGetAck>();
    auto& fighters_by_ashenvow = game.Kept<G2C_GuildCrackBossBattleUserRankGetAck>();
    auto& fighters_by_brightmarch = member.Kept<G2C_GuildCrackBossBattleUserRankGetAck>();
    C2G_GuildCrackBossGuildUserRankGet members;
    members.raid_idn = 5;
    C2G_GuildCrackBossBattleUserRankGet fighters;
    fighters.raid_idn = 5;
    // Serves both kinds of reply, the guild's members and all fighters, as the fields it reads
    // have the same names in each.
    const auto rows = [](const auto& reply) {
        std::string text;
        for (const auto& row : OrEmpty(reply.rank_list))
            text += Format("{0}. {1} Lv.{2} {3}; ", row->ranking, row->nickname, row->account_level, row->total_damage);
        return text + (reply.my_rank ? "mine: " + reply.my_rank->nickname : "mine: none");
    };
    // Ashenvow and Brightmarch have dealt the same damage, yet hold places 2 and 3, in that order
    // whichever of them asks. The two replies differ in the asker's own row alone, which is why
    // the name is added afterwards.
    const std::string guild =
        "1. Isolde Lv.42 1204500; 2. Ashenvow Lv.30 688300; 3. Brightmarch Lv.30 688300; "
        "4. Corwin Lv.27 293100; mine: ";
    EXPECT_EQ(rows(Ask(game, members_by_ashenvow, members)), guild + "Ashenvow");
    EXPECT_EQ(rows(Ask(member, members_by_brightmarch, members)), guild + "Brightmarch");
    // Places are counted anew among all fighters: Isolde, first in the guild, is third here.
    // Corwin, fourth in the guild, is not among the five rows.
    const std::string all =
        "1. Maelis Thorn Lv.58 3140800; 2. Oskar Fenn Lv.51 2210400; 3. Isolde Lv.42 1204500; "
        "4. Ashenvow Lv.30 688300; 5. Brightmarch Lv.30 688300; mine: ";
    EXPECT_EQ(rows(Ask(game, fighters_by_ashenvow, fighters)), all + "Ashenvow");
    EXPECT_EQ(rows(Ask(member, fighters_by_brightmarch, fighters)), all + "Brightmarch");
    EXPECT_EQ(standin.TakeErrors(), "");
}

}  // namespace
}  // namespace zqd::standin
