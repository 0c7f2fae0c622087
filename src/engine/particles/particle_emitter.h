#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "base/enum.h"
#include "engine/math/matrix.h"
#include "engine/particles/particle_cloud.h"
#include "engine/particles/particle_style.h"
#include "engine/scene/component.h"
#include "engine/toolkit/sprite_image.h"

namespace zqd {

class ParticleLayer;
class ParticleSystem;

ZQD_ENUM(eFxEventCallbackType, int32_t, None = 0, PlayEmitter = 1, DoAction = 2);
ZQD_ENUM(eFxEventCallbackActionType, int32_t, OnHit = 0, OnAct = 1, OnExplosion = 2, CustomAction = 3);

// Fires once in each play of its emitter, `time` seconds after the start.
struct ParticleEvent {
    ZQD_SCENE_RECORD(ParticleEvent);

    eFxEventCallbackType type = eFxEventCallbackType::DoAction;
    eFxEventCallbackActionType action = eFxEventCallbackActionType::OnHit;
    std::string text;
    float time = 0;
};

enum class WithChildren : bool { No, Yes };

// A source of particles below a `ParticleSystem`, named by its object. Emitters below it are its children: they share
// its scale and the object that it follows. Time, events and flags run whether or not anything is drawn.
class ParticleEmitter : public Component, public ParticleStyle {
    ZQD_COMPONENT(ParticleEmitter, Component);

public:
    ParticleEmitter() { ++places_changed_; }
    ~ParticleEmitter() override { ++places_changed_; }

    using EventHandler =
        Delegate<void(Ref<ParticleEmitter>, eFxEventCallbackType, eFxEventCallbackActionType, std::string)>;

    const std::string& Name() const;
    Ref<ParticleSystem> System() const;

    // Starts from the beginning; particles of an earlier play live on.
    void Play(WithChildren children = WithChildren::Yes);
    // Ends the emission. Particles live out their time, and the remaining events still fire.
    void Stop(WithChildren children = WithChildren::Yes);
    // Removes the particles and the remaining events at once.
    void Halt(WithChildren children = WithChildren::Yes);

    // From `Play` until it is stopped or halted, or has nothing left to do or show.
    bool IsPlaying() const { return playing_; }
    // From `Play` until it is halted, or it and its children have nothing left to do or show. Setting the flag
    // reserves an emitter for a later play.
    bool IsBusy() const { return busy_; }
    void SetBusy(bool busy) { busy_ = busy; }
    int ParticleCount() const { return cloud_.Count(); }

    bool AutoPlay() const { return auto_play_; }
    void SetAutoPlay(bool auto_play) { auto_play_ = auto_play; }
    // The end-time marker: how long those who play this emitter should wait. 0 without one.
    float EndTime() const { return end_time_; }

    const List<ParticleEvent>& Events() const { return events_; }
    void AddEvent(ParticleEvent event) { events_.Add(std::move(event)); }
    // It is dropped when the last event fires, and copies of the emitter do not take it over.
    void SetEventHandler(EventHandler handler) { handler_ = std::move(handler); }

    // Takes the object's world position to where the emitter is seen.
    void SetRenderMatrix(const Matrix4& matrix);
    // World units to one unit of the style; a negative x mirrors. Until it is set, the object's world scale.
    Vector3 EmitterScale() const;
    void SetEmitterScale(Vector3 scale);
    // The emitter is seen at that object, wherever its own stands, until this is set to none.
    void SetFollow(const Ref<SceneObject>& target);
    // From 0 to 1, black.
    void SetDarkness(float darkness);

    // Where it is seen in the world.
    Vector3 Anchor() const;

private:
    friend class ParticleSystem;

    // Grows whenever an emitter comes or goes, or it or an object above it moves, so that a system can keep the list
    // of its emitters until then.
    static inline uint64_t places_changed_ = 1;

    void OnParentChanged(const SceneObject& /*moved*/) override { ++places_changed_; }

    template <class Visit>
    void ForEach(WithChildren children, Visit visit);
    void Restart(ParticleSystem& system);
    void Advance(float seconds);
    void EmitBetween(float from, float to);
    void FireEvents();
    void FinishIfDone();
    void AppendQuads(const ParticleLayer& layer);

    bool auto_play_ = true;
    float end_time_ = 0;
    List<ParticleEvent> events_;
    EventHandler handler_;

    Matrix4 render_matrix_;
    std::optional<Vector3> scale_;
    float darkness_ = 0;
    Ref<SceneObject> follow_;
    // The object that takes the followed one's place: this emitter's, or one above it.
    Ref<SceneObject> follower_;
    // Keeps the particles in place when the followed object goes.
    Vector3 last_anchor_;

    ParticleCloud cloud_;
    SpriteImage image_;
    List<int> unfired_;
    List<Ref<ParticleEmitter>> played_children_;
    int64_t start_step_ = 0;
    float time_ = 0;
    float owed_particles_ = 0;
    int bursts_done_ = 0;
    bool running_ = false;
    bool playing_ = false;
    bool busy_ = false;
};

}  // namespace zqd
