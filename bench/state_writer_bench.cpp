// One save's batch of state files, each of an account's size, written by the stand-in's writer: through the state
// folder's journal (`journal:1`, as the stand-in writes a batch of several), or file by file as a writer without a
// folder does (`journal:0`). A batch of one file takes no journal either way.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "base/files.h"
#include "base/format.h"
#include "standin/state_writer.h"
#include "tests/support/temp_folder.h"

namespace zqd::standin {
namespace {

void StateBatch(benchmark::State& state) {
    const int files = static_cast<int>(state.range(0));
    const bool is_journaled = state.range(1) != 0;
    const TempFolder folder;
    std::vector<std::string> paths;
    for (int i = 0; i < files; ++i) paths.push_back(folder / Format("account-player{0}.json", i));
    std::string text = "{\n    \"sections\": {\n";
    while (text.size() < 32 * 1024) text += "        \"cards\": {\"card_idn\": 1012, \"level\": 27, \"exp\": 31544},\n";
    text += "    }\n}\n";
    StateWriter writer(is_journaled ? folder.Path() : std::string());
    int64_t ticket = 0;
    for (auto _ : state) {
        {
            const StateWriter::Batch batch(writer);
            for (const std::string& path : paths) ticket = writer.Write(path, text);
        }
        writer.WaitFor(ticket);
    }
    if (!writer.TakeFailures().empty()) state.SkipWithError("a write failed");
    state.counters["files"] = files;
}
BENCHMARK(StateBatch)
    ->Name("standin/state_batch")
    ->ArgNames({"", "journal"})
    ->ArgsProduct({{1, 2, 8}, {0, 1}})
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();

}  // namespace
}  // namespace zqd::standin
