// Opening the equipment upgrade page and sorting its candidates again, with 300 and with 3,000 owned pieces, in
// processor time. The page should grow by little more than its list.
#include <benchmark/benchmark.h>

#include "base/folders.h"
#include "bench/equipment_samples.h"
#include "engine/scene/frame_loop.h"
#include "net/packets/card_data.h"
#include "net/packets/reward.h"
#include "player/player_equip_data.h"
#include "screens/equipment/page_equipment_upgrade.h"
#include "shell/game_main.h"
#include "tests/support/game/client_run.h"
#include "tests/support/temp_folder.h"

namespace zqd {
namespace {

constexpr int kTargetIDN = 101;

// Individual pieces of every weapon, armour and accessory of the sample table, each with an upgrade, and a stack of
// the target.
void OwnPieces(int count) {
    const Records<CS_EquipmentExpandData> items = ManyOwnedPieces(count, true);
    Records<CS_PossessedEquipData> stacks;
    const auto target = MakeShared<CS_PossessedEquipData>();
    target->idn = kTargetIDN;
    target->count = 3;
    stacks.Add(target);
    PlayerEquipData::Instance().SetupEquipList(stacks, items);
}

class UpgradeScreen {
public:
    explicit UpgradeScreen(int pieces) {
        Folders::SetDocuments(documents_.Path());
        StartClientWithoutTitle([] { FrameLoop::Step(); });
        OwnPieces(pieces);
    }
    ~UpgradeScreen() {
        ForgetClientRun();
        Folders::SetDocuments({});
    }

    Ref<PAGE_EquipmentUpgrade> Open(int& frames) {
        GameMain& main = GameMain::Instance();
        main.LoadPage("PAGE_PageRelay", {std::string("PAGE_EquipmentUpgrade"), kTargetIDN, 0, 0});
        do {
            FrameLoop::Step();
            ++frames;
        } while (main.HasPendingPageLoad());
        return As<PAGE_EquipmentUpgrade>(main.CurrentPage());
    }

private:
    // A documents folder of its own, so that the run touches no save file.
    TempFolder documents_;
};

void OpenEquipmentUpgrade(benchmark::State& state) {
    UpgradeScreen screen(static_cast<int>(state.range(0)));
    int frames = 0;
    int listed = 0;
    for (auto _ : state) {
        const Ref<PAGE_EquipmentUpgrade> page = screen.Open(frames);
        state.PauseTiming();
        listed = page ? page->EquipPairList().Count() : 0;
        state.ResumeTiming();
    }
    state.counters["listed"] = listed;
    state.counters["frames"] = {static_cast<double>(frames), benchmark::Counter::kAvgIterations};
}

void SortEquipmentUpgrade(benchmark::State& state) {
    UpgradeScreen screen(static_cast<int>(state.range(0)));
    int frames = 0;
    const Ref<PAGE_EquipmentUpgrade> page = screen.Open(frames);
    int order = 0;
    for (auto _ : state) {
        order = (order + 1) % 4;
        if (page) page->OnChangeOrderByCombo(order, false);
        FrameLoop::Step();
    }
    state.counters["listed"] = page ? page->EquipPairList().Count() : 0;
}

BENCHMARK(OpenEquipmentUpgrade)
    ->Name("screens/open_equipment_upgrade")
    ->Arg(300)
    ->Arg(3000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(SortEquipmentUpgrade)
    ->Name("screens/sort_equipment_upgrade")
    ->Arg(300)
    ->Arg(3000)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zqd
