/*
 * Gathers one widget's quads with slots that index the writer's own texture list, then renumbers
 * them for a mesh. `Begin` or `Take` starts afresh, and `Use` sets the slot for the vertices added
 * after it. `BindTo` comes last, because it clears the list that those slots index.
 */
#include "engine/toolkit/quad_writer.h"

#include <algorithm>
#include <array>

namespace zqd {

void QuadWriter::Begin(const Matrix4& to_panel, float alpha, float pixels_per_unit) {
    // Only the count falls; the vertices keep their room for the next widget.
    count_ = 0;
    textures_.clear();
    origin_ = to_panel.Translation();
    right_ = to_panel.TransformVector(Vector3::Right());
    up_ = to_panel.TransformVector(Vector3::Up());
    alpha_ = alpha;
    pixels_per_unit_ = pixels_per_unit;
    slot_ = 0;
}

bool QuadWriter::Use(const Shared<Texture>& texture) {
    const auto index = std::find(textures_.begin(), textures_.end(), texture) - textures_.begin();
    if (index >= Mesh::kMaxTextures) return false;
    if (index == std::ssize(textures_)) textures_.push_back(texture);
    slot_ = static_cast<uint8_t>(index);
    return true;
}

bool QuadWriter::Take(std::span<const Vertex> quads, std::span<const Shared<Texture>> textures) {
    count_ = 0;
    textures_.clear();
    slot_ = 0;
    std::array<int, Mesh::kMaxTextures> taken;
    taken.fill(-1);
    Vertex* out = Grow(quads.size());
    for (const Vertex& vertex : quads) {
        if (vertex.slot >= textures.size()) return false;
        // Slots are renumbered in order of first use: vertices in mesh slots 3, 3, 1 get 0, 0, 1,
        // and textures that no vertex uses are left out.
        int& slot = taken[vertex.slot];
        if (slot < 0) {
            slot = static_cast<int>(textures_.size());
            textures_.push_back(textures[vertex.slot]);
        }
        *out = vertex;
        (out++)->slot = static_cast<uint8_t>(slot);
    }
    return true;
}

bool QuadWriter::FitsIn(const Mesh& mesh) const {
    const std::span<const Shared<Texture>> held = mesh.Textures();
    const auto added = std::ranges::count_if(
        textures_, [&](const Shared<Texture>& texture) { return std::ranges::find(held, texture) == held.end(); });
    return std::ssize(held) + added <= Mesh::kMaxTextures;
}

bool QuadWriter::BindTo(Mesh& mesh) {
    std::array<uint8_t, Mesh::kMaxTextures> slots{};
    for (size_t i = 0; i < textures_.size(); ++i) {
        const int slot = mesh.SlotFor(textures_[i]);
        if (slot < 0) return false;
        slots[i] = static_cast<uint8_t>(slot);
    }
    // All slots are found before any vertex changes, so a failure leaves the quads on the writer's
    // own numbering.
    for (Vertex& vertex : std::span(vertices_.data(), count_)) vertex.slot = slots[vertex.slot];
    textures_.clear();
    return true;
}

}  // namespace zqd
