#include <sys/wait.h>
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <thread>
#include <vector>

#include "base/folders.h"
#include "base/format.h"
#include "base/resources.h"
#include "engine/scene/frame_loop.h"
#include "engine/window/screen.h"
#include "engine/window/window.h"
#include "tests/driver/gallery.h"
#include "tests/driver/journey.h"
#include "tests/driver/random_seeds.h"
#include "tests/driver/run_limits.h"
#include "tests/driver/several_clients.h"
#include "tests/support/standin/child_process.h"
#include "tests/support/temp_folder.h"

namespace zqd::driver {
namespace {

struct Options {
    std::string script;
    std::string gallery;
    // Of the gallery, only the templates whose names hold it.
    std::string only;
    // Of the gallery, only this part of its templates, as "K/N"; all of them by default.
    std::string part = "1/1";
    // The socket of the driver that this one plays another client for.
    int follow = -1;
    // The folder of the documents and the cache, which outlives the run; a fresh one that goes with it by default.
    std::string home;
    std::string shots = "shots";
    std::pair<int, int> size{Screen::kDefaultWidth, Screen::kDefaultHeight};
    // The gallery draws only this size when it is given.
    bool size_given = false;
    bool show = false;
    // The players of their own that the stand-in's state folder begins with; none keeps no state folder.
    int state_accounts = -1;
    bool let_go = false;
    // In seconds; zero keeps the limit that the driver was started with.
    int processor_limit = 0;
};

// "K/N", with K from 1 to N.
std::optional<GalleryPart> ReadPart(const std::string& text) {
    GalleryPart part;
    char slash = 0, rest = 0;
    const int read = std::sscanf(text.c_str(), "%d%c%d%c", &part.part, &slash, &part.parts, &rest);
    if (read != 3 || slash != '/' || part.part < 1 || part.part > part.parts) return std::nullopt;
    return part;
}

bool Play(Journey& journey, const Options& options) {
    if (!options.gallery.empty()) return ShowGallery(journey, options.only, *ReadPart(options.part));
    if (options.follow >= 0) return FollowLeader(journey, options.follow);
    if (options.script == "-") return journey.Play(std::cin, "input");
    std::ifstream file(options.script);
    if (!file) throw Error("Cannot read " + options.script);
    return journey.Play(file, options.script);
}

// Runs a driver with these words in a process of its own, which ends with this one, and tells whether it passed.
bool RunDriver(std::vector<std::string> words) {
    const pid_t child = StartChildProcess(std::move(words), STDOUT_FILENO, STDOUT_FILENO);
    if (child < 0) throw Error("cannot start a driver");
    int status = 0;
    while (waitpid(child, &status, 0) < 0) {
        if (errno != EINTR) throw Error("cannot wait for a driver");
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == EXIT_SUCCESS;
}

// Each size is drawn by a driver of its own, which begins with a new stand-in, documents folder and clock, so that
// every size shows the sample account as it first signed in. The processor limit holds for each of them.
bool ShowGalleryAtEverySize(const Options& options) {
    bool passed = true;
    for (const auto& [width, height] : GallerySizes()) {
        const std::string size = Format("{0}x{1}", width, height);
        std::vector<std::string> words = {std::filesystem::canonical("/proc/self/exe").string(), "--gallery",
                                          options.gallery, "--size", size};
        if (!options.only.empty()) words.insert(words.end(), {"--only", options.only});
        words.insert(words.end(), {"--part", options.part});
        if (!options.home.empty()) words.insert(words.end(), {"--home", options.home + "/" + size});
        passed = RunDriver(std::move(words)) && passed;
    }
    return passed;
}

bool Run(const Options& options) {
    WatchProcessorTime(std::chrono::seconds(options.processor_limit));
    if (!options.gallery.empty() && !options.size_given) return ShowGalleryAtEverySize(options);
    const std::optional<TempFolder> fresh = options.home.empty() ? std::make_optional<TempFolder>() : std::nullopt;
    const std::string home = fresh ? fresh->Path() : options.home;
    Folders::SetDocuments(home + "/documents");
    Folders::SetCache(home + "/cache");
    Resources::AddRoot(TestAssets());
    SeedRandomSources();
    Screen::SetSize(options.size.first, options.size.second);

    Journey journey(options.gallery.empty() ? options.shots : options.gallery);
    if (options.show && options.follow < 0) {
        Window::Show("ZQD journey");
        journey.before_frame +=
            [](float seconds) { std::this_thread::sleep_for(std::chrono::duration<float>(seconds)); };
    }
    if (options.state_accounts >= 0 && options.follow < 0)
        BeginServerOnState(journey, options.state_accounts, options.let_go);
    const bool passed = Play(journey, options);
    FrameLoop::Shutdown();
    journey.CheckErrors();
    return passed;
}

}  // namespace
}  // namespace zqd::driver

int main(int argc, char** argv) {
    using zqd::driver::ReadPart;
    zqd::driver::Options options;
    CLI::App app("Plays a journey against the client; docs/journeys.md lists the steps");
    CLI::Option_group* what = app.add_option_group("What to do");
    what->add_option("file", options.script, "The journey, or - for standard input");
    what->add_option("--gallery", options.gallery, "Save a picture of every template there")->type_name("DIR");
    what->add_option("--follow", options.follow, "Play another client of the journey that this socket leads")
        ->type_name("FD");
    what->require_option(1);
    app.add_option("--home", options.home, "Keep the documents and the cache in this folder")->type_name("DIR");
    app.add_option("--only", options.only, "Of the gallery, only the templates whose names hold this")
        ->type_name("TEXT");
    app.add_option("--part", options.part, "Of the gallery, only the K-th of N shares of its templates")
        ->type_name("K/N")
        ->check(
            CLI::Validator([](std::string& text) { return ReadPart(text) ? "" : "K/N, with K from 1 to N"; }, "K/N"));
    app.add_option("--shots", options.shots, "Where pictures go")->type_name("DIR")->capture_default_str();
    app.add_option("--size", options.size, "Size of the screen in pixels; the gallery draws only this size")
        ->delimiter('x')
        ->type_name("WxH");
    app.add_flag("--show", options.show, "Play in a window, at the real pace");
    app.add_option("--processor-limit", options.processor_limit,
                   "Fail once the run and each process that it starts has used this much processor time")
        ->type_name("SECONDS");
    app.add_option("--state-accounts", options.state_accounts,
                   "Begin the stand-in on a state folder that holds this many players beside the samples")
        ->type_name("N");
    app.add_flag("--let-go", options.let_go,
                 "With --state-accounts, let the stand-in let go of every account that it may before each step");
    CLI11_PARSE(app, argc, argv);
    options.size_given = app.count("--size") > 0;

    bool passed = false;
    zqd::LogFailures([&] { passed = zqd::driver::Run(options); });
    return passed ? EXIT_SUCCESS : EXIT_FAILURE;
}
