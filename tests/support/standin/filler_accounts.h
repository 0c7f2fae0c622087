#pragma once

#include <cstdint>
#include <string>

namespace zqd {

// The number of the first filler player; the others follow it.
constexpr int64_t kFirstFillerPlayer = 200'000'000;

// Writes into the state folder that many players as files of players of their own that an earlier run left: the
// newcomer's sample, each with its own number, name ("Filler000000" on), level and a standing in the veteran's arena
// group, rated 1,000 to 1,899, without the summary kept. Players that have `climbed` stand on the soul tower's ranking
// too, on floors 1 to 120 with times that many share, and each has a rating of its own, from 1,000 on.
void WriteFillerAccounts(const std::string& state_folder, int count, bool climbed = false);

// The name of the filler player of that place.
std::string FillerName(int place);

}  // namespace zqd
