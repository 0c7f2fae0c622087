/*
 * Plays sample battles tick by tick until the runner stops, reporting the battle time played per
 * second and the allocations made by ticks in which neither a battle action nor a card action was
 * raised.
 */
#include <benchmark/benchmark.h>

#include "battle/battle.h"
#include "battle/battle_runner.h"
#include "bench/allocations.h"
#include "tests/support/battle/sample_battles.h"

namespace zqd {
namespace {

// Whole battles of four cards against four, set-up included.
void Automatic(benchmark::State& state) {
    LoadSampleTables();
    double played = 0;
    int64_t idle_allocations = 0;
    int64_t seed = 0;
    for (auto _ : state) {
        // The seeds run 1, 2, 3 and so on, so every call of the benchmark plays the same sequence
        // of battles.
        const Shared<Battle> battle = MakeSampleBattle(++seed);
        BattleRunner runner(*battle);
        bool acted = false;
        runner.on_battle_action = Unowned([&](const BattleAction&) { acted = true; });
        runner.on_card_action = Unowned([&](const Card&, const CardAction&) { acted = true; });
        runner.Begin();
        for (bool running = true; running;) {
            // Counted per thread, so an allocation on another thread would not show in the
            // difference.
            const int64_t before = AllocationCount();
            acted = false;
            running = runner.Tick();
            if (!acted) idle_allocations += AllocationCount() - before;
        }
        played += battle->Time_PlayTotal;
    }
    state.counters["realtime_factor"] = {played, benchmark::Counter::kIsRate};
    state.counters["idle_tick_allocations"] = static_cast<double>(idle_allocations);
}
BENCHMARK(Automatic)->Name("battle/auto")->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zqd
