// The engine's global random source, for effects and other things that need not repeat on a server.
#pragma once

#include <cstdint>

namespace zqd {

class EngineRandom {
public:
    // The source starts from the system's entropy; a seed makes a run repeat.
    static void Seed(uint32_t seed);

    // From 0 to 1.
    static float Value();
    static float Range(float min, float max);
    // From `min` up to but not including `max`; `min` when there is no such number.
    static int Range(int min, int max);
};

}  // namespace zqd
