/*
 * Builds a state folder for a bench run, filled with as many accounts as the caller asks for. The
 * accounts are written first, then a guild hall and its board, which refer to those accounts by
 * index and nickname. The hall starts from the sample server's own data, and one running post
 * number links the board's entries to its next free index.
 */
#include "bench/standin_states.h"

#include <cstdlib>

#include "base/format.h"
#include "base/guards.h"
#include "base/parse.h"
#include "net/codec/record_json.h"
#include "net/packets/guild.h"
#include "standin/areas/guilds.h"
#include "standin/server.h"
#include "tests/support/standin/filler_accounts.h"

namespace zqd {
namespace {

constexpr int kPostsOfAGuild = 10;
constexpr int64_t kFirstFillerGuild = 1000;

std::string FillerGuildName(int guild) {
    return Format("Filler Guild {0:D5}", guild);
}

// The sample's hall with a guild of its own for each ten fillers, as a hall file of an earlier run.
void WriteGuilds(const std::string& state_folder, int accounts) {
    standin::GuildHallFile hall;
    {
        standin::Server sample;
        sample.Data().Load("guilds", hall);
    }
    // Integer division leaves the remainder without a guild: at ten members each, 25 accounts give
    // 2 guilds, numbered 1000 and 1001, and the next free index is 1002.
    const int guilds = accounts / kMembersOfAGuild;
    hall.next_guild_idx = kFirstFillerGuild + guilds;
    std::string posts;
    int post = 1;
    const auto add_posts = [&](int64_t guild_idx, int64_t writer) {
        for (int i = 0; i < kPostsOfAGuild; ++i, ++post) {
            // Doubled braces come out as single ones. The comma depends on posts still being
            // empty, so only the very first post goes without it.
            posts += Format(
                R"({0}{{"idx": {1}, "guild_idx": {2}, "account_idx": {3}, "nickname": "Writer", "board_type": {4}, )"
                R"("content": "Post {1} of the guild.", "update_time": "2026-01-01 10:00:00"}})",
                posts.empty() ? "" : ",", post, guild_idx, writer, i < 2 ? 1 : 2);
        }
    };
    add_posts(1, 700101);
    for (int guild = 0; guild < guilds; ++guild) {
        const auto added = MakeShared<standin::HallGuild>();
        added->info = MakeShared<CS_GuildData>();
        added->info->guild_idx = kFirstFillerGuild + guild;
        added->info->guild_name = FillerGuildName(guild);
        added->info->master_nickname = FillerName(guild * kMembersOfAGuild);
        added->info->join_type = eGuildJoinType::AcceptJoin;
        added->info->user_max_count = 30;
        added->info->guild_level = 1;
        // Points of every height, so that the guild ranking's order is no order of the numbers.
        added->info->guild_point = (guild * 7'919) % 10'000;
        for (int i = guild * kMembersOfAGuild; i < (guild + 1) * kMembersOfAGuild; ++i) {
            const auto member = MakeShared<CS_Guild_User>();
            member->account_idx = kFirstFillerPlayer + i;
            member->nickname = FillerName(i);
            member->account_level = static_cast<int16_t>(1 + i % 60);
            // The first filler of each block is the master, matching master_nickname above and the
            // writer passed to add_posts below.
            member->guild_user_type = i % kMembersOfAGuild == 0 ? eGuildUserType::Master : eGuildUserType::Normal;
            added->members.Add(member);
        }
        hall.guilds.Add(added);
        add_posts(added->info->guild_idx, kFirstFillerPlayer + guild * kMembersOfAGuild);
    }
    WriteFileAtomically(state_folder + "/guilds.json", VRL::ToJson(hall).ToString());
    WriteFileAtomically(state_folder + "/guild_board.json",
                        Format(R"({{"next_idx": {0}, "posts": [{1}]}})", post, posts));
}

}  // namespace

void WriteStateOfAccounts(const std::string& state_folder, int accounts) {
    WriteFillerAccounts(state_folder, accounts, true);
    WriteGuilds(state_folder, accounts);
}

int AccountsOfTheBenchState() {
    const char* asked = std::getenv("ZQD_BENCH_STATE_ACCOUNTS");
    // An unset or empty variable gives 0.
    return asked && *asked ? Parse<int>(asked) : 0;
}

}  // namespace zqd
