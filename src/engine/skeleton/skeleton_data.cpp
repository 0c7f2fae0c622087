/*
 * Names the fields of the skeletal model's records to the describing macros; each record lists all
 * of its data members here.
 */
#include "engine/skeleton/skeleton_data.h"

#include "engine/scene/describe.h"

namespace zqd {

ZQD_DESCRIBE(SkeletonPart) {
    ZQD_FIELDS(name, parent, sprite, size, pivot, position, angle, color, additive);
}

ZQD_DESCRIBE(SkeletonTrack) {
    ZQD_FIELDS(part, x, y, angle, scale, alpha);
}

ZQD_DESCRIBE(SkeletonEvent) {
    ZQD_FIELDS(name, time);
}

ZQD_DESCRIBE(SkeletonClip) {
    ZQD_FIELDS(name, length, loop, tracks, events);
}

}  // namespace zqd
