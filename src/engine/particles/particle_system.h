#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/particles/particle_emitter.h"
#include "engine/particles/particle_layer.h"
#include "engine/render/drawable.h"
#include "engine/scene/component.h"

namespace zqd {

// The root of an effect: it runs the emitters below its object on scaled time, and draws them layer by layer.
class ParticleSystem : public Component, public Drawable {
    ZQD_COMPONENT(ParticleSystem, Component);

public:
    // Those that are no other emitter's children, in the order of the hierarchy.
    List<Ref<ParticleEmitter>> Emitters() const;
    Ref<ParticleEmitter> FindEmitter(std::string_view name) const;
    // An idle copy with the same name and children, which comes last under `parent` or else beside the original.
    Ref<ParticleEmitter> AddEmitterCopy(const Ref<ParticleEmitter>& original, const Ref<SceneObject>& parent = {});

    // One for each queue that the emitters name.
    const List<Shared<ParticleLayer>>& Layers();
    // Another picture with the layout of the sprites' atlas.
    void SetTextureAtlas(const Shared<Texture>& texture);

    // These three pass their value on to every emitter.
    void SetRenderMatrix(const Matrix4& matrix);
    void SetParticleScale(Vector3 scale);
    void SetFollow(const Ref<SceneObject>& target);
    Vector3 ParticleScale() const { return scale_; }

    // Plays the auto-play emitters. Playing a single emitter needs no such start.
    void Play();
    void Stop();
    void Halt();
    bool IsRunning() const { return !running_.empty(); }

    int DrawLayer() const override;
    void Draw(DrawList& list) override;
    int TopRenderQueue() const override;

private:
    friend class ParticleEmitter;

    void OnEnabled() override;
    void OnDisabled() override;
    void OnStart() override;
    void OnUpdate() override;

    const List<Ref<ParticleEmitter>>& KeptEmitters() const;
    List<Ref<ParticleEmitter>> AllEmitters() const;
    void AddLayer(int template_queue);
    void Run(ParticleEmitter& emitter);

    bool play_on_start_ = false;
    Vector3 scale_ = Vector3::One();
    List<Shared<ParticleLayer>> layers_;
    Shared<Texture> texture_atlas_;
    std::vector<Ref<ParticleEmitter>> running_;
    int64_t step_ = 0;
    // The top emitters, as they were when these two counts were read.
    mutable List<Ref<ParticleEmitter>> emitters_;
    mutable uint64_t emitters_places_ = 0;
    mutable uint64_t emitters_hierarchy_ = 0;
};

}  // namespace zqd
