// Opening the card management page and its list with 1,000 owned cards, and sorting them again, in processor time.
#include <benchmark/benchmark.h>

#include "base/folders.h"
#include "bench/card_samples.h"
#include "engine/scene/describe.h"
#include "engine/scene/frame_loop.h"
#include "engine/templates/template.h"
#include "engine/toolkit/ui_root.h"
#include "net/packets/card.h"
#include "player/player_card_data.h"
#include "screens/cards/card_management_page_link.h"
#include "screens/cards/page_card_management.h"
#include "screens/cards/ui_card_management_card_list.h"
#include "shell/game_main.h"
#include "tests/support/game/client_run.h"
#include "tests/support/temp_folder.h"
#include "ui/framework/page_base.h"

namespace zqd {
namespace {

constexpr int kOwnedCards = 1000;

// Stands for the page, which the list asks only for its mode here.
class BenchPage : public Component, public CardManagementPageLink {
    ZQD_COMPONENT(BenchPage, Component);

public:
    eBattleMode BattleMode() const override { return eBattleMode::WorldDungeon; }
    // There is no deck beside the list here, so whoever asks for its view must cope with null.
    UICardDeckBase* DeckView() const override { return nullptr; }
    void OnCardClicked(int) override {}
    void EquipCardSlot(int, int) override {}
    void EquipCardEmptySlot(int) override {}
    void UnEquipCard(int) override {}
    void OnResetClicked() override {}
    void OnListRefresh(uint8_t) override {}
};

ZQD_DESCRIBE(BenchPage) {}

// A running client with the many cards owned, and a bare page to open the list on. One instance
// serves a whole benchmark, so its set-up stays outside the timed loop.
class CardsScreen {
public:
    CardsScreen() {
        Folders::SetDocuments(documents_.Path());
        // The documents folder is set before this, so that the client starts on the temporary one.
        // The cards follow the start, and the table comes before the cards made from it.
        StartClientWithoutTitle([] { FrameLoop::Step(); });
        LoadManyCardRows(kOwnedCards);
        OwnManyCards(kOwnedCards);
        root_ = &UIRoot::First()->Object();
    }
    ~CardsScreen() {
        // The run ends while its documents folder still stands: `documents_` is destroyed only
        // after this body.
        ForgetClientRun();
        Folders::SetDocuments({});
    }

    // Makes a new page object under the UI root and the list as its child. The list gets its page
    // link in Init before Begin, and the one frame stepped here counts towards the opening's time.
    Ref<UICardManagementCardList> Open() {
        page_ = SceneObject::Create("Page", root_)->AddComponent<BenchPage>();
        const auto list =
            Template::Get("UICardManagementCardList")->Instantiate<UICardManagementCardList>(&page_->Object());
        list->Init(Ref<CardManagementPageLink>(page_));
        list->Begin(1);
        FrameLoop::Step();
        return list;
    }
    // Takes the list from the last Open, as `page_` holds only the newest page. UnInit comes
    // first, while the page that the list is linked to still exists.
    void Close(const Ref<UICardManagementCardList>& list) {
        list->UnInit();
        page_->Object().Destroy();
        FrameLoop::Step();
    }

private:
    // A documents folder of its own, so that the run touches no save file.
    TempFolder documents_;
    Ref<SceneObject> root_;
    Ref<BenchPage> page_;
};

void OpenCards(benchmark::State& state) {
    CardsScreen screen;
    int listed = 0;
    for (auto _ : state) {
        const Ref<UICardManagementCardList> list = screen.Open();
        // Only Open is timed; counting the cards and closing the list, with its extra frame, fall
        // into the pause.
        state.PauseTiming();
        listed = list->DisplayList().Count();
        screen.Close(list);
        state.ResumeTiming();
    }
    state.counters["listed"] = listed;
}

void SortCards(benchmark::State& state) {
    CardsScreen screen;
    // One list serves all turns, so its opening is not part of the sorting time.
    const Ref<UICardManagementCardList> list = screen.Open();
    int order = 0;
    for (auto _ : state) {
        // Goes 1, 2, up to 9, then 0, so each turn asks for another order than the turn before.
        order = (order + 1) % 10;
        list->OnChangeOrderByCombo(order, false);
        FrameLoop::Step();
    }
    state.counters["listed"] = list->DisplayList().Count();
    screen.Close(list);
}

// The whole page, loaded as a tap loads it, until it has come to rest.
void OpenCardPage(benchmark::State& state) {
    CardsScreen screen;
    GameMain& main = GameMain::Instance();
    int frames = 0;
    int listed = 0;
    for (auto _ : state) {
        // Each turn makes the page anew, as a return to it does.
        main.LoadPage("PAGE_PageRelay", {std::string("PAGE_CardManagement")});
        // At least one frame is stepped before the pending load is asked about, and the loop ends
        // with the first frame that leaves none pending.
        do {
            FrameLoop::Step();
            ++frames;
        } while (main.HasPendingPageLoad());
        state.PauseTiming();
        const Ref<PAGE_CardManagement> page = As<PAGE_CardManagement>(main.CurrentPage());
        // Stays 0 if the page that came up is another one, which shows in the `listed` counter.
        listed = page ? page->m_ViewCardList->DisplayList().Count() : 0;
        state.ResumeTiming();
    }
    state.counters["listed"] = listed;
    // Divided by the number of turns: 40 frames over 8 turns are given as 5.
    state.counters["frames"] = {static_cast<double>(frames), benchmark::Counter::kAvgIterations};
}

BENCHMARK(OpenCardPage)->Name("screens/open_cards_page")->Unit(benchmark::kMillisecond);
BENCHMARK(OpenCards)->Name("screens/open_cards_list")->Unit(benchmark::kMillisecond);
BENCHMARK(SortCards)->Name("screens/open_cards_sort")->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zqd
