/*
 * Runs an emitter's play: its clock, its emission, its timed events and its end. Play restarts
 * this emitter and those below it, and Restart hands each to the particle system. Advance then
 * ages the particles, emits new ones and fires events, AppendQuads adds the particles to a layer's
 * mesh, and FinishIfDone ends the play. Of the flags, `playing_` allows emission, `running_` lasts
 * until nothing is left to do, and `busy_` can also be set from outside.
 */
#include "engine/particles/particle_emitter.h"

#include <algorithm>

#include "base/checked.h"
#include "base/log.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/describe.h"
#include "engine/scene/scene_object.h"

namespace zqd {

ZQD_DESCRIBE(ParticleEvent) {
    ZQD_FIELDS(type, action, text, time);
}

ZQD_DESCRIBE(ParticleEmitter) {
    ZQD_FIELDS(auto_play_, end_time_, events_);
    ZQD_FIELDS(image, queue, additive, delay, duration, loop, burst, rate, life);
    ZQD_FIELDS(area, radius, direction, spread, speed, gravity, drag, trail);
    ZQD_FIELDS(diameter, end_scale, stretch, angle, spin, face_motion, color, end_color, fade_in, fade_out);
    ZQD_COPIED_FIELDS(render_matrix_, scale_);
}

// Walks the emitters below in place, switched off or not, rather than listing them first: no visit adds, moves or
// removes an object.
template <class Visit>
void ParticleEmitter::ForEach(WithChildren children, Visit visit) {
    if (children == WithChildren::No) return visit(*this);
    const ClassInfo& emitters = StaticClass();
    Object().FirstComponentBelow([&](Component& component) {
        if (component.IsA(emitters)) visit(static_cast<ParticleEmitter&>(component));
        // False keeps the walk going, so that it does not end at the first emitter.
        return false;
    });
}

const std::string& ParticleEmitter::Name() const {
    return Object().Name();
}

Ref<ParticleSystem> ParticleEmitter::System() const {
    return GetComponentInParent<ParticleSystem>();
}

void ParticleEmitter::Play(WithChildren children) {
    const Ref<ParticleSystem> system = System();
    if (!system) return LogError("The emitter " + Object().Path() + " is in no particle system");
    played_children_.Clear();
    ForEach(children, [&](ParticleEmitter& emitter) {
        emitter.Restart(*system);
        // FinishIfDone waits for the emitters in this list; with itself among them, this one would
        // wait forever.
        if (&emitter != this) played_children_.Add(&emitter);
    });
}

void ParticleEmitter::Restart(ParticleSystem& system) {
    running_ = playing_ = busy_ = true;
    time_ = 0;
    owed_particles_ = 0;
    bursts_done_ = 0;
    start_step_ = system.step_;
    unfired_.Clear();
    for (int i = 0; i < events_.Count(); ++i) unfired_.Add(i);
    // One long frame may make several due at once.
    unfired_.Sort([&](int a, int b) { return events_[a].time < events_[b].time; });
    // An ended target would hold Anchor at the last place. Clearing it first lets the new play
    // start at the emitter's own object.
    if (!follow_) follow_ = nullptr;
    last_anchor_ = Anchor();
    image_ = SpriteImage::Find(image, "Particles");
    system.Run(*this);
}

// `running_` and the unfired events are left alone, so that FireEvents and FinishIfDone carry on.
void ParticleEmitter::Stop(WithChildren children) {
    ForEach(children, [](ParticleEmitter& emitter) { emitter.playing_ = false; });
}

void ParticleEmitter::Halt(WithChildren children) {
    ForEach(children, [](ParticleEmitter& emitter) {
        emitter.running_ = emitter.playing_ = emitter.busy_ = false;
        emitter.cloud_.Clear();
        emitter.unfired_.Clear();
    });
}

void ParticleEmitter::SetRenderMatrix(const Matrix4& matrix) {
    ForEach(WithChildren::Yes, [&](ParticleEmitter& emitter) { emitter.render_matrix_ = matrix; });
}

Vector3 ParticleEmitter::EmitterScale() const {
    return scale_ ? *scale_ : Object().WorldScale();
}

void ParticleEmitter::SetEmitterScale(Vector3 scale) {
    ForEach(WithChildren::Yes, [&](ParticleEmitter& emitter) { emitter.scale_ = scale; });
}

void ParticleEmitter::SetFollow(const Ref<SceneObject>& target) {
    ForEach(WithChildren::Yes, [&](ParticleEmitter& emitter) {
        emitter.follow_ = target;
        // The object this was called on stands in for the target, so emitters below keep their
        // offsets from it.
        emitter.follower_ = &Object();
    });
}

void ParticleEmitter::SetDarkness(float darkness) {
    ForEach(WithChildren::Yes, [&](ParticleEmitter& emitter) { emitter.darkness_ = Clamp01(darkness); });
}

Vector3 ParticleEmitter::Anchor() const {
    if (follow_.GetLifetime().HasEnded()) return last_anchor_;
    if (!follow_ || !follower_) return render_matrix_.TransformPoint(Object().Position());
    // With the identity matrix, a follower at x 10, this object at 12 and a target at 50 give 52.
    // Only the difference is transformed, so the matrix's translation plays no part.
    return follow_->Position() + render_matrix_.TransformVector(Object().Position() - follower_->Position());
}

void ParticleEmitter::Advance(float seconds) {
    // Taken first, because EmitBetween gives this anchor to the new particles.
    last_anchor_ = Anchor();
    // Runs before the emission, so that new particles are not aged by the step in which they are
    // born.
    cloud_.Advance(*this, seconds);
    const float before = std::exchange(time_, time_ + seconds);
    if (playing_ && !image.empty()) EmitBetween(before - delay, time_ - delay);
    FireEvents();
}

// Both times count from the end of the delay, so `from` is negative when the delay ends within the
// step.
void ParticleEmitter::EmitBetween(float from, float to) {
    if (to < 0) return;
    // A loop with a duration of 2 is due its third burst at 4, as 4 / 2 + 1. Several falling due
    // in one step emit a single burst.
    const int bursts_due = loop && duration > 0 ? ToInt(to / duration + 1) : 1;
    if (std::exchange(bursts_done_, bursts_due) < bursts_due) cloud_.Emit(*this, burst, last_anchor_);

    // Only time within the emission counts: with rate 30 and duration 1, a step from 0.9 to 1.1
    // owes 3 particles. What is not emitted now is carried over.
    owed_particles_ += rate * std::max((loop ? to : std::min(to, duration)) - std::max(from, 0.f), 0.f);
    const int count = ToInt(owed_particles_);
    owed_particles_ -= static_cast<float>(count);
    cloud_.Emit(*this, count, last_anchor_);
}

void ParticleEmitter::FireEvents() {
    // A handler that halts this emitter empties the list, and one that plays it again ends this round.
    const int64_t play = start_step_;
    while (start_step_ == play && !Object().IsDestroying()) {
        // The list is sorted by time, so this finds the earliest event due.
        const int due = unfired_.FindIndex([&](int index) { return events_[index].time <= time_; });
        if (due < 0) return;
        // Copied and taken off the list before the call, since the handler may change either list.
        const ParticleEvent event = events_[unfired_.TakeAt(due)];
        // With the last event the handler leaves its field before the call, so that one set during
        // the call is kept.
        const EventHandler handler = unfired_.IsEmpty() ? handler_.Take() : handler_;
        LogFailures([&] { handler(this, event.type, event.action, event.text); });
    }
}

void ParticleEmitter::FinishIfDone() {
    // At time 0 nothing has been emitted yet, so a play that is only a burst must not end there.
    // With delay 0.5, duration 1 and end time 2, it goes on until 2 unless stopped.
    const bool emits_on = playing_ && (loop || time_ == 0 || time_ < std::max(delay + duration, end_time_));
    if (!running_ || emits_on || cloud_.Count() > 0 || !unfired_.IsEmpty()) return;
    if (played_children_.Exists([](const Ref<ParticleEmitter>& child) { return child && child->running_; })) return;
    running_ = playing_ = busy_ = false;
}

void ParticleEmitter::AppendQuads(const ParticleLayer& layer) {
    if (!image_.texture || cloud_.Count() == 0 || !IsActiveAndEnabled()) return;
    const Shared<Texture>& replacement = layer.GetMaterial()->MainTexture();
    Mesh& mesh = *layer.GetMesh();
    // A replacement texture is drawn with the sprite's own texture coordinates, so it needs the
    // atlas's layout.
    const int slot = mesh.SlotFor(replacement ? replacement : image_.texture);
    if (slot >= 0) cloud_.AppendQuads(*this, {Anchor(), EmitterScale().XY(), 1 - darkness_, image_.uv, slot}, mesh);
}

}  // namespace zqd
