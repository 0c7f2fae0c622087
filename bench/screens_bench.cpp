// The processor's share of a frame of the battle page in a busy battle: five cards against five, playing by
// themselves, with every frame drawn.
#include <benchmark/benchmark.h>

#include <algorithm>

#include "app/game_main.h"
#include "base/format.h"
#include "battle/battle.h"
#include "battle/card.h"
#include "battle/card_deck.h"
#include "engine/render/renderer.h"
#include "engine/scene/frame_loop.h"
#include "player/battle_data.h"
#include "screens/battle/page_battle.h"
#include "tests/support/battle/sample_battles.h"
#include "tests/support/game/client_run.h"

namespace zqd {
namespace {

constexpr int kCards = 5;

Records<CS_CardBaseData> CardsOf(const CardDeck& deck) {
    Records<CS_CardBaseData> cards;
    for (const Shared<Card>& card : deck.CardList()) cards.Add(card->m_CardData);
    return cards;
}

// A battle of the sample world on the battle page, in automatic play.
Ref<PAGE_Battle> OpenBattle(int64_t seed, const Ref<PAGE_Battle>& last = nullptr) {
    const Shared<Battle> sample = MakeSampleBattle(seed, {.cards = kCards});
    if (!BattleData::Instance().SetupBattleProlog("woods", "stone", "", CardsOf(*sample->GetPlayerDeck_1()),
                                                  CardsOf(*sample->GetPlayerDeck_2())))
        throw Error("the sample battle cannot be set up");
    // The page is made anew through the relay page.
    if (last) {
        GameMain::Instance().LoadPage("PAGE_PageRelay", {"PAGE_Battle"});
    } else {
        GameMain::Instance().LoadPage("PAGE_Battle");
    }
    for (int i = 0; i < 600; ++i) {
        FrameLoop::Step();
        const auto page = As<PAGE_Battle>(GameMain::Instance().CurrentPage());
        if (page && page != last && page->CurrentState() == PageBase::ePageCurrentState::Begin) {
            page->SetIsCurrentAutoBattle(true);
            return page;
        }
    }
    const auto page = As<PAGE_Battle>(GameMain::Instance().CurrentPage());
    throw Error(Format("the battle page does not open: {0} {1} {2} {3}", GameMain::Instance().CurrentPageName(),
                       page && page->BattleBegun(), GameMain::Instance().HasPendingPageLoad(),
                       page ? EnumName(page->CurrentState()) : "none"));
}

void BattleFrame(benchmark::State& state) {
    static bool started = false;
    if (!started) StartClientWithoutTitle([] { FrameLoop::Step(); });
    started = true;
    int64_t seed = 0;
    Ref<PAGE_Battle> page = OpenBattle(++seed);
    int most_calls = 0;
    int64_t all_calls = 0;
    int64_t over_40 = 0;
    for (auto _ : state) {
        if (!page->BattleBegun()) {
            state.PauseTiming();
            page = OpenBattle(++seed, page);
            state.ResumeTiming();
        }
        FrameLoop::Step();
        const int calls = Renderer::Stats().draw_calls;
        most_calls = std::max(most_calls, calls);
        all_calls += calls;
        over_40 += calls > 40 ? 1 : 0;
    }
    // The most that one frame took, the mean over every frame measured, and how many frames passed the target.
    state.counters["draw_calls"] = most_calls;
    state.counters["mean_draw_calls"] = static_cast<double>(all_calls) / static_cast<double>(state.iterations());
    state.counters["frames_over_40"] = static_cast<double>(over_40);
    state.counters["battles"] = static_cast<double>(seed);
    state.counters["frames_a_battle"] = static_cast<double>(state.iterations()) / static_cast<double>(seed);
}
BENCHMARK(BattleFrame)->Name("screens/battle_frame")->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

}  // namespace
}  // namespace zqd
