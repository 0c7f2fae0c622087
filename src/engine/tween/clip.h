#pragma once

#include <string>

#include "engine/assets/asset.h"
#include "engine/scene/component.h"
#include "engine/tween/key_curve.h"

namespace zqd {

// The curves that a clip gives one object. Those that are empty leave their property alone.
struct ClipTrack {
    ZQD_SCENE_RECORD(ClipTrack);

    // The name of an object below the player; empty for the player's own.
    std::string target;
    KeyCurve position;
    // Measured from where the object stood, so that a clip need not know the layout.
    KeyCurve offset;
    KeyCurve scale;
    // About x, y and z.
    KeyCurve angles;
    // About z.
    KeyCurve turn;
    KeyCurve alpha;
    KeyCurve tint;
    KeyCurve size;
    KeyCurve fill;
    // On from 0.5.
    KeyCurve active;
};

// A message that a clip sends to the player's object on passing a time.
struct ClipEvent {
    ZQD_SCENE_RECORD(ClipEvent);

    float time = 0;
    std::string message;
};

// A named keyframe animation.
struct Clip {
    ZQD_SCENE_RECORD(Clip);
    ZQD_NESTED_ENUM(Wrap, uint8_t, Once, Loop, PingPong);

    // The time of the last key or event, or `length` if that is later.
    float Length() const;

    std::string name;
    float length = 0;
    float speed = 1;
    Wrap wrap = Wrap::Once;
    List<ClipTrack> tracks;
    List<ClipEvent> events;
};

// A clip in a ".clip" file of its own: <Clip><Track .../><Event .../></Clip>.
class AnimationClip : public Asset {
public:
    // Throws for an unknown or unreadable attribute.
    static Shared<AnimationClip> Parse(std::string_view xml, std::string_view source = {});

    Clip clip;
};

}  // namespace zqd
