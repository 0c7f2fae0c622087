/*
 * Creates, moves and draws the particles of one emitter. Emit draws each particle's random traits
 * once, Advance ages and moves it until its life is over, and AppendQuads turns the living ones
 * into four vertices each without changing the cloud. Positions stay relative to an anchor and
 * unscaled until then. The style is passed to each step, so a change to its gravity or colours
 * also reaches particles already flying.
 */
#include "engine/particles/particle_cloud.h"

#include <algorithm>
#include <cmath>

#include "engine/math/engine_random.h"
#include "engine/render/mesh.h"

namespace zqd {
namespace {

float Draw(Vector2 range) {
    return LerpUnclamped(range.x, range.y, EngineRandom::Value());
}

// Reaches half the width to either side: a spread of 360 gives -180 to 180.
float DrawAroundZero(float width) {
    return (EngineRandom::Value() - 0.5f) * width;
}

Vector2 Heading(float degrees) {
    return {std::cos(degrees * kDegreesToRadians), std::sin(degrees * kDegreesToRadians)};
}

Color32 ColorAt(const ParticleStyle& style, float progress, float brightness) {
    const Color color = style.end_color == Color::Clear() ? style.color : Lerp(style.color, style.end_color, progress);
    float alpha = color.a;
    // With fade_in at 0.1, a progress of 0.05 halves the alpha. A fade of 0 fails the test, so
    // nothing is divided by zero.
    if (progress < style.fade_in) alpha *= progress / style.fade_in;
    if (1 - progress < style.fade_out) alpha *= (1 - progress) / style.fade_out;
    // Brightness has scaled the alpha as well, so the faded alpha is put back.
    return (color * brightness).WithAlpha(alpha).ToBytes();
}

}  // namespace

void ParticleCloud::Emit(const ParticleStyle& style, int count, Vector3 anchor) {
    // Particles beyond the room that is left are dropped, not put off.
    for (count = std::min(count, kMaxParticles - Count()); count > 0; --count) {
        const Vector2 heading = Heading(style.direction + DrawAroundZero(style.spread));
        const Vector2 in_area{DrawAroundZero(style.area.x), DrawAroundZero(style.area.y)};
        // The initializers run in order, so moving one changes which random draw it gets in a
        // seeded run. The least life keeps AppendQuads from dividing by zero.
        particles_.push_back({.birthplace = anchor,
                              .position = in_area + heading * Draw(style.radius),
                              .velocity = heading * Draw(style.speed),
                              .life = std::max(Draw(style.life), 0.001f),
                              .size = Draw(style.diameter),
                              .angle = Draw(style.angle),
                              .spin = Draw(style.spin)});
    }
}

void ParticleCloud::Advance(const ParticleStyle& style, float seconds) {
    // Exponential decay makes drag independent of the step length: two steps of 0.1 keep as much
    // speed as one of 0.2.
    const float kept_speed = std::exp(-style.drag * seconds);
    for (Particle& particle : particles_) {
        particle.age += seconds;
        particle.velocity = particle.velocity * kept_speed + style.gravity * seconds;
        particle.position += particle.velocity * seconds;
        particle.angle += particle.spin * seconds;
    }
    std::erase_if(particles_, [](const Particle& particle) { return !(particle.age < particle.life); });
}

// The corners' offsets and texture coordinates are worked out once a particle and once a cloud, into room that is
// made once.
void ParticleCloud::AppendQuads(const ParticleStyle& style, const View& view, Mesh& mesh) const {
    // Same order as `corners` below: lower left, upper left, upper right, lower right.
    static constexpr Vector2 kCorners[] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    const auto additive = static_cast<uint8_t>(Clamp01(style.additive) * 255);
    const auto slot = static_cast<uint8_t>(view.slot);
    Vector2 uvs[4];
    for (int i = 0; i < 4; ++i) uvs[i] = view.uv.Min() + Scale(kCorners[i], view.uv.Size());

    std::vector<Vertex>& vertices = mesh.Edit();
    const size_t first = vertices.size();
    vertices.resize(first + 4 * particles_.size());
    Vertex* out = vertices.data() + first;
    for (const Particle& particle : particles_) {
        const float progress = particle.age / particle.life;
        // Changes fast at first, then slows: halfway through the life it is 0.75, so a diameter of
        // 32 with end_scale 2 has grown to 32 * 1.75 = 56.
        const float eased = progress * (2 - progress);
        const Vector2 half = style.stretch * (particle.size * Lerp(1.f, style.end_scale, eased) / 2);
        // A particle that hardly moves has no direction to face and falls back on its own angle.
        const bool aligned = style.face_motion && particle.velocity.SqrMagnitude() > 1e-6f;
        const Vector2 up = aligned ? particle.velocity.Normalized() : Heading(particle.angle + 90);
        const Vector2 right(up.y, -up.x);
        const Vector3 origin = style.trail ? particle.birthplace : view.anchor;
        const Color32 color = ColorAt(style, progress, view.brightness);
        const Vector2 across = right * half.x;
        const Vector2 along = up * half.y;
        const Vector2 corners[] = {particle.position - across - along, particle.position - across + along,
                                   particle.position + across + along, particle.position + across - along};
        // The scale applies after the turn and leaves the origin alone, so a negative x mirrors
        // the cloud about its anchor.
        for (int i = 0; i < 4; ++i)
            *out++ = {origin + Vector3(Scale(corners[i], view.scale)), uvs[i], color, slot, additive};
    }
}

}  // namespace zqd
