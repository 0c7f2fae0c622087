#pragma once

#include <string>

#include "base/vector.h"

namespace zqd {

// The application's one window and its graphics context. Nothing exists until `Show` or `RequireContext`, and both stay
// until the process ends.
class Window {
public:
    // Opens a resizable window of the `Screen` size, or smaller where the display is. Throws when there is no display.
    static void Show(const std::string& title);
    // False again once the window was taken away from outside (destroyed rather than asked to close), which ends the
    // frame loop as a close does.
    static bool IsShown();
    // Shown and not minimised.
    static bool IsVisible();
    // Makes sure of a graphics context, without a display unless the window is shown. Throws when there is none.
    static void RequireContext();

    // Turns the system's events into input, a new screen size, pause and quit. The frame loop calls this.
    static void PollEvents();
    static void Present();

    static void SetKeepAwake(bool keep_awake);
    static void SetTextInput(bool active, Vector2 caret);

    // The system's clipboard while the window is shown, and one of the process's own otherwise.
    static std::string ClipboardText();
    static void SetClipboardText(const std::string& text);
};

}  // namespace zqd
