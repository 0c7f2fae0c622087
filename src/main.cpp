#include <CLI/CLI.hpp>
#include <cstdlib>
#include <string>

#include "base/folders.h"
#include "base/guards.h"
#include "base/log.h"
#include "engine/audio/audio_device.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/renderer.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/scene_object.h"
#include "engine/window/screen.h"
#include "engine/window/window.h"

namespace zqd {
namespace {

struct Options {
    std::string documents;
    std::pair<int, int> size{Screen::kDefaultWidth, Screen::kDefaultHeight};
    bool no_display = false;
    int frames = 0;
    std::string screenshot;
};

void DescribeOptions(CLI::App& app, Options& options) {
    app.add_option("--documents", options.documents, "Folder for save files and patches")->type_name("DIR");
    app.add_option("--size", options.size, "Size of the picture in pixels")
        ->delimiter('x')
        ->type_name("WxH")
        ->check(CLI::Range(1, Screen::kMaxSide));
    CLI::Option* frames =
        app.add_option("--frames", options.frames, "Run so many frames of 1/60 s and quit")->check(CLI::PositiveNumber);
    app.add_flag("--no-display", options.no_display, "Open no window")->needs(frames);
    app.add_option("--screenshot", options.screenshot, "Save the last frame as a PNG")
        ->type_name("FILE")
        ->needs(frames);
}

void ShowPlainScene() {
    const auto camera = SceneObject::Create("Camera")->AddComponent<Camera>();
    camera->Object().SetLocalPosition({0, 0, -1});

    const Color32 top = Color::Rgb(0x39436B).ToBytes();
    const Color32 bottom = Color::Rgb(0x10142A).ToBytes();
    const Vertex quad[] = {
        {{-4, -0.3f, 0}, {}, bottom}, {{-4, 0.3f, 0}, {}, top}, {{4, 0.3f, 0}, {}, top}, {{4, -0.3f, 0}, {}, bottom}};
    SceneObject::Create("Backdrop")->AddComponent<MeshRenderer>()->GetMesh().Append(quad);
}

// False when anything failed on the way.
bool RunFrames(const Options& options) {
    Trackable listener;
    bool failed = false;
    LogWritten() += Bind(&listener, [&](LogLevel level, const std::string&) { failed |= level >= LogLevel::Error; });
    for (int frame = 0; frame < options.frames && !FrameLoop::IsQuitRequested(); ++frame) FrameLoop::Step();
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
    ShowPlainScene();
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
    CLI11_PARSE(app, argc, argv);

    bool succeeded = false;
    zqd::LogFailures([&] { succeeded = zqd::Run(options); });
    zqd::AudioDevice::Close();
    return succeeded ? EXIT_SUCCESS : EXIT_FAILURE;
}
