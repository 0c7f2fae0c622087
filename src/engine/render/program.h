#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zqd {

// A shader's source compiled for the device, for a number of texture slots and clip rectangles. Only `GraphicsDevice`
// uses it.
struct Program {
    struct Parameter {
        enum class Kind { Float, Vector, Texture };
        std::string name;
        Kind kind;
        int location;
    };

    // Throws when the device refuses the source.
    Program(std::string_view source, int slots, int clips);

    std::string_view source;
    int slots;
    int clips;
    uint32_t id;
    int local_to_clip;
    int alpha;
    int texture_scale;
    int clip_rows;
    int clip_sharpness;
    int time;
    int target_size;
    std::vector<Parameter> parameters;
};

}  // namespace zqd
