/*
 * Starts the client from the command line. Options for this run go into a struct, while settings
 * are written straight into the shared AppSettings and LocalPorts, so they are in place before Run
 * begins. Run sets the folder and the picture size, opens window and sound unless told not to, and
 * starts the game's root scene or a test scene. With a frame count it steps at most that many
 * frames, and errors logged meanwhile decide the exit code; without one the frame loop runs until
 * it returns.
 */
#include <CLI/CLI.hpp>
#include <cstdlib>
#include <string>

#include "base/folders.h"
#include "base/guards.h"
#include "base/log.h"
#include "debug/test_scenes.h"
#include "engine/audio/audio_device.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/frame_loop.h"
#include "engine/window/screen.h"
#include "engine/window/window.h"
#include "net/local_ports.h"
#include "shell/game_main.h"
#include "system/app_settings.h"

namespace zqd {
namespace {

struct Options {
    std::string documents;
    std::pair<int, int> size{Screen::kDefaultWidth, Screen::kDefaultHeight};
    bool no_display = false;
    // Zero means no limit and sends Run into the open-ended loop; the option itself accepts only
    // positive numbers.
    int frames = 0;
    std::string screenshot;
    std::string scene;
};

void DescribeOptions(CLI::App& app, Options& options) {
    app.add_option("--documents", options.documents, "Folder for save files and patches")->type_name("DIR");
    // A size of 1280x720 is split at the x into 1280 and 720, and the range check covers each
    // number.
    app.add_option("--size", options.size, "Size of the picture in pixels")
        ->delimiter('x')
        ->type_name("WxH")
        ->check(CLI::Range(1, Screen::kMaxSide));
    CLI::Option* frames =
        app.add_option("--frames", options.frames, "Run so many frames of 1/60 s and quit")->check(CLI::PositiveNumber);
    // Without a window the run must have a frame count, or parsing fails.
    app.add_flag("--no-display", options.no_display, "Open no window")->needs(frames);
    app.add_option("--scene", options.scene,
                   "A developer's test scene in place of the game, where the edition is not for release")
        ->type_name("NAME");
    app.add_option("--screenshot", options.screenshot, "Save the last frame as a PNG")
        ->type_name("FILE")
        ->needs(frames);
}

// The defaults are those of assets/AppSettings.xml and assets/ZQDBuildInfoAsset.xml.
void DescribeSettings(CLI::App& app) {
    AppSettings& settings = AppSettings::Current();
    app.add_option("--edition", settings.bundle_identifier, "Bundle identifier, which chooses region, stage and store")
        ->type_name("ID");
    app.add_option("--patch-base", settings.patch_base, "Web address of the patches")
        ->type_name("URL")
        ->check([](const std::string& url) { return IsWebAddress(url) ? "" : "not an http or https address"; });
    app.add_option_function<std::string>(
           "--ports", [](const std::string& ports) { LocalPorts::Current() = LocalPorts::Parse(ports); },
           std::string("The line that zqd-standin prints; by default $") + LocalPorts::kVariable)
        ->type_name("LINE");
    app.add_option("--file-key", settings.local_file_key, "Eight ASCII characters that encipher the save files")
        ->type_name("KEY")
        ->envname("ZQD_FILE_KEY")
        ->check([](const std::string& key) { return key.size() == 8 ? "" : "not eight characters"; });
    app.footer("The servers' addresses are in assets/NetworkConfig-NE.xml. Escape is the back key.");
}

// False when anything failed on the way.
bool RunFrames(const Options& options) {
    Trackable listener;
    bool failed = false;
    // One message of level Error or higher is enough and the flag is not cleared, so a run that
    // reaches its last frame can still fail.
    LogWritten() += Bind(&listener, [&](LogLevel level, const std::string&) { failed |= level >= LogLevel::Error; });
    for (int frame = 0; frame < options.frames && !FrameLoop::IsQuitRequested(); ++frame) FrameLoop::Step();
    // Comes before the shutdown, while the renderer can still give the last picture.
    if (!options.screenshot.empty()) WriteFileAtomically(options.screenshot, Renderer::Screenshot()->EncodeToPNG());
    FrameLoop::Shutdown();
    return !failed;
}

bool Run(const Options& options) {
    Folders::SetDocuments(options.documents);
    Screen::SetSize(options.size.first, options.size.second);
    if (!options.no_display) {
        Window::Show("ZQD");
        AudioDevice::Open();
    }
    if (!options.scene.empty()) {
        if (!TestScenes::Start(options.scene)) return false;
    } else {
        GameMain::CreateRootScene();
    }
    if (options.frames > 0) return RunFrames(options);
    FrameLoop::Run();
    return true;
}

}  // namespace
}  // namespace zqd

int main(int argc, char** argv) {
    zqd::Options options;
    CLI::App app("The ZQD client");
    zqd::DescribeOptions(app, options);
    zqd::DescribeSettings(app);
    // Returns from main after a help request or a wrong option, before any window or scene is
    // opened.
    CLI11_PARSE(app, argc, argv);

    // Stays false when Run throws, because the assignment is then skipped.
    bool succeeded = false;
    zqd::LogFailures([&] { succeeded = zqd::Run(options); });
    zqd::AudioDevice::Close();
    return succeeded ? EXIT_SUCCESS : EXIT_FAILURE;
}
