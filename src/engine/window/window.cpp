/*
 * Owns the SDL window and its OpenGL ES context, and turns SDL's events into the game's input.
 * `Show` opens a real window, while `RequireContext` makes a hidden one just for drawing; only the
 * first sets `shown`, on which polling, presenting and text input depend. In the input phase of
 * each frame, the hook polls SDL, the handlers post to `Input`, and `Input::BeginFrame` then
 * releases the events. Window events also set the screen size, pause the frame loop or ask it to
 * quit.
 */
#include "engine/window/window.h"

#include <SDL.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

#include "base/checked.h"
#include "base/error.h"
#include "base/freed_memory.h"
#include "engine/scene/frame_loop.h"
#include "engine/window/input.h"
#include "engine/window/screen.h"
#include "engine/window/x_window_errors.h"

// Last: the X headers it brings define macros of common words.
#include <SDL_syswm.h>

namespace zqd {
namespace {

constexpr int kMinWidth = 480;
constexpr int kMinHeight = 320;
// Leaves room for the title bar and the desktop's own panels.
constexpr float kLargestShareOfDisplay = 0.92f;

// Several keys may share one meaning, such as the two enter keys. A key that is not listed makes
// no key event.
constexpr std::pair<SDL_Keycode, KeyCode> kKeys[] = {
    {SDLK_ESCAPE, KeyCode::Escape}, {SDLK_AC_BACK, KeyCode::Escape},
    {SDLK_RETURN, KeyCode::Return}, {SDLK_KP_ENTER, KeyCode::Return},
    {SDLK_TAB, KeyCode::Tab},       {SDLK_BACKSPACE, KeyCode::Backspace},
    {SDLK_DELETE, KeyCode::Delete}, {SDLK_LEFT, KeyCode::Left},
    {SDLK_RIGHT, KeyCode::Right},   {SDLK_UP, KeyCode::Up},
    {SDLK_DOWN, KeyCode::Down},     {SDLK_HOME, KeyCode::Home},
    {SDLK_END, KeyCode::End},       {SDLK_a, KeyCode::A},
    {SDLK_c, KeyCode::C},           {SDLK_v, KeyCode::V},
    {SDLK_x, KeyCode::X},           {SDLK_F1, KeyCode::F1},
};

// Neither is ever destroyed: graphics drivers leak, or worse, when they are unloaded.
SDL_Window* window = nullptr;
// Once set, `RequireContext` has nothing left to do.
SDL_GLContext context = nullptr;

// Stays false for the hidden window, and becomes false again when the window is lost.
bool shown = false;
bool minimised = false;
// The X window, while the window lives on an X display. A window can be destroyed from outside rather than asked to
// close; it then ends the game as a close does.
::Window x_window = 0;
// Stands in for the system clipboard while no window is shown.
std::string own_clipboard;
// The fingers that are down, at the place of their touch id less one.
std::vector<std::optional<SDL_FingerID>> fingers;

[[noreturn]] void Fail(std::string_view what) {
    throw Error(std::string(what) + ": " + SDL_GetError());
}

void Create(const std::string& title, int width, int height, Uint32 flags) {
    // The graphics driver keeps its own copy of each picture, and frees it when the picture is gone.
    MapLargeBlocks();
    // SDL uses these attributes when it creates the window and the context, so they have to be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    for (const SDL_GLattr channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE}) {
        SDL_GL_SetAttribute(channel, 8);
    }
    // No depth buffer is asked for.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                              SDL_WINDOW_OPENGL | flags);
    if (!window) Fail("Cannot open a window");
    context = SDL_GL_CreateContext(window);
    if (!context) Fail("OpenGL ES 3 is not available");
}

float ScaleThatFitsDisplay() {
    SDL_Rect usable;
    // One scale serves both sides, so the picture keeps its shape, and it never enlarges. For 1440
    // x 960 on a usable area of 1280 x 800 the height decides: 0.92 * 800 / 960 is about 0.767,
    // which gives 1104 x 736. If the display cannot be measured, the full size is used.
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return 1;
    return std::min({1.f, kLargestShareOfDisplay * Ratio(usable.w, Screen::Width()),
                     kLargestShareOfDisplay * Ratio(usable.h, Screen::Height())});
}

void FollowWindowSize() {
    int width = 0;
    int height = 0;
    // The drawable size is in real pixels, which can be more than the window's own units on a
    // dense display.
    SDL_GL_GetDrawableSize(window, &width, &height);
    Screen::SetSize(width, height);
}

// The window's own units count from the top, and may be coarser than its pixels.
Vector2 WindowSize() {
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(window, &width, &height);
    // At least 1, because the callers divide by it.
    return Vector2(std::max(width, 1), std::max(height, 1));
}

Vector2 FromShares(float x, float y) {
    // The shares run from the top left corner, so y is turned over here.
    return {x * Screen::Width(), (1 - y) * Screen::Height()};
}

Vector2 FromWindow(int x, int y) {
    const Vector2 size = WindowSize();
    // Half a unit more aims at the middle of the unit. In a window of 100 units drawn with 200
    // pixels a side, the top left unit becomes (1, 199).
    return FromShares((x + 0.5f) / size.x, (y + 0.5f) / size.y);
}

void SetMinimised(bool value) {
    // Several window events can report the same state; only a change goes further.
    if (std::exchange(minimised, value) == value) return;
    // The cancels stay queued while minimised, as no frame takes input then, and are seen after
    // the window returns.
    if (minimised) Input::CancelTouches();
    FrameLoop::SetPaused(minimised);
}

void LoseWindow() {
    // From here on `Present`, the text input and the clipboard calls leave the lost window alone.
    shown = false;
    FrameLoop::RequestQuit();
}

void WatchXWindow() {
    SDL_SysWMinfo info;
    // SDL checks this version before it fills in the rest, so it must be set first.
    SDL_VERSION(&info.version);
    // On other systems `x_window` stays 0 and nothing is watched.
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
    x_window = info.info.x11.window;
    XWindowErrors::Watch(x_window, LoseWindow);
    // SDL does not deliver system events unless asked, and `HandleSystemEvent` depends on them.
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
}

void HandleSystemEvent(const SDL_SysWMmsg& message) {
    if (message.subsystem != SDL_SYSWM_X11) return;
    const XEvent& event = message.msg.x11.event;
    if (event.type == DestroyNotify && event.xdestroywindow.window == x_window) LoseWindow();
}

void HandleWindow(const SDL_WindowEvent& event) {
    switch (event.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED: return FollowWindowSize();
        case SDL_WINDOWEVENT_MINIMIZED: return SetMinimised(true);
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_SHOWN: return SetMinimised(false);
        // The release may go to another window, and the touch would then stay down. If it does
        // arrive after the cancel, `Input` drops it.
        case SDL_WINDOWEVENT_FOCUS_LOST: return Input::CancelTouches();
        default: return;
    }
}

void HandleKey(const SDL_KeyboardEvent& event) {
    const auto* known = std::ranges::find(kKeys, event.keysym.sym, &std::pair<SDL_Keycode, KeyCode>::first);
    if (known == std::end(kKeys)) return;
    // A held back key must not walk through one page after another.
    if (event.repeat && known->second == KeyCode::Escape) return;
    InputEvent key = InputEvent::KeyDown(known->second);
    key.control = (event.keysym.mod & KMOD_CTRL) != 0;
    key.shift = (event.keysym.mod & KMOD_SHIFT) != 0;
    Input::Post(std::move(key));
}

void HandleButton(const SDL_MouseButtonEvent& event) {
    if (event.button != SDL_BUTTON_LEFT) return;
    const Vector2 position = FromWindow(event.x, event.y);
    // Without an id this is touch 0, the mouse.
    Input::Post(event.state == SDL_PRESSED ? InputEvent::TouchDown(position) : InputEvent::TouchUp(position));
}

void HandleMotion(const SDL_MouseMotionEvent& event) {
    const Vector2 position = FromWindow(event.x, event.y);
    Input::Post(event.state & SDL_BUTTON_LMASK ? InputEvent::TouchMove(position) : InputEvent::Hover(position));
}

void HandleWheel(const SDL_MouseWheelEvent& event) {
    int x = 0;
    int y = 0;
    // The pointer's place is asked for separately. `preciseY` keeps the fractions of a notch that
    // smooth wheels report.
    SDL_GetMouseState(&x, &y);
    Input::Post(InputEvent::Wheel(FromWindow(x, y), event.preciseY));
}

void HandleFinger(const SDL_TouchFingerEvent& event) {
    // Trackpads report fingers as well, but these do not point at a place on the screen.
    if (SDL_GetTouchDeviceType(event.touchId) != SDL_TOUCH_DEVICE_DIRECT) return;
    auto place = std::ranges::find(fingers, event.fingerId);
    if (place == fingers.end()) {
        // A move or an up of a finger that was never seen going down has no id, so it is ignored.
        if (event.type != SDL_FINGERDOWN) return;
        // The first free place is used again: with fingers 1 and 2 down, lifting the first makes
        // the next new finger 1.
        place = std::ranges::find_if(fingers, [](const auto& finger) { return !finger; });
        if (place == fingers.end()) place = fingers.emplace(place);
        *place = event.fingerId;
    }
    const int touch_id = static_cast<int>(place - fingers.begin()) + 1;
    const Vector2 position = FromShares(event.x, event.y);
    if (event.type == SDL_FINGERDOWN) return Input::Post(InputEvent::TouchDown(position, touch_id));
    if (event.type == SDL_FINGERMOTION) return Input::Post(InputEvent::TouchMove(position, touch_id));
    Input::Post(InputEvent::TouchUp(position, touch_id));
    // Emptied rather than erased, because erasing would shift the ids of the fingers after it.
    place->reset();
}

void Handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT: return FrameLoop::RequestQuit();
        case SDL_WINDOWEVENT: return HandleWindow(event.window);
        case SDL_SYSWMEVENT: return HandleSystemEvent(*event.syswm.msg);
        case SDL_KEYDOWN: return HandleKey(event.key);
        case SDL_TEXTINPUT: return Input::Post(InputEvent::Text(event.text.text));
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: return HandleButton(event.button);
        case SDL_MOUSEMOTION: return HandleMotion(event.motion);
        case SDL_MOUSEWHEEL: return HandleWheel(event.wheel);
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: return HandleFinger(event.tfinger);
        default: return;
    }
}

const FrameHook kInputHook(FramePhase::Input, [] {
    // Polls even while minimised, or the event that restores the window would never be seen.
    Window::PollEvents();
    // While paused nobody would see the events.
    if (!minimised) Input::BeginFrame();
});

}  // namespace

void Window::Show(const std::string& title) {
    // A hidden window made by `RequireContext` counts too, so `Show` has to come before any
    // drawing without a window.
    if (window) throw Error("The graphics context exists already");
    // Otherwise SDL would also report each finger as a mouse, and one tap would arrive as two
    // touches.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    // Lets the click that brings the window to the front reach the game as well.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) Fail("There is no display");
    const std::string_view driver = SDL_GetCurrentVideoDriver();
    // SDL can start with a driver that shows nothing, which is no use for a visible window.
    if (driver == "offscreen" || driver == "dummy") throw Error("There is no display");

    const float scale = ScaleThatFitsDisplay();
    Create(title, RoundToInt(Screen::Width() * scale), RoundToInt(Screen::Height() * scale),
           SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    WatchXWindow();
    SDL_SetWindowMinimumSize(window, kMinWidth, kMinHeight);
    SDL_GL_SetSwapInterval(1);
    // SDL may begin with text input on; it stays off until `Input::StartTextInput`.
    SDL_StopTextInput();
    // The window may not have got the size that was asked for.
    FollowWindowSize();
    // Set last, so a failure on the way leaves the window counted as not shown.
    shown = true;
}

bool Window::IsShown() {
    return shown;
}

bool Window::IsVisible() {
    return shown && !minimised;
}

void Window::RequireContext() {
    if (context) return;
    // Takes precedence over a driver chosen in the environment, so this works without a display.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    // SDL would otherwise turn an interrupt into a quit event, which nobody polls for while no
    // window is shown.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) Fail("Cannot draw without a display");
    Create({}, 1, 1, SDL_WINDOW_HIDDEN);
}

void Window::PollEvents() {
    if (!shown) return;
    for (SDL_Event event; SDL_PollEvent(&event);) Handle(event);
}

void Window::Present() {
    if (shown) SDL_GL_SwapWindow(window);
}

void Window::SetKeepAwake(bool keep_awake) {
    if (!shown) return;
    if (keep_awake) {
        SDL_DisableScreenSaver();
    } else {
        SDL_EnableScreenSaver();
    }
}

void Window::SetTextInput(bool active, Vector2 caret) {
    if (!shown) return;
    if (!active) return SDL_StopTextInput();
    const Vector2 size = WindowSize();
    // The reverse of `FromWindow`, from pixels counted upwards to window units counted downwards.
    // With a picture of 1440 x 960 in a window of 720 x 480, a caret at (720, 240) goes to (360,
    // 360).
    const SDL_Rect place{ToInt(caret.x / Screen::Width() * size.x), ToInt((1 - caret.y / Screen::Height()) * size.y), 1,
                         1};
    SDL_SetTextInputRect(&place);
    // A moving caret updates the rectangle above without starting the input again.
    if (!SDL_IsTextInputActive()) SDL_StartTextInput();
}

std::string Window::ClipboardText() {
    if (!shown) return own_clipboard;
    // SDL allocates the text and leaves freeing it to the caller.
    const std::unique_ptr<char, decltype(&SDL_free)> text(SDL_GetClipboardText(), SDL_free);
    return text ? text.get() : "";
}

void Window::SetClipboardText(const std::string& text) {
    if (shown) {
        SDL_SetClipboardText(text.c_str());
    } else {
        own_clipboard = text;
    }
}

}  // namespace zqd

// Read by the address sanitizer alone. Its guess at the extent of the graphics driver's thread-local storage is
// sometimes wrong, and the leak check at exit then crashes. Leaks are still found without the guess.
extern "C" const char* __asan_default_options() {
    return "intercept_tls_get_addr=0";
}
