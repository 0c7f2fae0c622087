#include "engine/window/x_window_errors.h"

#include <X11/Xlib.h>

namespace zqd {
namespace {

::Window watched = 0;
void (*lost)() = nullptr;
XErrorHandler earlier = nullptr;
bool is_installed = false;

// Xlib calls it in place of its own handler, which ends the process.
int HandleXError(Display* display, XErrorEvent* error) {
    if (watched && error->resourceid == watched &&
        (error->error_code == BadWindow || error->error_code == BadDrawable)) {
        if (lost) lost();
        return 0;
    }
    return earlier ? earlier(display, error) : 0;
}

}  // namespace

void XWindowErrors::Watch(unsigned long window, void (*on_lost)()) {
    watched = window;
    lost = on_lost;
    if (is_installed) return;
    is_installed = true;
    earlier = XSetErrorHandler(HandleXError);
}

}  // namespace zqd
