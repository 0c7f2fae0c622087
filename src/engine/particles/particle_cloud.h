/*
 * Keeps the particles by value, while the style and the view come from the caller at each step.
 */
#pragma once

#include <vector>

#include "base/vector.h"
#include "engine/math/rect.h"
#include "engine/particles/particle_style.h"

namespace zqd {

class Mesh;

// The living particles of one emitter.
class ParticleCloud {
public:
    // Emit keeps the count within this.
    static constexpr int kMaxParticles = 1000;

    // Where and how the cloud is seen in this frame.
    struct View {
        Vector3 anchor;
        Vector2 scale;
        float brightness = 1;
        Rect uv;
        // Has to fit in a byte, since AppendQuads narrows it to one.
        int slot = 0;
    };

    int Count() const { return static_cast<int>(particles_.size()); }
    void Clear() { particles_.clear(); }

    void Emit(const ParticleStyle& style, int count, Vector3 anchor);
    void Advance(const ParticleStyle& style, float seconds);
    void AppendQuads(const ParticleStyle& style, const View& view, Mesh& mesh) const;

private:
    struct Particle {
        // The anchor at birth, used as the origin only when the style has `trail`.
        Vector3 birthplace;
        // Measured from the anchor in the style's units, before the view's scale.
        Vector2 position;
        Vector2 velocity;
        float age = 0;
        float life = 0;
        float size = 0;
        float angle = 0;
        float spin = 0;
    };

    std::vector<Particle> particles_;
};

}  // namespace zqd
