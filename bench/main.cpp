/*
 * Runs the registered benchmarks, unless the arguments are the sweep flag and one number, which
 * hand the process to SweepOpeningsInto instead.
 */
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string_view>

#include "bench/app_bench.h"

int main(int argc, char** argv) {
    if (argc == 3 && argv[1] == zqd::kSweepOpeningsFlag) return zqd::SweepOpeningsInto(std::atoi(argv[2]));
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
