#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "base/shared.h"
#include "base/vector.h"
#include "engine/math/color.h"
#include "engine/render/device_handle.h"
#include "engine/render/draw_runs.h"

namespace zqd {

class Texture;

struct Vertex {
    Vector3 position;
    Vector2 uv;
    Color32 color;         // Multiplies the texture; not premultiplied.
    uint8_t slot = 0;      // Which of the mesh's textures, from `Mesh::SlotFor`. One value for a whole quad.
    uint8_t additive = 0;  // 0 covers what is behind, 255 only adds light.
};

// Quads that are drawn in their order by one draw call, with the textures that they use. The device keeps the vertices
// until they are edited. A quad is four vertices in order around it (either way round; both sides show), and a triangle
// repeats its last one.
class Mesh {
public:
    static constexpr int kMaxTextures = 15;

    // Keeps the memory.
    void Clear();

    // The slot of a texture, which is added if it is new; -1 when all slots are taken. No texture draws as white.
    int SlotFor(const Shared<Texture>& texture);
    std::span<const Shared<Texture>> Textures() const { return textures_; }

    int QuadCount() const { return static_cast<int>(vertices_.size() / 4); }
    std::span<const Vertex> Vertices() const { return vertices_; }

    // Appends whole quads with their slot set to `slot`.
    void Append(std::span<const Vertex> quads, int slot = 0);
    // Puts whole quads, of any number, in the place of `count` quads from `first` on.
    void Replace(int first, int count, std::span<const Vertex> quads, int slot = 0);
    // The vertices themselves, for any other change.
    std::vector<Vertex>& Edit() {
        dirty_ = true;
        return vertices_;
    }

private:
    friend class GraphicsDevice;

    std::vector<Vertex> vertices_;
    std::vector<Shared<Texture>> textures_;
    bool dirty_ = true;
    // Whether some quad adds light, as of the last upload.
    bool has_additive_ = false;
    DeviceHandle handle_;
    // The runs that the device draws the quads in, and what they were ordered for: empty until the quads are ordered
    // after they last reached the device.
    std::vector<DrawRun> runs_;
    std::vector<unsigned char> runs_for_;
};

}  // namespace zqd
