#include "bench/display.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/window/screen.h"
#include "engine/window/window.h"

namespace zqd {

bool ShowWindowOnDisplay() {
    if (Window::IsShown()) return true;
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) return false;
    Screen::SetSize(Screen::kDefaultWidth, Screen::kDefaultHeight);
    Window::Show("ZQD benchmark");
    return true;
}

// The processor time of the graphics driver's drawing threads so far, in seconds: the software rasteriser's, which
// name themselves after it.
double RasteriserSeconds() {
    namespace fs = std::filesystem;
    double seconds = 0;
    std::error_code failure;
    for (const fs::directory_entry& task : fs::directory_iterator("/proc/self/task", failure)) {
        std::ifstream name_file(task.path() / "comm");
        std::string name;
        std::getline(name_file, name);
        if (!name.starts_with("llvmpipe")) continue;
        // Its first number is the time run, in nanoseconds.
        std::ifstream times(task.path() / "schedstat");
        double nanoseconds = 0;
        if (times >> nanoseconds) seconds += nanoseconds / 1e9;
    }
    return seconds;
}

}  // namespace zqd
