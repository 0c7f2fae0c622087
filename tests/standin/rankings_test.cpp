#include "tests/standin/server_fixtures.h"

namespace zqd::standin {
namespace {

using testing::IsEmpty;

// A player who has never fought in the arena stands as a new player, with its placement battles ahead, in the lowest
// league with the lowest points of its group; a sample account that has fought keeps its record.
TEST_F(Program, APlayerWhoHasNeverFoughtInTheArenaHasNoRecordYet) {
    struct Case {
        const char* sample;
        const char* standing;
    };
    const Case cases[] = {
        {"newcomer", "tier 0 division 3 points 1104 won 0 lost 0 placement 3 No.23 of 3 pages"},
        {"apprentice", "tier 0 division 3 points 1104 won 0 lost 0 placement 3 No.23 of 3 pages"},
        {"veteran", "tier 2 division 2 points 1460 won 14 lost 9 placement 3 No.9 of 3 pages"},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.sample);
        const std::vector<G2C_ArenaInfoGetAck> infos = AskAs<G2C_ArenaInfoGetAck>(each.sample, C2G_ArenaInfoGet());
        ASSERT_EQ(infos.size(), 1u);
        ASSERT_TRUE(infos[0].arena_info);
        const CS_ArenaPlayerInfo& info = *infos[0].arena_info;
        EXPECT_EQ(Format("tier {0} division {1} points {2} won {3} lost {4} placement {5} No.{6} of {7} pages",
                         int{ToNumber(info.tier)}, int{info.division}, info.rating_point, info.victory_count,
                         info.defeat_count, infos[0].batch_count, info.ranking, info.total_page),
                  each.standing);
    }
    EXPECT_EQ(standin.TakeErrors(), "");
}

// A new player's league group is one of new players, near its own level, rather than the veterans' group: the two see
// rankings that share no player, and the new player's stands no higher than a level of twenty.
TEST_F(Program, ANewPlayerRanksAmongNewPlayersRatherThanVeterans) {
    std::map<std::string, std::vector<Shared<CS_ArenaUser>>> rows;
    C2G_ArenaUserListGet first_page;
    first_page.request_page = 1;
    for (const char* sample : {"newcomer", "veteran"}) {
        const std::vector<G2C_ArenaUserListGetAck> pages = AskAs<G2C_ArenaUserListGetAck>(sample, first_page);
        ASSERT_EQ(pages.size(), 1u) << sample;
        ASSERT_TRUE(pages[0].page_user) << sample;
        for (const Shared<CS_ArenaUser>& user : pages[0].page_user->user_list) rows[sample].push_back(user);
        EXPECT_EQ(rows[sample].size(), 10u) << sample;
    }
    for (const Shared<CS_ArenaUser>& user : rows["newcomer"]) {
        EXPECT_LE(user->user_level, 20) << user->user_nickname;
        for (const Shared<CS_ArenaUser>& veteran : rows["veteran"])
            EXPECT_NE(user->user_nickname, veteran->user_nickname);
    }
    EXPECT_EQ(standin.TakeErrors(), "");
}

// Two players of one league group see one ranking: each finds the other with its name, level and points, at the place
// that the other is told it holds, and a tie of points orders them alike on both sides.
TEST_F(TwoMembers, TwoPlayersOfOneArenaGroupSeeEachOtherInOneRanking) {
    auto& ashenvows = game.Kept<G2C_ArenaUserListGetAck>();
    auto& brightmarchs = member.Kept<G2C_ArenaUserListGetAck>();
    C2G_ArenaUserListGet first_page;
    first_page.request_page = 1;
    Ask(game, ashenvows, first_page);  // each has entered the arena before the other looks
    Ask(member, brightmarchs, first_page);
    const G2C_ArenaUserListGetAck seen_by_ashenvow = Ask(game, ashenvows, first_page);
    const G2C_ArenaUserListGetAck seen_by_brightmarch = brightmarchs.back();
    const auto row = [](const G2C_ArenaUserListGetAck& page, const std::string& name) {
        const Shared<CS_ArenaUser> found =
            page.page_user
                ? page.page_user->user_list.Find([&](const auto& each) { return each->user_nickname == name; })
                : nullptr;
        return found ? Format("{0} Lv.{1} {2} No.{3} {4}", found->user_nickname, found->user_level, found->rating_point,
                              found->ranking, found->is_player ? "own" : "other")
                     : "missing " + name;
    };
    for (const auto* page : {&seen_by_ashenvow, &seen_by_brightmarch}) {
        ASSERT_TRUE(page->my_data);
        ASSERT_TRUE(page->page_user);
        EXPECT_EQ(page->page_user->user_list.Count(), 10);
    }
    EXPECT_EQ(row(seen_by_ashenvow, "Ashenvow"), "Ashenvow Lv.30 1460 No.9 own");
    EXPECT_EQ(row(seen_by_ashenvow, "Brightmarch"), "Brightmarch Lv.30 1460 No.10 other");
    EXPECT_EQ(row(seen_by_brightmarch, "Ashenvow"), "Ashenvow Lv.30 1460 No.9 other");
    EXPECT_EQ(row(seen_by_brightmarch, "Brightmarch"), "Brightmarch Lv.30 1460 No.10 own");
    EXPECT_EQ(seen_by_ashenvow.my_data->ranking, 9);
    EXPECT_EQ(seen_by_brightmarch.my_data->ranking, 10);
    EXPECT_EQ(standin.TakeErrors(), "");
}

// Two players hold one duel ladder: each takes a place of its own, a win over a rival of a higher place swaps the two
// places, so two players who beat the same rival do not share its place, and each finds the other among its rivals
// with its name, level and the place that the other is told it holds.
TEST_F(TwoMembers, TwoPlayersHoldOneDuelLadderAndSeeEachOtherAsRivals) {
    std::vector<G2C_DuelInfoGetAck> ashenvows;
    std::vector<G2C_DuelInfoGetAck> brightmarchs;
    game.Keep(ashenvows);
    member.Keep(brightmarchs);
    KeepDuels();
    const auto rivals = [](const G2C_DuelInfoGetAck& info) {
        std::string seen = Format("No.{0}:", info.ranking);
        for (const auto& rival : OrEmpty(info.duel_user_list)) {
            seen += Format(" {0} Lv.{1} No.{2}", rival->user_nickname, rival->user_level, rival->ranking);
        }
        return seen;
    };
    const auto beat = [&](Client<VRL::VersionKeyConnector>& client, int64_t rival) {
        const G2C_DuelBattleResultAck won = Duel(client, rival, true);
        return won.ranking_info ? Format("{0} to {1}", won.ranking_info->old_ranking, won.ranking_info->new_ranking)
                                : std::string("no ranking");
    };
    EXPECT_EQ(rivals(Ask(game, ashenvows, C2G_DuelInfoGet())),
              "No.412: Tessa Moor Lv.28 No.398 Brisk Hale Lv.31 No.377 Wren Callow Lv.33 No.351");
    EXPECT_EQ(rivals(Ask(member, brightmarchs, C2G_DuelInfoGet())),
              "No.5000: Ashenvow Lv.30 No.412 Tessa Moor Lv.28 No.398 Brisk Hale Lv.31 No.377");

    EXPECT_EQ(beat(game, 700001), "412 to 398");
    EXPECT_EQ(beat(member, 700001), "5000 to 412") << "Tessa Moor had fallen to Ashenvow's place";
    EXPECT_EQ(rivals(Ask(game, ashenvows, C2G_DuelInfoGet())),
              "No.398: Brightmarch Lv.30 No.412 Brisk Hale Lv.31 No.377 Wren Callow Lv.33 No.351");
    const G2C_DuelInfoGetAck brightmarch = Ask(member, brightmarchs, C2G_DuelInfoGet());
    EXPECT_EQ(rivals(brightmarch), "No.412: Ashenvow Lv.30 No.398 Brisk Hale Lv.31 No.377 Wren Callow Lv.33 No.351");

    const Shared<CS_DuelUser> ashenvow =
        OrEmpty(brightmarch.duel_user_list).Find([](const auto& each) { return each->user_nickname == "Ashenvow"; });
    ASSERT_TRUE(ashenvow);
    EXPECT_FALSE(ashenvow->card_list.IsEmpty()) << "a player is met with cards of its own";
    EXPECT_EQ(beat(member, ashenvow->duel_user_idx), "412 to 398");
    EXPECT_EQ(rivals(Ask(game, ashenvows, C2G_DuelInfoGet())),
              "No.412: Brightmarch Lv.30 No.398 Brisk Hale Lv.31 No.377 Wren Callow Lv.33 No.351");
    EXPECT_EQ(standin.TakeErrors(), "");
}

// The hall of fame's arena ranking is the arena's own: each of two players of its group finds itself there with the
// league, rating and place that the arena tells it, and every row of the first page stands as the arena's ranking has
// the same player, with its level and the key card that its row of the arena shows, and as it stands now, which the
// time of its last update says. The achievement of the league reached names the league too.
TEST_F(TwoMembers, TheHallOfFameAndTheArenaTellAPlayerOneStandingAlike) {
    // The achievements' groups are read from the bundled table, which this test must not take from a test before it.
    ServedTables::LoadBundled();
    std::vector<G2C_ArenaInfoGetAck> infos;
    std::vector<G2C_ArenaUserListGetAck> pages;
    std::vector<G2C_HallOfFameArenaAck> fames;
    std::vector<G2C_AchievementGetAck> achievements;
    for (auto* client : {&game, &member}) {
        client->Keep(infos);
        client->Keep(pages);
        client->Keep(fames);
        client->Keep(achievements);
    }
    C2G_ArenaUserListGet first_page;
    first_page.request_page = 1;
    const auto standing = [](eARENA_LEAGUE_TIER tier, int division, int rating, int ranking) {
        return Format("{0} {1}, {2} points, No.{3}", EnumName(tier), division, rating, ranking);
    };
    const auto row = [](const std::string& name, int level, int rating, int ranking, int key_card) {
        return Format("No.{0} {1} Lv.{2} {3} points, card {4}", ranking, name, level, rating, key_card);
    };
    for (auto* client : {&game, &member}) {
        const auto info = Ask(*client, infos, C2G_ArenaInfoGet()).arena_info;
        const G2C_ArenaUserListGetAck page = Ask(*client, pages, first_page);
        const G2C_HallOfFameArenaAck fame = Ask(*client, fames, C2G_HallOfFameArena());
        ASSERT_TRUE(info && page.my_data && page.page_user && fame.myInfo);
        EXPECT_EQ(fame.last_update_time.ToString(), standin.Command("clock"));
        const std::string told = standing(info->tier, info->division, info->rating_point, info->ranking);
        EXPECT_EQ(told, "Gold 2, 1460 points, No." + std::string(client == &game ? "9" : "10"));
        EXPECT_EQ(standing(info->tier, info->division, page.my_data->rating_point, page.my_data->ranking), told);
        EXPECT_EQ(standing(fame.myInfo->tier, fame.myInfo->division, fame.myInfo->rating_point, fame.myInfo->ranking),
                  told);
        const List<Shared<CS_ArenaUser>>& users = page.page_user->user_list;
        const auto rows = OrEmpty(fame.info_list);
        ASSERT_EQ(rows.Count(), users.Count());
        for (int i = 0; i < users.Count(); ++i) {
            const CS_ArenaUser& user = *users[i];
            const CS_HallOfFame_ArenaUserInfo& entry = *rows[i];
            EXPECT_EQ(row(entry.name, entry.level, entry.rating_point, entry.ranking, entry.key_card_idn),
                      row(user.user_nickname, user.user_level, user.rating_point, user.ranking,
                          user.card_list.IsEmpty() ? 0 : user.card_list[0]->card_idn));
            if (user.is_player) EXPECT_EQ(entry.tier, info->tier) << entry.name;
        }
        const auto report = Ask(*client, achievements, C2G_AchievementGet()).container;
        ASSERT_TRUE(report);
        const auto league = OrEmpty(report->updated_list).Find([](const auto& each) {
            return AchievementInfoManager::Instance().GetInfoByIntKey(each->achievement_idn)->AchieveGroup ==
                   eACHIEVE_GROUP_TYPE::ArenaLeague;
        });
        ASSERT_TRUE(league);
        eARENA_LEAGUE_TIER tier{};
        uint8_t division = 0;
        GameCalculator::CalcArenaLeagueAchievementValue2League(league->progress_value, 3, tier, division);
        EXPECT_EQ(Format("{0} {1}", EnumName(tier), int{division}),
                  Format("{0} {1}", EnumName(info->tier), int{info->division}));
        EXPECT_EQ(standin.TakeErrors(), "");
    }
}

// Players are ranked among the sample's on the soul tower's hall of fame by their own best climbs, as their tower
// pages show them (the season's best where the tower ranks by seasons), whoever asked first: below the samples'
// higher floors, each with its name, level and guild.
TEST_F(TwoMembers, TwoPlayersStandOneBelowTheOtherInTheHallOfFame) {
    std::vector<G2C_HallOfFameSoulTowerAck> towers;
    for (auto* client : {&game, &member}) client->Keep(towers);
    const auto row = [](const CS_HallOfFame_SoulTowerUserInfo& entry) {
        return Format("{0}. {1} Lv.{2} ({3}) floor {4} {5}s", entry.ranking, entry.name, entry.level, entry.guild_name,
                      entry.last_floor, entry.clear_sconds);
    };
    const auto seen = [&](Client<VRL::VersionKeyConnector>& client, int first, int last) {
        std::string rows;
        int last_row = 0;
        for (int page = 0; page < 8; ++page) {
            C2G_HallOfFameSoulTower request;
            request.last_row = last_row;
            const G2C_HallOfFameSoulTowerAck reply = Ask(client, towers, request);
            if (page == 0) rows = reply.myInfo ? "own " + row(*reply.myInfo) + ":" : std::string("none:");
            for (const auto& entry : OrEmpty(reply.info_list)) {
                if (entry->ranking >= first && entry->ranking <= last) rows += " " + row(*entry);
            }
            if (reply.last_row == last_row) break;
            last_row = reply.last_row;
        }
        return rows;
    };
    Ask(member, towers, C2G_HallOfFameSoulTower());
    Ask(game, towers, C2G_HallOfFameSoulTower());
    const std::string tower =
        " 46. Zora Lenk Lv.37 (Owls of Karsk) floor 34 1117.25s 47. Ashenvow Lv.30 (Lanterns of Vell) floor 12 412.5s "
        "48. Brightmarch Lv.30 (Lanterns of Vell) floor 9 318.4s";
    EXPECT_EQ(seen(game, 46, 48), "own 47. Ashenvow Lv.30 (Lanterns of Vell) floor 12 412.5s:" + tower);
    EXPECT_EQ(seen(member, 46, 48), "own 48. Brightmarch Lv.30 (Lanterns of Vell) floor 9 318.4s:" + tower);
    EXPECT_EQ(standin.TakeErrors(), "");
}

// The hall of fame's duel ranking is the duels' ladder: a player has its own row at its place there from its first
// look, before it has opened the duels, which then name the same place; the row moves with its wins.
TEST_F(TwoMembers, APlayerOnTheDuelLadderHasItsOwnRowInTheHallOfFame) {
    std::vector<G2C_HallOfFameDuelAck> fames;
    std::vector<G2C_DuelInfoGetAck> infos;
    for (auto* client : {&game, &member}) {
        client->Keep(fames);
        client->Keep(infos);
    }
    KeepDuels();
    // The own row, and the top row, which stays the samples' first.
    const auto own = [&](Client<VRL::VersionKeyConnector>& client) {
        const G2C_HallOfFameDuelAck reply = Ask(client, fames, C2G_HallOfFameDuel());
        const auto rows = OrEmpty(reply.info_list);
        return Format("{0}, first {1}",
                      reply.myInfo ? Format("own No.{0} {1}", reply.myInfo->ranking, reply.myInfo->name) : "none",
                      rows.IsEmpty() ? "-" : Format("No.{0} {1}", rows[0]->ranking, rows[0]->name));
    };
    const std::string first = ", first No.1 Seraphine Vale";
    EXPECT_EQ(own(game), "own No.412 Ashenvow" + first) << "the duels not opened yet";
    EXPECT_EQ(Ask(game, infos, C2G_DuelInfoGet()).ranking, 412);
    const G2C_DuelInfoGetAck by_brightmarch = Ask(member, infos, C2G_DuelInfoGet());
    EXPECT_EQ(own(game), "own No.412 Ashenvow" + first);
    EXPECT_EQ(own(member), "own No.5000 Brightmarch" + first);
    // The own row shows the cards that the others meet on the ladder.
    const auto cards = [](const auto& list) {
        std::string text;
        for (const auto& card : list)
            text += Format("{0} Lv.{1} {2}; ", card->card_idn, card->level, card->fighting_power);
        return text;
    };
    const auto ashenvow =
        OrEmpty(by_brightmarch.duel_user_list).Find([](const auto& each) { return each->user_nickname == "Ashenvow"; });
    ASSERT_TRUE(ashenvow);
    const G2C_HallOfFameDuelAck ashenvows_own = Ask(game, fames, C2G_HallOfFameDuel());
    ASSERT_TRUE(ashenvows_own.myInfo);
    EXPECT_EQ(cards(OrEmpty(ashenvows_own.myInfo->card_list)), cards(ashenvow->card_list));
    EXPECT_NE(cards(ashenvow->card_list), "");
    Duel(game, 700001, true);  // Tessa Moor, at 398
    EXPECT_EQ(own(game), "own No.398 Ashenvow" + first);
    EXPECT_EQ(own(member), "own No.5000 Brightmarch" + first);
    EXPECT_EQ(standin.TakeErrors(), "");
}

}  // namespace
}  // namespace zqd::standin
