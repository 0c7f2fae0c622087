/*
 * Queues input as it is posted and releases it frame by frame. `BeginFrame` moves events from the
 * pending queue into the frame's list, updating the touches and the pointer on the way, and the
 * queries read only that result. All of it lives in one shared state, so whatever is posted after
 * `BeginFrame` shows in a later frame.
 */
#include "engine/window/input.h"

#include <algorithm>
#include <deque>
#include <vector>

#include "engine/window/window.h"

namespace zqd {
namespace {

using Type = InputEvent::Type;

struct InputState {
    // Posted but not yet seen by a frame. `events` holds the present frame's share, and `touches`
    // lasts from frame to frame.
    std::deque<InputEvent> pending;
    std::vector<InputEvent> events;
    std::vector<Touch> touches;
    Vector2 pointer;
    bool text_input = false;
};

InputState state;

InputEvent PointerEvent(Type type, Vector2 position, int touch_id) {
    InputEvent event;
    event.type = type;
    event.position = position;
    event.touch_id = touch_id;
    return event;
}

bool Happened(Type type) {
    return std::ranges::find(state.events, type, &InputEvent::type) != state.events.end();
}

// A frame sees each touch go down or come up, never both, so that a quick tap is not missed by those who poll.
bool MustWait(const InputEvent& event) {
    const auto is_edge = [](Type type) {
        return type == Type::TouchDown || type == Type::TouchUp || type == Type::TouchCancel;
    };
    // Only the same touch holds an event back, so two fingers can go down in one frame.
    return is_edge(event.type) && std::ranges::any_of(state.events, [&](const InputEvent& seen) {
               return is_edge(seen.type) && seen.touch_id == event.touch_id;
           });
}

// False for an event that does not fit the touches that are down.
bool Track(const InputEvent& event) {
    if (event.type == Type::KeyDown || event.type == Type::Text) return true;
    // Set before the check below, so even a refused touch event moves the pointer.
    state.pointer = event.position;
    if (event.type == Type::Hover || event.type == Type::Wheel) return true;

    const auto touch = std::ranges::find(state.touches, event.touch_id, &Touch::id);
    // A down needs a touch that is not down yet; a move, an up or a cancel needs one that is.
    if ((touch == state.touches.end()) != (event.type == Type::TouchDown)) return false;
    if (event.type == Type::TouchDown) {
        state.touches.push_back({event.touch_id, event.position});
    } else if (event.type == Type::TouchMove) {
        touch->position = event.position;
    } else {
        state.touches.erase(touch);
    }
    return true;
}

}  // namespace

InputEvent InputEvent::TouchDown(Vector2 position, int touch_id) {
    return PointerEvent(Type::TouchDown, position, touch_id);
}

InputEvent InputEvent::TouchMove(Vector2 position, int touch_id) {
    return PointerEvent(Type::TouchMove, position, touch_id);
}

InputEvent InputEvent::TouchUp(Vector2 position, int touch_id) {
    return PointerEvent(Type::TouchUp, position, touch_id);
}

InputEvent InputEvent::Hover(Vector2 position) {
    return PointerEvent(Type::Hover, position, 0);
}

InputEvent InputEvent::Wheel(Vector2 position, float notches) {
    InputEvent event = PointerEvent(Type::Wheel, position, 0);
    event.wheel = notches;
    return event;
}

InputEvent InputEvent::KeyDown(KeyCode key) {
    InputEvent event;
    event.type = Type::KeyDown;
    event.key = key;
    return event;
}

InputEvent InputEvent::Text(std::string text) {
    InputEvent event;
    event.type = Type::Text;
    event.text = std::move(text);
    return event;
}

void Input::Post(InputEvent event) {
    state.pending.push_back(std::move(event));
}

// The span points into the frame's list and is good until the next `BeginFrame` or `Reset`.
std::span<const InputEvent> Input::Events() {
    return state.events;
}

std::span<const Touch> Input::Touches() {
    return state.touches;
}

bool Input::TouchBegan() {
    return Happened(Type::TouchDown);
}

// A cancelled touch does not count as ended here.
bool Input::TouchEnded() {
    return Happened(Type::TouchUp);
}

bool Input::KeyPressed(KeyCode key) {
    return std::ranges::any_of(
        state.events, [&](const InputEvent& event) { return event.type == Type::KeyDown && event.key == key; });
}

Vector2 Input::PointerPosition() {
    return state.pointer;
}

bool Input::HasPending() {
    return !state.pending.empty();
}

void Input::StartTextInput(Vector2 caret) {
    state.text_input = true;
    Window::SetTextInput(true, caret);
}

void Input::StopTextInput() {
    state.text_input = false;
    Window::SetTextInput(false, {});
}

bool Input::TextInputActive() {
    return state.text_input;
}

void Input::CancelTouches() {
    // Downs still in the queue are included, as they will have become touches by the time the
    // cancels are reached. If the up is queued too, the cancel finds no touch and is dropped.
    std::vector<Touch> touches = state.touches;
    for (const InputEvent& event : state.pending) {
        if (event.type == Type::TouchDown) touches.push_back({event.touch_id, event.position});
    }
    for (const Touch& touch : touches) Post(PointerEvent(Type::TouchCancel, touch.position, touch.id));
}

void Input::BeginFrame() {
    state.events.clear();
    // Stops at the first event that must wait, and everything behind it waits as well, which keeps
    // the order. A down, an up and a second down of one touch, posted together, take three frames.
    for (; !state.pending.empty() && !MustWait(state.pending.front()); state.pending.pop_front()) {
        // A refused event leaves the queue without entering the list, so it holds nothing back.
        if (Track(state.pending.front())) state.events.push_back(std::move(state.pending.front()));
    }
}

void Input::Reset() {
    // Goes through the window too, since clearing the state alone would leave its text input on.
    StopTextInput();
    state = InputState();
}

}  // namespace zqd
