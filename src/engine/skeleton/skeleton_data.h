// What a template says about a skeletal model.
#pragma once

#include <string>

#include "base/list.h"
#include "base/vector.h"
#include "engine/math/color.h"
#include "engine/scene/component.h"

namespace zqd {

// A sprite that hangs from an earlier part. Parts are drawn in their order.
struct SkeletonPart {
    ZQD_SCENE_RECORD(SkeletonPart);

    std::string name;
    std::string parent;
    // None: only a joint.
    std::string sprite;
    Vector2 size{64, 64};
    // The point of the sprite that it turns about, from "0 0" at the bottom left to "1 1".
    Vector2 pivot{0.5f, 0.5f};
    Vector2 position;
    float angle = 0;
    Color color = Color::White();
    float additive = 0;
};

// How a clip moves one part. Each list holds pairs of a time and a value, by rising time, and is eased between them.
// Places and angles add to the part's own; scale and alpha multiply, also for the parts that hang from it.
struct SkeletonTrack {
    ZQD_SCENE_RECORD(SkeletonTrack);

    std::string part;
    List<Vector2> x;
    List<Vector2> y;
    List<Vector2> angle;
    List<Vector2> scale;
    List<Vector2> alpha;
};

struct SkeletonEvent {
    ZQD_SCENE_RECORD(SkeletonEvent);

    std::string name;
    float time = 0;
};

struct SkeletonClip {
    ZQD_SCENE_RECORD(SkeletonClip);

    std::string name;
    float length = 1;
    // Otherwise the last pose holds.
    bool loop = false;
    List<SkeletonTrack> tracks;
    List<SkeletonEvent> events;
};

}  // namespace zqd
