#pragma once

#include <optional>

#include "base/event.h"
#include "engine/scene/scene_object.h"
#include "engine/window/input.h"

namespace zqd {

class Camera;

ZQD_ENUM(eTooltipMessageType, int32_t, Show, DragHide, ReleaseHide);

// Turns the touches that its camera sees into messages for the objects with a click area:
//
//     OnPress(bool)  OnClick()  OnHover(bool)  OnSelect(bool)  OnScroll(float)
//     OnDragStart()  OnDrag(Vector2 pixels)  OnDragEnd()
//     OnDragOver, OnDragOut, OnDrop (Ref<SceneObject> dragged), to what lies under a drag
//     Tooltip_PreDraw()  Tooltip_Draw(bool)  Tooltip_DrawAdvance(eTooltipMessageType)
//
// A press and its drag also move the scroll view around the object. The state is one for all cameras.
class UICamera : public Component {
    ZQD_COMPONENT(UICamera, Component);

public:
    struct Hit {
        Ref<SceneObject> object;
        Ref<Camera> camera;
        Vector3 world;
    };

    // One finger, or the mouse with its button down.
    struct Pointer {
        int id = 0;
        // In pixels.
        Vector2 position;
        Vector2 delta;
        Vector2 total_delta;
        Hit pressed;
        Ref<SceneObject> under;
        bool dragging = false;
    };

    // No message is delivered.
    static inline bool LockInputNotify = false;
    // The key callback is not called.
    static inline bool LockOnKey = false;
    // While set, only this object and the ignored ones get messages, and none about drags.
    static inline Ref<SceneObject> LockInputExceptObject;
    // Gets a copy of every message first, but for those to the ignored objects.
    static inline Ref<SceneObject> LockInputExceptCallback;
    static inline List<Ref<SceneObject>> LockInputIgnoreObjects;
    // Hears of a touch that lands beside the one object that input is locked to, which takes nothing of it.
    static Event<>& RefusedByLock();

    // Gets the selected object and the key.
    static inline Delegate<void(Ref<SceneObject>, KeyCode)> on_key;
    // Offered every key before `on_key`, whatever the locks, by a tool that stands above the game; true keeps the key
    // from the game.
    static inline Delegate<bool(KeyCode)> on_key_first;

    // The delay of the present long press, which the object may change in `Tooltip_PreDraw`.
    static inline float g_PressingTooltipDelayTime = 0;
    static float PressingTooltipDelayTimeDefault() { return 0; }
    static Vector2 PressingTooltipTouchPos();

    static Ref<UICamera> FindCameraForLayer(int layer);
    // The topmost click area at a point of the screen: by camera, then panel, then widget.
    static Hit Raycast(Vector2 screen);
    // Whether the locks let a message through to the object.
    static bool Accepts(const Ref<SceneObject>& object, bool is_drag = false);
    static void Notify(const Ref<SceneObject>& object, std::string_view message, MessageArgument argument = {});
    // While a click is being delivered, its number (counted from 1); otherwise 0. What a click sets off can so tell
    // it from the next one.
    static uint64_t ClickInProgress();
    // The object of that click, while it lives.
    static const Ref<SceneObject>& ClickedObject();

    // The pointer that the present message is about, or else the last one.
    static const Pointer& CurrentPointer();
    // Where that pointer lies in the plane and units of an object.
    static std::optional<Vector2> PointerIn(const SceneObject& object);
    static Vector3 LastWorldPosition();
    // True up to the release, even if a lock keeps that from being delivered.
    static bool IsPressed(const SceneObject& object);
    // For a pressed object that takes its drag for itself: no scroll view follows it and no click ends it.
    static void CaptureDrag(const SceneObject& object);
    // For a pressed object whose hold has done its work, as a long press does: its release clicks nothing.
    static void ForgoClick(const SceneObject& object);

    // What was pressed last.
    static Ref<SceneObject> SelectedObject();
    static void SetSelectedObject(const Ref<SceneObject>& object);
    // Forgets the presses, the hover and the selection, as a new process starts without them.
    static void ForgetPointers();

    // A press that is quicker than this after the last one belongs to the same gesture, in seconds.
    static constexpr double kGesturePause = 0.35;
    // A gesture held back ends this long after it was, in seconds, so that a finger that never rests is heard again.
    static constexpr double kLongestHoldBack = 1.5;
    // Something that the player's touches stood on has just gone, such as a popup closing: when a finger is down or
    // came up less than `kGesturePause` ago, no press of that gesture reaches what now lies beneath. The fingers that
    // are down click nothing, and every press that follows before such a pause, a wheel too, is swallowed whole.
    static void EndGesture();
    // Whether a press made now would be swallowed so.
    static bool HoldsBackGesture();

    // The layers that it takes touches for, among those that its camera sees.
    uint32_t event_mask = ~0u;
};

}  // namespace zqd
