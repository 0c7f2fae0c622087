#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zqd {

// A shader's source compiled for the device, for a number of texture slots and clip rectangles, and for meshes with or
// without quads that only add light. Only `GraphicsDevice` uses it.
struct Program {
    // Added to the level that fits a pixel, in favour of the sharper one.
    static constexpr float kLevelBias = -0.4f;

    struct Parameter {
        enum class Kind { Float, Vector, Texture };
        std::string name;
        Kind kind;
        int location;
    };

    // Throws when the device refuses the source.
    Program(std::string_view source, int slots, int clips, bool covers);

    std::string_view source;
    int slots;
    int clips;
    // Whether the quads' covering is applied: a flat input costs the software rasteriser a tenth of a frame.
    bool covers;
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
