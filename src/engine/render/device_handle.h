#pragma once

#include <cstdint>

namespace zqd {

// Owns what the graphics device holds for one texture or mesh. It stays empty until the first drawing, and a copy is
// empty again. The objects are deleted at the next drawing, so a handle may die where no context exists.
struct DeviceHandle {
    DeviceHandle() = default;
    DeviceHandle(const DeviceHandle&) {}
    DeviceHandle& operator=(const DeviceHandle&) {
        Reset();
        return *this;
    }
    ~DeviceHandle() { Reset(); }

    void Reset();

    uint32_t texture = 0;
    uint32_t framebuffer = 0;
    uint32_t buffer = 0;
    // A mesh's quads' corners in the order of its runs.
    uint32_t elements = 0;
    uint32_t vertex_array = 0;
    int sampling = -1;  // The filter and wrap modes last set on the texture.
    int level = -1;     // The one level that it is sampled from, or -1 for all of them.
};

}  // namespace zqd
