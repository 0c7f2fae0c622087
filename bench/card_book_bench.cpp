// Opening the card book with 200 and with 2,000 owned cards, all in the book, in processor time. Its grid recycles its
// cells, so the larger book should cost little more.
#include <benchmark/benchmark.h>

#include "base/folders.h"
#include "bench/card_samples.h"
#include "engine/scene/frame_loop.h"
#include "screens/cards/page_card_book.h"
#include "screens/cards/ui_page_card_book_widgets.h"
#include "shell/game_main.h"
#include "tests/support/game/client_run.h"
#include "tests/support/temp_folder.h"

namespace zqd {
namespace {

void OpenCardBook(benchmark::State& state) {
    const int owned = static_cast<int>(state.range(0));
    TempFolder documents;
    Folders::SetDocuments(documents.Path());
    StartClientWithoutTitle([] { FrameLoop::Step(); });
    LoadManyCardRows(owned);
    OwnManyCards(owned);
    PAGE_CardBook::CardBookMemory() = {};
    GameMain& main = GameMain::Instance();
    int frames = 0;
    int shown = 0;
    for (auto _ : state) {
        // Each turn makes the page anew, as a return to it does.
        main.LoadPage("PAGE_PageRelay", {std::string("PAGE_CardBook")});
        do {
            FrameLoop::Step();
            ++frames;
        } while (main.HasPendingPageLoad());
        state.PauseTiming();
        const Ref<PAGE_CardBook> page = As<PAGE_CardBook>(main.CurrentPage());
        shown = page && page->CurrentTab() ? page->CurrentTab()->CardRaceInfoList().Count() : 0;
        state.ResumeTiming();
    }
    state.counters["first_tab"] = shown;
    state.counters["frames"] = {static_cast<double>(frames), benchmark::Counter::kAvgIterations};
    ForgetClientRun();
    Folders::SetDocuments({});
}

BENCHMARK(OpenCardBook)->Name("screens/open_card_book")->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zqd
