#pragma once

#include <string>

#include "base/vector.h"
#include "engine/math/color.h"
#include "engine/render/material.h"

namespace zqd {

// What an emitter emits, and when. Lengths are in the interface's units, times in seconds, and angles in degrees
// anticlockwise from the right. A pair named as one quantity is a range from which each particle draws.
struct ParticleStyle {
    // "name" in the atlas "Particles", or "Atlas/name". None: the emitter only keeps time and groups its children.
    std::string image;
    int queue = kDefaultRenderQueue;
    // 1 adds light, 0 covers what is behind.
    float additive = 1;

    float delay = 0;
    // How long `rate` holds. A looping emitter repeats its burst that often.
    float duration = 0;
    bool loop = false;
    int burst = 0;
    float rate = 0;
    Vector2 life{1, 1};

    // A particle starts in a box of this size, and then `radius` away in its direction.
    Vector2 area;
    Vector2 radius;
    float direction = 90;
    float spread = 360;
    Vector2 speed;
    Vector2 gravity;
    // How fast the speed dies away: it falls to about a third in 1 / drag seconds.
    float drag = 0;
    // Particles stay where they were born when the emitter moves on.
    bool trail = false;

    Vector2 diameter{32, 32};
    // The diameter at the end of the life, as a multiple.
    float end_scale = 1;
    Vector2 stretch{1, 1};
    Vector2 angle;
    Vector2 spin;
    // Turns the sprite's top towards where it flies.
    bool face_motion = false;

    Color color = Color::White();
    // The colour at the end of the life; fully transparent stands for `color`.
    Color end_color;
    // Shares of the life.
    float fade_in = 0.1f;
    float fade_out = 0.5f;
};

}  // namespace zqd
