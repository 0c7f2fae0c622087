#pragma once

#include <string_view>

namespace zqd {

// The word that makes the benchmarks' program sweep the openings once, for the openings' benchmark that started it,
// followed by the descriptor to write them to.
constexpr std::string_view kSweepOpeningsFlag = "--sweep-openings";

// Opens every page and popup once in this process and writes their times to `descriptor`; gives the exit status.
int SweepOpeningsInto(int descriptor);

}  // namespace zqd
