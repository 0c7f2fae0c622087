/*
 * Writes one JSON account file per filler player, with the values derived from the player's index,
 * so the same arguments give the same files on each run.
 */
#include "tests/support/standin/filler_accounts.h"

#include <filesystem>

#include "base/format.h"
#include "base/guards.h"

namespace zqd {
namespace {

// The veteran's league group in the sample data, whose ranking the hall of fame shows.
constexpr int kArenaGroup = 41;

}  // namespace

std::string FillerName(int place) {
    return Format("Filler{0:D6}", place);
}

void WriteFillerAccounts(const std::string& state_folder, int count, bool climbed) {
    std::filesystem::create_directories(state_folder);
    for (int i = 0; i < count; ++i) {
        // Leads with a comma because it continues the sections after the arena. Index 130 gives
        // place 230, floor 11 and a time of 60 + 19 * 3.5 = 126.5.
        const std::string climb =
            climbed ? Format(R"(, "hall_of_fame": {{"soul_tower_place": {0}}}, "soul_tower": {{"play_data": )"
                             R"({{"last_clear_floor": {1}, "max_floor": {1}, "last_clear_time": {2}}}}})",
                             100 + i, 1 + i % 120, 60 + (i % 37) * 3.5)
                    : std::string();
        // Doubled braces come out as single ones. Index 950 is rated 1050, the same as index 50,
        // or 1950 if climbed.
        const std::string text = Format(
            R"({{"sample": "newcomer", "own_player": true, "sections": {{"login": {{"player_idx": {0}, )"
            R"("player_idx_code": "{0:X8}", "nick_name": "{1}", "level": {2}}}, )"
            R"("arena": {{"arena_info": {{"group_idn": {3}, "rating_point": {4}, "tier": "Gold", "division": 2}}}}{5}}}}})",
            kFirstFillerPlayer + i, FillerName(i), 1 + i % 60, kArenaGroup, climbed ? 1000 + i : 1000 + i % 900, climb);
        WriteFileAtomically(Format("{0}/account-filler{1:D6}.json", state_folder, i), text);
    }
}

}  // namespace zqd
