#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "base/enum.h"
#include "base/vector.h"

namespace zqd {

// Escape is the back key. The letters are those of the editing shortcuts; F1 opens the debug console.
ZQD_ENUM(KeyCode, int32_t, None, Escape, Return, Tab, Backspace, Delete, Left, Right, Up, Down, Home, End, A, C, V, X,
         F1);

// Positions are in screen pixels from the bottom left corner.
struct InputEvent {
    enum class Type {
        TouchDown,
        TouchMove,
        TouchUp,
        TouchCancel,  // Ends a touch without a click, as when the window is minimised.
        Hover,        // The mouse moved with its button up.
        Wheel,
        KeyDown,
        Text,
    };

    static InputEvent TouchDown(Vector2 position, int touch_id = 0);
    static InputEvent TouchMove(Vector2 position, int touch_id = 0);
    static InputEvent TouchUp(Vector2 position, int touch_id = 0);
    static InputEvent Hover(Vector2 position);
    static InputEvent Wheel(Vector2 position, float notches);
    static InputEvent KeyDown(KeyCode key);
    static InputEvent Text(std::string text);

    Type type = Type::Hover;
    Vector2 position;
    int touch_id = 0;  // The mouse is touch 0, and fingers count from 1.
    float wheel = 0;   // Notches; positive is away from the user.
    KeyCode key = KeyCode::None;
    bool control = false;
    bool shift = false;
    std::string text;
};

struct Touch {
    int id = 0;
    Vector2 position;
};

// What the player did. The window and scripted runs both post events, which the next frame then sees.
class Input {
public:
    static void Post(InputEvent event);

    // This frame's events, in order. Every touch has one down, then moves, then one up or cancel, and its end never
    // comes in the frame of its down.
    static std::span<const InputEvent> Events();
    // The touches that are down after this frame's events.
    static std::span<const Touch> Touches();
    static bool TouchBegan();
    static bool TouchEnded();
    static bool KeyPressed(KeyCode key);
    // Where the mouse or a finger was last seen.
    static Vector2 PointerPosition();
    // True while posted events wait for a frame.
    static bool HasPending();

    // The keyboard makes text events only between these two calls. `caret` places an input method's window.
    static void StartTextInput(Vector2 caret);
    static void StopTextInput();
    static bool TextInputActive();

    // Posts a cancel for every touch that is down.
    static void CancelTouches();
    // The frame loop calls this before any update.
    static void BeginFrame();
    static void Reset();
};

}  // namespace zqd
