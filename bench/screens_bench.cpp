// The processor's share of a frame of the battle page in a busy battle: five cards against five, playing by
// themselves, with every frame drawn.
#include <benchmark/benchmark.h>

#include <time.h>
#include <algorithm>
#include <utility>

#include "base/format.h"
#include "battle/battle.h"
#include "battle/battle_setup.h"
#include "battle/card.h"
#include "battle/card_deck.h"
#include "engine/render/renderer.h"
#include "engine/scene/frame_loop.h"
#include "engine/toolkit/ui_root.h"
#include "net/packets/battle_card.h"
#include "net/packets/card_data.h"
#include "player/battle_data.h"
#include "screens/battle/page_battle.h"
#include "screens/battle/ui_battle_card.h"
#include "screens/battle/ui_battle_deck.h"
#include "screens/battle/ui_battle_ui.h"
#include "shell/game_main.h"
#include "tests/support/battle/sample_battles.h"
#include "tests/support/game/client_run.h"
#include "ui/services/tutorial.h"

namespace zqd {
namespace {

constexpr int kCards = 5;

// The processor time of the whole process so far, its threads too.
double ProcessorSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

// The campaign stage whose art and music the battle has; its own monsters are not played.
constexpr int kStageDungeon = 1;
constexpr uint8_t kStage = 1;

// A battle of the sample world as a practice of a campaign stage, which plays no talk or guide and asks no server, so
// that nothing stops the cards: the prologue, which needs no server either, talks and guides at its start.
void SetUpPractice(int64_t seed) {
    const Shared<Battle> sample = MakeSampleBattle(seed, {.cards = kCards});
    DungeonBattleSetup setup{.mode = eBattleMode::Simulation,
                             .dungeon_idn = kStageDungeon,
                             .stage_idx = kStage,
                             .difficulty = eDUNGEON_DIFFICULTY::Normal};
    for (const Shared<Card>& card : sample->GetPlayerDeck_1()->CardList()) {
        const auto own = MakeShared<CS_CardData>();
        own->Set(*card->m_CardData);
        setup.party.cards.Add(own);
    }
    for (const Shared<Card>& card : sample->GetPlayerDeck_2()->CardList()) {
        const auto monster = MakeShared<CS_MonsterCardData>();
        monster->Set(*card->m_CardData);
        monster->stage_step = 1;
        setup.monsters.Add(monster);
    }
    BattleData& data = BattleData::Instance();
    data.LAST_PAGE_ENTER_BATTLE.clear();
    if (!data.SetupDungeonBattle(std::move(setup), nullptr, nullptr, nullptr))
        throw Error("the sample battle cannot be set up");
}

// A battle of the sample world on the battle page, in automatic play.
Ref<PAGE_Battle> OpenBattle(int64_t seed, const Ref<PAGE_Battle>& last = nullptr) {
    SetUpPractice(seed);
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

// A minute of the stepped clock: a battle whose cards have all kept their health so long has stopped, on a talk or a
// guide, and no longer measures a busy frame.
constexpr int kStillFrames = 60 * 60;

int64_t HealthOfAll(PAGE_Battle& page) {
    int64_t health = 0;
    for (const Ref<UIBattle_Deck>& deck : {page.GetSelfDeck(), page.GetEnemyDeck()}) {
        for (const Shared<Card>& card : deck->GetCardDeck()->CardList()) health += card->m_HP();
    }
    return health;
}

void BattleFrame(benchmark::State& state) {
    // Its own run of the client, which it ends, as the other benchmarks end theirs: one that another benchmark ended
    // meanwhile has no tables.
    StartClientWithoutTitle([] { FrameLoop::Step(); });
    int64_t seed = 0;
    Ref<PAGE_Battle> page = OpenBattle(++seed);
    int most_calls = 0;
    int64_t all_calls = 0;
    int64_t over_40 = 0;
    int64_t health = -1;
    int still = 0;
    for (auto _ : state) {
        if (!page->BattleBegun()) {
            state.PauseTiming();
            page = OpenBattle(++seed, page);
            state.ResumeTiming();
        }
        FrameLoop::Step();
        if (const int64_t now = HealthOfAll(*page); std::exchange(health, now) != now) {
            still = 0;
        } else if (++still > kStillFrames) {
            state.SkipWithError("the battle stands still");
            break;
        }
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
    ForgetClientRun();
}
BENCHMARK(BattleFrame)->Name("screens/battle_frame")->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

// Two frames in which the guide is placed anew, as when the window changes its size, on a busy battle: five cards
// against five, the guide pointing at an enemy card, then at the auto button. Their processor time beside that of two
// frames without it, so that a busy machine does not count.
void GuidePlacement(benchmark::State& state) {
    StartClientWithoutTitle([] { FrameLoop::Step(); });
    const Ref<PAGE_Battle> page = OpenBattle(1);
    const Ref<UIBattle_Card> card = page->GetEnemyDeck()->GetBattleCards()[kCards / 2];
    const bool on_card = state.range(0) == 0;
    Tutorial& tutorial = Tutorial::Current();
    if (on_card) {
        tutorial.Guide(301, 5, &card->MiddleRoot()->Object(), &card->Object(), {}, true);
    } else {
        tutorial.Guide(341, 1, page->BattleUI()->m_Guide_AutoButton, true);
    }
    for (int i = 0; i < 120 && !tutorial.IsShow(); ++i) FrameLoop::Step();
    if (!tutorial.IsShow()) state.SkipWithError("the guide does not show");
    for (int i = 0; i < 30; ++i) FrameLoop::Step();
    double plain = 0;
    for (auto _ : state) {
        double begun = ProcessorSeconds();
        FrameLoop::Step();
        FrameLoop::Step();
        plain += ProcessorSeconds() - begun;
        begun = ProcessorSeconds();
        // The guide is placed again in the frame after the one that is told.
        UIRoot::ScreenResized()();
        FrameLoop::Step();
        FrameLoop::Step();
        state.SetIterationTime(ProcessorSeconds() - begun);
    }
    state.counters["plain_frame_ms"] = plain * 1000 / static_cast<double>(state.iterations());
    tutorial.CloseGuide(true);
    ForgetClientRun();
}
BENCHMARK(GuidePlacement)
    ->Name("screens/guide_placement")
    ->ArgName("auto_button")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(20);

}  // namespace
}  // namespace zqd
