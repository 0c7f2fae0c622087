// The stand-in's hall of guilds as a state folder keeps it across runs.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "base/enum.h"
#include "base/files.h"
#include "base/format.h"
#include "base/guards.h"
#include "base/json.h"
#include "base/shared.h"
#include "net/packets/guild_battle.h"
#include "standin/accounts.h"
#include "standin/areas/guilds.h"
#include "standin/server.h"
#include "tests/support/temp_folder.h"

namespace zqd::standin {
namespace {

// A hall kept before the guilds held their battles gives the sample's guild the sample's battles; a guild with battles
// of its own keeps them, and one that players founded stays without.
TEST(GuildHallFile, AHallKeptBeforeGuildsHeldTheirBattlesTakesTheSamplesBattles) {
    const struct {
        const char* kept;
        const char* battles;
    } cases[] = {
        {R"({"guilds": [{"info": {"guild_idx": 1, "guild_name": "Lanterns of Vell"}},
                        {"info": {"guild_idx": 100, "guild_name": "Founded"}}]})",
         "GuildBossRaid GuildCrackBossRaid ; boss 3, open 4; crack boss 5, 5"},
        {R"({"guilds": [{"info": {"guild_idx": 1, "guild_name": "Lanterns of Vell"},
                         "battles": [{"battle_type": "GuildBossRaid", "open_count": 1}]},
                        {"info": {"guild_idx": 100, "guild_name": "Founded"}}]})",
         "GuildBossRaid ; boss -, open; crack boss -,"},
    };
    const auto battles = [](const HallGuild& guild) {
        std::string seen;
        for (const auto& battle : guild.battles) seen += EnumName(battle->battle_type) + " ";
        seen += "; boss ";
        if (!guild.boss_config) seen += "-";
        for (const auto& config : OrEmpty(guild.boss_config ? guild.boss_config->raid_config_list : nullptr))
            seen += std::to_string(config->raid_idn);
        seen += ", open";
        for (const auto& raid : guild.boss_raids) seen += " " + std::to_string(raid->raid_idn);
        seen += "; crack boss ";
        if (!guild.crack_boss_config) seen += "-";
        for (const auto& config :
             OrEmpty(guild.crack_boss_config ? guild.crack_boss_config->raid_config_list : nullptr))
            seen += std::to_string(config->raid_idn);
        seen += ",";
        for (const auto& boss : guild.crack_bosses) seen += " " + std::to_string(boss->raid_idn);
        return seen;
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.kept);
        const TempFolder folder;
        WriteFileAtomically(folder / "state/guilds.json", each.kept);
        Server server(ServerOptions{.state_folder = folder / "state", .manual_clock = true});
        GuildHall& hall = GuildHall::Of(server);
        ASSERT_TRUE(hall.Find(1));
        EXPECT_EQ(battles(*hall.Find(1)), each.battles);
        ASSERT_TRUE(hall.Find(100));
        EXPECT_EQ(battles(*hall.Find(100)), "; boss -, open; crack boss -,");
    }
}

// A hall that an earlier stand-in kept whole in "guilds.json" moves each guild into a file of its own at the start,
// before the ports are told, and reads the same from there, by number, name and member; a guild that ended leaves its
// file without the guild's information, and the next start leaves it out.
TEST(GuildHallFile, AHallKeptWholeMovesEachGuildIntoAFileOfItsOwn) {
    const TempFolder folder;
    WriteFileAtomically(folder / "state/guilds.json", R"({"next_guild_idx": 101, "guilds": [
        {"info": {"guild_idx": 1, "guild_name": "Lanterns of Vell"}, "members": [{"account_idx": 700101}]},
        {"info": {"guild_idx": 100, "guild_name": "Founded"}, "members": [{"account_idx": 10000001}],
         "waiting": [{"account_idx": 10000002}]}]})");
    const auto start = [&] {
        return std::make_unique<Server>(ServerOptions{.state_folder = folder / "state", .manual_clock = true});
    };
    {
        const auto server = start();
        EXPECT_TRUE(FileExists(folder / "state/guild-100.json")) << "moved before the first poll";
        GuildHall& hall = GuildHall::Of(*server);
        ASSERT_TRUE(hall.GuildOfMember(10000001));
        hall.Save();
        server->Settle();
    }
    EXPECT_TRUE(FileExists(folder / "state/guild-1.json"));
    EXPECT_TRUE(FileExists(folder / "state/guild-100.json"));
    EXPECT_EQ(Json::Parse(ReadTextFile(folder / "state/guilds.json"))["guilds"].Count(), 0);
    {
        const auto server = start();
        GuildHall& hall = GuildHall::Of(*server);
        ASSERT_TRUE(hall.Find(100));
        EXPECT_EQ(hall.GuildOfMember(10000001), hall.Find(100));
        EXPECT_EQ(hall.FindByName("FOUNDED"), hall.Find(100));
        EXPECT_EQ(hall.RequestedBy(10000002).Count(), 1);
        EXPECT_EQ(hall.File().next_guild_idx, 101);
        hall.RemoveGuild(hall.Find(100));
        hall.Save();
        server->Settle();
    }
    const auto server = start();
    GuildHall& hall = GuildHall::Of(*server);
    EXPECT_FALSE(hall.Find(100));
    EXPECT_FALSE(hall.GuildOfMember(10000001));
    EXPECT_FALSE(hall.FindByName("Founded"));
    EXPECT_TRUE(hall.RequestedBy(10000002).IsEmpty());
    EXPECT_EQ(hall.GuildOfMember(700101), hall.Find(1));
    EXPECT_TRUE(server->TakeErrors().IsEmpty());
}

// The raids of the guild boss that a member opened while each account kept the guild boss are the guild's: the later
// opening of a raid stands, and the account keeps none of them afterwards.
TEST(GuildHallFile, TheGuildBossRaidsThatAnAccountKeptBecomeItsGuilds) {
    const TempFolder folder;
    WriteFileAtomically(folder / "state/guilds.json",
                        R"({"guilds": [{"info": {"guild_idx": 1, "guild_name": "Lanterns of Vell"}}]})");
    const auto keep = [&](const std::string& name, const std::string& raids) {
        WriteFileAtomically(
            folder / ("state/account-" + name + ".json"),
            R"({"sample": "veteran", "sections": {"guild_boss": {"raid_value_list": [)" + raids + "]}}}");
    };
    keep("earlier", R"({"raid_idn": 4, "open_time": "today-1d", "played_guild_raid_rune": 2},
                      {"raid_idn": 3, "open_time": "today-1h", "played_guild_raid_rune": 1})");
    keep("later", R"({"raid_idn": 4, "open_time": "today+1h", "played_guild_raid_rune": 3})");
    Server server(ServerOptions{.state_folder = folder / "state", .manual_clock = true});
    GuildHall& hall = GuildHall::Of(server);
    HallGuild& guild = *hall.Find(1);
    const auto raids = [&] {
        std::string seen;
        for (const auto& raid : guild.boss_raids)
            seen += Format("{0} played {1}; ", raid->raid_idn, raid->played_guild_raid_rune);
        return seen;
    };
    EXPECT_EQ(raids(), "4 played 1; ");
    for (const auto& [name, after] :
         {std::pair{"earlier", "4 played 1; 3 played 1; "}, std::pair{"later", "3 played 1; 4 played 3; "},
          std::pair{"earlier", "3 played 1; 4 played 3; "}}) {
        SCOPED_TRACE(name);
        Account& account = *server.GetAccounts().Find(name);
        hall.TakeRaidsOpenedInAccount(guild, account);
        EXPECT_EQ(raids(), after);
        EXPECT_FALSE(account.Section<G2C_GuildBossRaidInfoGetAck>("guild_boss").raid_value_list);
    }
}

}  // namespace
}  // namespace zqd::standin
