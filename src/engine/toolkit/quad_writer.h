#pragma once

#include <span>
#include <vector>

#include "base/shared.h"
#include "engine/math/matrix.h"
#include "engine/math/rect.h"
#include "engine/render/mesh.h"

namespace zqd {

// Takes the quads of one widget in the widget's own units and puts them into the space of its panel.
class QuadWriter {
public:
    // `pixels_per_unit` is the size of one of the widget's units on the screen.
    void Begin(const Matrix4& to_panel, float alpha, float pixels_per_unit);

    float PixelsPerUnit() const { return pixels_per_unit_; }

    // The texture of the quads that follow; none draws as white. False when the widget has used more
    // textures than one draw call can hold.
    bool Use(const Shared<Texture>& texture);

    // A colour of the widget as it is drawn, faded by the alpha that the widget inherits.
    Color32 Fade(Color color) const { return color.WithAlpha(color.a * alpha_).ToBytes(); }

    void AddVertex(Vector2 position, Vector2 uv, Color32 color) {
        *Grow(1) = {origin_ + right_ * position.x + up_ * position.y, uv, color, slot_};
    }

    void AddQuad(Vector2 min, Vector2 max, Vector2 uv_min, Vector2 uv_max, Color32 top, Color32 bottom) {
        const Vector3 left = origin_ + right_ * min.x;
        const Vector3 right = origin_ + right_ * max.x;
        const Vector3 low = up_ * min.y;
        const Vector3 high = up_ * max.y;
        Vertex* quad = Grow(4);
        quad[0] = {left + low, uv_min, bottom, slot_};
        quad[1] = {left + high, {uv_min.x, uv_max.y}, top, slot_};
        quad[2] = {right + high, uv_max, top, slot_};
        quad[3] = {right + low, {uv_max.x, uv_min.y}, bottom, slot_};
    }
    void AddQuad(const Rect& box, const Rect& uv, Color32 top, Color32 bottom) {
        AddQuad(box.Min(), box.Max(), uv.Min(), uv.Max(), top, bottom);
    }

    // Takes quads that were written before and bound to a mesh with `textures`, as if they were written anew. False
    // when one uses a slot that the mesh does not hold.
    bool Take(std::span<const Vertex> quads, std::span<const Shared<Texture>> textures);

    // Gives the quads the slots that their textures have in `mesh`. False when it has too few left.
    bool BindTo(Mesh& mesh);
    // Whether `mesh` has room for the textures of the quads, without taking any slot.
    bool FitsIn(const Mesh& mesh) const;
    std::span<const Vertex> Vertices() const { return {vertices_.data(), count_}; }

private:
    Vertex* Grow(size_t count) {
        if (count_ + count > vertices_.size()) vertices_.resize(2 * (count_ + count));
        return &vertices_[std::exchange(count_, count_ + count)];
    }

    std::vector<Vertex> vertices_;
    size_t count_ = 0;
    std::vector<Shared<Texture>> textures_;
    Vector3 origin_;
    Vector3 right_;
    Vector3 up_;
    float alpha_ = 1;
    float pixels_per_unit_ = 1;
    uint8_t slot_ = 0;
};

}  // namespace zqd
