/*
 * Edits the quads of a mesh and its list of textures. Clear and Replace reach the vertices through
 * Edit(), which marks them as changed, and Append is a Replace of no quads at the end.
 */
#include "engine/render/mesh.h"

#include <algorithm>

#include "base/error.h"
#include "engine/render/texture.h"

namespace zqd {

void Mesh::Clear() {
    Edit().clear();
    textures_.clear();
}

int Mesh::SlotFor(const Shared<Texture>& texture) {
    const auto slot = static_cast<int>(std::ranges::find(textures_, texture) - textures_.begin());
    // For a texture not in the list `slot` is the list's size, so 15 means that the list is full.
    if (slot == kMaxTextures) return -1;
    if (slot == static_cast<int>(textures_.size())) textures_.push_back(texture);
    return slot;
}

void Mesh::Append(std::span<const Vertex> quads, int slot) {
    Replace(QuadCount(), 0, quads, slot);
}

void Mesh::Replace(int first, int count, std::span<const Vertex> quads, int slot) {
    if (first < 0 || count < 0 || count > QuadCount() - first) throw Error("Quads outside the mesh");
    if (quads.size() % 4 != 0 || slot < 0 || slot >= kMaxTextures) throw Error("Not whole quads of one texture slot");
    const size_t begin = static_cast<size_t>(first) * 4;
    // When 3 quads replace 2, 8 vertices are overwritten, none erased and 4 inserted; when 1
    // replaces 2, 4 are overwritten and 4 erased.
    const size_t kept = std::min(static_cast<size_t>(count) * 4, quads.size());
    std::ranges::copy(quads.first(kept), Edit().begin() + begin);
    vertices_.erase(vertices_.begin() + begin + kept, vertices_.begin() + begin + count * 4);
    vertices_.insert(vertices_.begin() + begin + kept, quads.begin() + kept, quads.end());
    for (Vertex& vertex : std::span(vertices_).subspan(begin, quads.size())) vertex.slot = static_cast<uint8_t>(slot);
}

}  // namespace zqd
