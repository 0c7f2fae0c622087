#include "bench/display.h"

#include <cstdlib>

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

}  // namespace zqd
