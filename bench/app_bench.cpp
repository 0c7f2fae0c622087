// The client as a player meets it, played by the journey driver against its own stand-in on a stepped clock: the
// processor time from the start of a patched installation to the lobby, the memory of the lobby, and whether memory
// creeps up over many page changes and battles.
#include "bench/app_bench.h"

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <vector>

#include "base/files.h"
#include "base/folders.h"
#include "base/format.h"
#include "base/resources.h"
#include "bench/display.h"
#include "engine/math/engine_random.h"
#include "engine/render/renderer.h"
#include "engine/scene/frame_loop.h"
#include "engine/templates/template.h"
#include "engine/window/screen.h"
#include "engine/window/window.h"
#include "player/player_data.h"
#include "player/player_dungeon_data.h"
#include "shell/game_main.h"
#include "tests/driver/gallery.h"
#include "tests/driver/journey.h"
#include "tests/support/game/client_run.h"
#include "tests/support/standin/child_process.h"
#include "tests/support/temp_folder.h"
#include "tutorial/dialogue_manager.h"
#include "tutorial/dialogue_support.h"
#include "ui/framework/page_base.h"
#include "ui/framework/popup_base.h"
#include "ui/framework/popup_manager.h"
#include "ui/services/tutorial.h"
#include "ui/widgets/ui_guide_places.h"

namespace zqd {
namespace {

using driver::Journey;

double ProcessorSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

// What the process holds in memory now, in megabytes.
double ResidentMegabytes() {
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen("/proc/self/statm", "r"), std::fclose);
    long total = 0;
    long resident = 0;
    if (!file || std::fscanf(file.get(), "%ld %ld", &total, &resident) != 2) return 0;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// What the process holds in memory of its own now, in megabytes: its anonymous and shared pages, without the pages of
// the files that it maps, its libraries above all, which the system drops and reads again as it runs short of memory.
double OwnResidentMegabytes() {
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen("/proc/self/status", "r"), std::fclose);
    double kilobytes = 0;
    char line[256];
    while (file && std::fgets(line, sizeof line, file.get())) {
        long value = 0;
        if (std::sscanf(line, "RssAnon: %ld", &value) == 1 || std::sscanf(line, "RssShmem: %ld", &value) == 1)
            kilobytes += static_cast<double>(value);
    }
    return kilobytes / 1024.0;
}

// The most the process has held so far, in megabytes.
double PeakResidentMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

std::string DrawnOrNot() {
    return Window::IsShown() ? "drawn in a window" : "not drawn: no display";
}

// One driver for the whole run, as the stand-in it starts binds itself to the first journey. Its documents folder
// outlasts the benchmarks, so that a later start finds the installation patched.
class Player {
public:
    static Player& Instance() {
        static Player player;
        return player;
    }

    void Play(const std::string& script) {
        std::istringstream lines(script);
        if (!journey_.Play(lines, "benchmark")) throw Error("the benchmark's journey failed; see above");
    }

    Journey& GetJourney() { return journey_; }

    // The lobby of the veteran sample account, reached through the title once, which patches the installation.
    void EnsureLobby() {
        if (GameMain::Exists() && GameMain::Instance().CurrentPageName() == "PAGE_Main") return;
        if (!GameMain::Exists()) {
            Play("account veteran\nstart\nlogin\nexpect page PAGE_Main\n");
        } else {
            Play("link [game]PAGE_Main\nexpect page PAGE_Main\n");
        }
    }

    // Ends the client's run, so that the benchmarks after these start their own. The files stay.
    static void EndRun() {
        if (!GameMain::Exists()) return;
        FrameLoop::Shutdown();
        ForgetClientRun();
    }

    // Until the current page is the named one and has begun.
    void AwaitBegun(const std::string& page) {
        for (int frame = 0; frame < 60 * 60; ++frame) {
            const GameMain& main = GameMain::Instance();
            const Ref<PageBase> current = main.CurrentPage();
            if (!main.HasPendingPageLoad() && main.CurrentPageName() == page && current &&
                current->CurrentState() == PageBase::ePageCurrentState::Begin)
                return;
            journey_.Frame();
        }
        throw Error(page + " has not begun");
    }

private:
    Player() : journey_(shots_ / "shots") {
        Folders::SetDocuments(documents_ / "documents");
        Folders::SetCache(documents_ / "cache");
        EngineRandom::Seed(1);
        Screen::SetSize(Screen::kDefaultWidth, Screen::kDefaultHeight);
        // With a display every frame is drawn and shown, as the client does; without one only the draw calls are
        // gathered.
        ShowWindowOnDisplay();
    }

    TempFolder documents_;
    TempFolder shots_;
    Journey journey_;
};

// Counts the frames while it lives.
class FrameMeter : public Trackable {
public:
    explicit FrameMeter(Journey& journey) { journey.before_frame += Bind(this, &FrameMeter::OnFrame); }

    int64_t Frames() const { return frames_; }

private:
    void OnFrame(float) { ++frames_; }

    int64_t frames_ = 0;
};

// The lobby after its arrival has settled, drawn in software where the environment asks for it. It comes first, so
// that the process has started the client only once, as a player does.
void LobbyMemory(benchmark::State& state) {
    Player& player = Player::Instance();
    player.EnsureLobby();
    for (auto _ : state) player.GetJourney().Wait(5);
    state.counters["rss_mb"] = ResidentMegabytes();
    state.counters["peak_rss_mb"] = PeakResidentMegabytes();
    state.SetLabel(DrawnOrNot());
    Player::EndRun();
}
BENCHMARK(LobbyMemory)->Name("app/lobby_memory")->Unit(benchmark::kMillisecond)->Iterations(1);

// From the start of the client, with the documents folder patched and the last sign-in saved, until the lobby has
// begun: the splash, the title with its patch check and sign-in again, the touch to start and the lobby's loading.
// The clock is stepped, so the fixed-length animations on the way (the splash pictures, the fades of the logo and of
// the pages) cost only the frames drawn meanwhile. `cpu_s` is all of the process's processor time, its drawing
// threads too; `cpu_s_drawing` is what drawing the frames took of it, in the client's thread and in the software
// rasteriser's; `cpu_s_own` is the rest, the work of the start itself.
void StartToLobby(benchmark::State& state) {
    Player& player = Player::Instance();
    player.EnsureLobby();
    double total = 0;
    double drawing = 0;
    int64_t frames = 0;
    for (auto _ : state) {
        Player::EndRun();
        FrameMeter meter(player.GetJourney());
        const double start = ProcessorSeconds();
        const double drawn_before = Renderer::DrawingSeconds() + RasteriserSeconds();
        player.Play("start\nlogin\n");
        player.AwaitBegun("PAGE_Main");
        const double took = ProcessorSeconds() - start;
        drawing += Renderer::DrawingSeconds() + RasteriserSeconds() - drawn_before;
        state.SetIterationTime(took);
        total += took;
        frames += meter.Frames();
    }
    const auto runs = static_cast<double>(state.iterations());
    state.counters["cpu_s"] = total / runs;
    state.counters["cpu_s_drawing"] = drawing / runs;
    state.counters["cpu_s_own"] = (total - drawing) / runs;
    state.counters["frames"] = static_cast<double>(frames) / runs;
    state.SetLabel(DrawnOrNot());
    Player::EndRun();
}
BENCHMARK(StartToLobby)->Name("app/start_to_lobby")->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

// A visit from the lobby to a page that it links to, and back: two page changes.
std::string LinkedVisit(const std::string& link) {
    const std::string page = link.substr(0, link.find('|'));
    return Format("link [game]{0}\nexpect page {1}\nwait 0.5\nlink [game]PAGE_Main\nexpect page PAGE_Main\n", link,
                  page);
}

// The pages that a round visits in turn, the social and shop pages among them, and the raids' lobby through its
// portal.
const std::vector<std::string>& Visits() {
    static const std::vector<std::string> visits = [] {
        std::vector<std::string> made;
        for (const char* link :
             {"PAGE_CardManagement", "PAGE_GuildWaiting", "PAGE_WorldDungeonMap", "PAGE_Friend", "PAGE_EventDungeon",
              "PAGE_Quest", "PAGE_SoulTower", "PAGE_Achievement", "PAGE_HallOfFame", "PAGE_UEvent",
              "PAGE_Shop|townshop|1", "PAGE_GachaShop", "PAGE_Inventory", "PAGE_Arena", "PAGE_Collection",
              "PAGE_CardBook", "PAGE_CardPieceManagement"})
            made.push_back(LinkedVisit(link));
        made.push_back(
            "tap at 0 -200\ntap Content_Raid/m_IconSprite\nexpect popup POPUP_RaidPortal\nwait 1\ntap Enter\n"
            "expect page PAGE_RaidLobby\nwait 0.5\nback\nexpect page PAGE_Main\n");
        return made;
    }();
    return visits;
}

// A round of ten page changes, the mailbox opened and closed, and a battle. The campaign's stages spend stamina,
// which the sample account has for about half of the rounds, so every other battle is a practice of the same stage,
// which is left by a link. The stage's opening talk is read; a practice has none.
void PlayRound(Player& player, int round) {
    std::string script;
    for (int visit = 0; visit < 5; ++visit) script += Visits()[(round * 5 + visit) % Visits().size()];
    script += "tap at 0 -200\ntap Mail\nexpect popup POPUP_Post\nwait 0.5\ntap Close\nexpect no popup\n";
    if (round % 2 == 0) {
        script +=
            "battle world 1 1\nexpect page PAGE_Battle\nguide\nbattle auto on\nexpect battle won 900\n"
            "expect popup POPUP_BattleResult\ntap Lobby\nexpect page PAGE_Main\nwait 1\n";
    } else {
        script +=
            "battle simulation 1 1\nexpect page PAGE_Battle\nbattle auto on\nexpect battle won 900\nwait 1\n"
            "link [game]PAGE_Main\nexpect page PAGE_Main\nwait 1\n";
    }
    player.Play(script);
}

// Memory after the first round of ten page changes and a battle, and after twenty rounds: two hundred page changes and
// twenty battles. The growth is that of what the process holds of its own; all that is resident, the mapped files'
// pages too, is given beside it.
void MemoryDrift(benchmark::State& state) {
    Player& player = Player::Instance();
    player.EnsureLobby();
    constexpr int kRounds = 20;
    double first = 0;
    double last = 0;
    double first_resident = 0;
    double last_resident = 0;
    for (auto _ : state) {
        for (int round = 0; round < kRounds; ++round) {
            PlayRound(player, round);
            if (round > 0) continue;
            first = OwnResidentMegabytes();
            first_resident = ResidentMegabytes();
        }
        last = OwnResidentMegabytes();
        last_resident = ResidentMegabytes();
    }
    state.counters["own_after_first_round_mb"] = first;
    state.counters["own_after_all_mb"] = last;
    state.counters["growth_percent"] = first > 0 ? (last - first) / first * 100 : 0;
    state.counters["rss_after_first_round_mb"] = first_resident;
    state.counters["rss_after_all_mb"] = last_resident;
    state.counters["peak_rss_mb"] = PeakResidentMegabytes();
    state.SetLabel(DrawnOrNot());
    Player::EndRun();
}
BENCHMARK(MemoryDrift)->Name("app/memory_drift")->Unit(benchmark::kSecond)->Iterations(1);

// The guide shown anew on the preparation page of the basic guide, pointing at the deck's attack gauge among its cards
// and texts, and the frames until it has been placed again over what its lists show: their processor time beside that
// of as many frames without it.
void PreparationGuidePlacement(benchmark::State& state) {
    constexpr int kFrames = 3;
    Player& player = Player::Instance();
    player.EnsureLobby();
    PlayerData& account = PlayerData::Instance();
    const int last_step = account.GetForcedDialogueLastStep(eFORCED_DIALOGUE_TYPE::BasicGuide);
    account.UpdateForcedDialogueStep(eFORCED_DIALOGUE_TYPE::BasicGuide, 5);
    PlayerDungeonData& dungeons = PlayerDungeonData::Instance();
    dungeons.LAST_SELECTED_DUNGEON_IDN = 1;
    dungeons.LAST_SELECTED_STAGE_IDX = 2;
    dungeons.LAST_SELECTED_DIFFICULTY = eDUNGEON_DIFFICULTY::Normal;
    GameMain::Instance().LoadPage("PAGE_Support", {eBattleMode::WorldDungeon});
    player.AwaitBegun("PAGE_Support");
    player.Play("guide\n");
    Journey& journey = player.GetJourney();
    const Ref<Dialogue_Support> tutorial = As<Dialogue_Support>(DialogueManager::Instance());
    if (!tutorial || !tutorial->m_AttackGauge) state.SkipWithError("the preparation page has no attack gauge");
    // The processor time of the client's process, without the driver's stepping of the clocks and the stand-in.
    const auto now = [&] { return ProcessorSeconds() - journey.SteppingSeconds(); };
    double plain = 0;
    for (auto _ : state) {
        if (!tutorial || !tutorial->m_AttackGauge) break;
        double begun = now();
        for (int frame = 0; frame < kFrames; ++frame) journey.Frame();
        plain += now() - begun;
        // Shown as for the first time: nothing is remembered of the searches of the showing before.
        guide_places::RememberSearches(true);
        begun = now();
        tutorial->Guide(325, 1, tutorial->m_AttackGauge, true);
        for (int frame = 0; frame < kFrames; ++frame) journey.Frame();
        state.SetIterationTime(now() - begun);
        if (!tutorial->IsShow()) state.SkipWithError("the guide does not show");
    }
    state.counters["plain_frames_ms"] = plain * 1000 / static_cast<double>(state.iterations());
    state.SetLabel(DrawnOrNot());
    if (tutorial) tutorial->CloseGuide(true);
    account.UpdateForcedDialogueStep(eFORCED_DIALOGUE_TYPE::BasicGuide, last_step);
    player.Play("link [game]PAGE_Main\nexpect page PAGE_Main\n");
}
BENCHMARK(PreparationGuidePlacement)
    ->Name("app/preparation_guide_placement")
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(20);

// Whether the page or popup of this name stands: loaded and current, or on top and done moving.
bool Stands(const std::string& name) {
    if (name.starts_with("PAGE_")) {
        const GameMain& main = GameMain::Instance();
        return !main.HasPendingPageLoad() && main.CurrentPageName() == name;
    }
    const PopupManager& popups = PopupManager::Instance();
    const Ref<PopupBase> popup = popups.CurrentPopup();
    return !popups.PopupLoadProgress() && popup && !popup->IsClosed() && popup->PopupName() == name;
}

bool IsLoading(const std::string& name) {
    if (name.starts_with("PAGE_")) return GameMain::Instance().LoadingPageName() == name;
    const Ref<PopupBase> popup = PopupManager::Instance().LoadingPopup();
    return popup && popup->PopupName() == name;
}

// The processor time of one opening: from its start until the end of the first frame in which it stands, or until the
// gallery has opened it, whichever comes first. Where a sample's steps lead to it, such as a battle before its result,
// it starts at the end of the last frame before its loading was seen. The driver's stepping of the stand-in's clock
// before each frame is left out: it is the driver's work, not the client's.
class OpeningClock : public Trackable {
public:
    OpeningClock(Journey& journey, std::string name) : journey_(journey), name_(std::move(name)) {
        journey.after_frame += Bind(this, &OpeningClock::OnFrame);
    }

    void Begin() {
        begun_ = true;
        start_ = Now();
    }

    void Stop() {
        if (seconds_ < 0) seconds_ = Now() - start_;
    }

    double Seconds() const { return seconds_; }

private:
    double Now() const { return ProcessorSeconds() - journey_.SteppingSeconds(); }

    void OnFrame() {
        if (seconds_ >= 0) return;
        if (Stands(name_)) return Stop();
        if (begun_) return;
        if (IsLoading(name_)) {
            begun_ = true;
        } else {
            start_ = Now();
        }
    }

    const Journey& journey_;
    std::string name_;
    bool begun_ = false;
    double start_ = Now();
    double seconds_ = -1;
};

// Every page and popup opened once with the sample data as the gallery shows it, each timed alone, in a client run
// of this process from its sign-in on. Each opening is written to `descriptor` as a line "SECONDS NAME", or
// "failed NAME".
void SweepOpenings(int descriptor) {
    Player& player = Player::Instance();
    Player::EndRun();
    // The gallery's own ground and the sheets that open screens with sample data; their pages are not the game's.
    const std::string test_assets = driver::TestAssets();
    // Settled, as the client's own roots are: the client adds none, so an opening asks the system about no folder of
    // this one.
    Resources::AddRoot(test_assets, Resources::Root::Settled);
    // The templates were listed without them by an earlier benchmark's run.
    Template::ForgetAll();
    Journey& journey = player.GetJourney();
    driver::SignInForGallery(journey);
    List<std::string> names = driver::GalleryNames();
    names.RemoveAll([&](const std::string& name) {
        return (!name.starts_with("PAGE_") && !name.starts_with("POPUP_")) ||
               FileExists(test_assets + "/templates/" + name + ".xml");
    });
    std::string lines;
    for (const std::string& name : names) {
        OpeningClock clock(journey, name);
        try {
            driver::ShowInGallery(journey, name, {.opening = [&] { clock.Begin(); }, .opened = [&] { clock.Stop(); }});
            lines += Format("{0:F9} {1}\n", clock.Seconds(), name);
        } catch (const std::exception& failure) {
            std::cerr << name << " failed: " << failure.what() << "\n";
            lines += "failed " + name + "\n";
        }
    }
    // Written after the sweep, so that writing costs no opening anything.
    for (size_t written = 0; written < lines.size();) {
        const ssize_t done = write(descriptor, lines.data() + written, lines.size() - written);
        if (done < 0 && errno == EINTR) continue;
        if (done <= 0) throw Error("cannot hand the sweep's openings over");
        written += static_cast<size_t>(done);
    }
    Player::EndRun();
    Resources::RemoveRoot(test_assets);
    Template::ForgetAll();
}

// One sweep in a process of its own, started afresh as a player starts the client: it shares no letters drawn,
// templates, pictures or memory with the sweeps before it. Gives each opening's seconds by name, or a negative number
// for one that failed.
std::vector<std::pair<std::string, double>> SweepInOwnProcess() {
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) throw Error("cannot make a pipe");
    const pid_t child = StartChildProcess(
        {std::filesystem::canonical("/proc/self/exe").string(), std::string(kSweepOpeningsFlag), "3"}, ends[1], 3);
    close(ends[1]);
    if (child < 0) {
        close(ends[0]);
        throw Error("cannot start a sweep of the openings");
    }
    std::string text;
    char buffer[4096];
    for (;;) {
        const ssize_t got = read(ends[0], buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        text.append(buffer, static_cast<size_t>(got));
    }
    close(ends[0]);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) throw Error("a sweep of the openings did not end well");
    std::vector<std::pair<std::string, double>> openings;
    std::istringstream lines(text);
    std::string first;
    std::string name;
    while (lines >> first >> name) openings.emplace_back(name, first == "failed" ? -1 : std::stod(first));
    return openings;
}

// The slowest of some openings' seconds by name, and its share of their median.
struct Slowest {
    std::string name;
    double seconds = 0;
    double median = 0;
    double ToMedian() const { return median > 0 ? seconds / median : 0; }
};

Slowest SlowestOf(std::vector<std::pair<double, std::string>> openings) {
    std::sort(openings.begin(), openings.end());
    return {.name = openings.back().second,
            .seconds = openings.back().first,
            .median = openings[openings.size() / 2].first};
}

// Every page and popup opened with the sample data as the gallery shows it, each timed alone, in several sweeps one
// after another, so that every sweep meets about the same load of the machine. A sweep opens each of them once, in a
// process of its own from the client's start (as a player first meets each screen). An opening's time is its least
// over the sweeps: what the machine adds to it (other programs on its processor, its caches emptied by them) only
// ever adds, and the least is the opening's time with the least of it. The counters give the median opening, the
// slowest by name and its share of the median; the same share with each opening's median time over the sweeps in
// place of its least; and the share in the first sweep alone, as one sweep draws it with all the machine's noise.
void OpenEveryTemplate(benchmark::State& state) {
    constexpr int kSweeps = 5;
    Player::EndRun();
    std::map<std::string, std::vector<double>> times;
    std::set<std::string> failures;
    for (auto _ : state) {
        for (int sweep = 0; sweep < kSweeps; ++sweep) {
            for (const auto& [name, seconds] : SweepInOwnProcess()) {
                if (seconds < 0) failures.insert(name);
                times[name].push_back(seconds);
            }
        }
    }
    state.counters["failed"] = static_cast<double>(failures.size());
    std::vector<std::pair<double, std::string>> least;
    std::vector<std::pair<double, std::string>> middle;
    std::vector<std::pair<double, std::string>> first;
    for (const auto& [name, seconds] : times) {
        if (failures.contains(name) || seconds.size() != kSweeps) continue;
        least.emplace_back(*std::min_element(seconds.begin(), seconds.end()), name);
        std::vector<double> sorted = seconds;
        std::sort(sorted.begin(), sorted.end());
        middle.emplace_back(sorted[sorted.size() / 2], name);
        first.emplace_back(seconds.front(), name);
    }
    if (least.empty()) return state.SkipWithError("nothing opened");
    const Slowest slowest = SlowestOf(least);
    const Slowest middle_slowest = SlowestOf(middle);
    const Slowest first_slowest = SlowestOf(first);
    state.counters["sweeps"] = kSweeps;
    state.counters["templates"] = static_cast<double>(least.size());
    state.counters["median_ms"] = slowest.median * 1000;
    state.counters["slowest_ms"] = slowest.seconds * 1000;
    state.counters["slowest_to_median"] = slowest.ToMedian();
    state.counters["median_over_sweeps_slowest_to_median"] = middle_slowest.ToMedian();
    state.counters["first_sweep_slowest_to_median"] = first_slowest.ToMedian();
    // Every opening over five times the median, slowest first, beside the benchmark's table.
    std::sort(least.rbegin(), least.rend());
    int over = 0;
    for (const auto& [seconds, name] : least) {
        if (seconds <= 5 * slowest.median) break;
        std::cerr << Format("{0} {1:F1} ms, {2:F1} times the median\n", name, seconds * 1000, seconds / slowest.median);
        ++over;
    }
    state.counters["over_5_times"] = over;
    state.SetLabel("slowest " + slowest.name + ", in the first sweep " + first_slowest.name + "; " + DrawnOrNot());
}
BENCHMARK(OpenEveryTemplate)->Name("screens/open_every_template")->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace

int SweepOpeningsInto(int descriptor) {
    SweepOpenings(descriptor);
    return 0;
}

}  // namespace zqd
