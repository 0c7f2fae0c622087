// Opening the inventory and switching its tab, with 100 and with 5,000 owned items, in processor time. The lists
// recycle their cells, so the larger inventory should cost at most 1.3 times the smaller one: both while the items
// stay as they were, and with the items handed over anew before each opening, as a sign-in or a server's list does.
#include <benchmark/benchmark.h>

#include <utility>

#include "base/folders.h"
#include "bench/equipment_samples.h"
#include "engine/scene/frame_loop.h"
#include "net/packets/card_data.h"
#include "net/packets/item.h"
#include "player/player_equip_data.h"
#include "player/player_use_item_data.h"
#include "screens/inventory/page_inventory.h"
#include "screens/inventory/ui_page_inventory_equipment.h"
#include "shell/game_main.h"
#include "tests/support/game/client_run.h"
#include "tests/support/temp_folder.h"

namespace zqd {
namespace {

// Individual pieces of every weapon, armour and accessory of the sample table.
void OwnItems(int count) {
    PlayerEquipData::Instance().SetupEquipList({}, ManyOwnedPieces(count, false));
}

void Settle(int& frames) {
    GameMain& main = GameMain::Instance();
    do {
        FrameLoop::Step();
        ++frames;
    } while (main.HasPendingPageLoad());
}

void OpenInventory(benchmark::State& state, bool handed_over) {
    TempFolder documents;
    Folders::SetDocuments(documents.Path());
    StartClientWithoutTitle([] { FrameLoop::Step(); });
    const int count = static_cast<int>(state.range(0));
    OwnItems(count);
    GameMain& main = GameMain::Instance();
    int frames = 0;
    int listed = 0;
    for (auto _ : state) {
        if (handed_over) {
            state.PauseTiming();
            OwnItems(count);
            state.ResumeTiming();
        }
        // Each turn makes the page anew on the equipment tab and switches to the jewels, which share its body.
        PageInventoryMemory().LastContent = eINVENTORY_CONTENTS::Equipment;
        main.LoadPage("PAGE_PageRelay", {std::string("PAGE_Inventory")});
        Settle(frames);
        const Ref<PAGE_Inventory> page = As<PAGE_Inventory>(main.CurrentPage());
        if (!page) continue;
        state.PauseTiming();
        const auto body = As<UIPageInventoryEquipment>(page->EquipmentBody());
        listed = body ? std::as_const(*body).EquipmentPairDataList().Count() : 0;
        state.ResumeTiming();
        if (const Ref<UIPageInventoryTabButton> jewels = page->GetTabButton(eINVENTORY_CONTENTS::Jewel))
            jewels->OnTabButtonActive();
        FrameLoop::Step();
        ++frames;
    }
    state.counters["listed"] = listed;
    state.counters["frames"] = {static_cast<double>(frames), benchmark::Counter::kAvgIterations};
    ForgetClientRun();
    Folders::SetDocuments({});
}

void OpenInventoryKept(benchmark::State& state) {
    OpenInventory(state, false);
}

void OpenInventoryHandedOver(benchmark::State& state) {
    OpenInventory(state, true);
}

BENCHMARK(OpenInventoryKept)->Name("screens/open_inventory")->Arg(100)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK(OpenInventoryHandedOver)
    ->Name("screens/open_inventory_handed_over")
    ->Arg(100)
    ->Arg(5000)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zqd
