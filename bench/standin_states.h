#pragma once

#include <string>

namespace zqd {

// Each guild of the filler players has this many of them.
constexpr int kMembersOfAGuild = 10;

// Writes into the state folder as many players as a large world holds, as files of players of their own that an
// earlier run left: the newcomer's sample, each with its own number, name, level and a standing in the veteran's arena
// group, each with a rating of its own from 1,000 on and a climb of the soul tower, without the summary kept. Beside
// the sample's guilds, each ten of them hold a guild of their own, "Filler Guild NNNNN", and every guild, the veteran's
// too, has ten posts on its board, the first two notices. Made in a few seconds.
void WriteStateOfAccounts(const std::string& state_folder, int accounts);

// The accounts that ZQD_BENCH_STATE_ACCOUNTS asks the benchmarks of crowds to begin their state with; 0 by default.
int AccountsOfTheBenchState();

}  // namespace zqd
