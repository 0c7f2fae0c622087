/*
 * Keeps a list of running emitters and works on it in each update and drawing. Run puts an emitter
 * into the list, OnUpdate advances and finishes those in it and drops the stopped ones, and Draw
 * refills the layers' meshes from it. While the list is empty the system is idle and its updates
 * rest, until Run wakes it. Play, Stop and Halt reach the top emitters through a list that is
 * gathered again only when the hierarchy has changed.
 */
#include "engine/particles/particle_system.h"

#include <algorithm>
#include <limits>

#include "engine/scene/describe.h"
#include "engine/scene/hierarchy_version.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"
#include "engine/scene/update_rest.h"

namespace zqd {
namespace {

// The search goes no deeper once an object has an emitter, so emitters nested below it are left
// out. The object passed in counts too: with an emitter of its own, that is the only one
// collected.
void CollectTopEmitters(const SceneObject& object, List<Ref<ParticleEmitter>>& emitters) {
    if (const Ref<ParticleEmitter> emitter = object.GetComponent<ParticleEmitter>()) {
        emitters.Add(emitter);
        return;
    }
    for (const SceneObject* child : object.RawChildren()) CollectTopEmitters(*child, emitters);
}

}  // namespace

ZQD_DESCRIBE(ParticleSystem) {
    ZQD_FIELDS(play_on_start_);
    ZQD_COPIED_FIELDS(scale_, texture_atlas_);
}

List<Ref<ParticleEmitter>> ParticleSystem::Emitters() const {
    return KeptEmitters();
}

// A component destroyed alone changes the hierarchy's version; one destroyed with its object stays found until the
// object is freed, which destroys the emitter.
const List<Ref<ParticleEmitter>>& ParticleSystem::KeptEmitters() const {
    if (emitters_places_ == ParticleEmitter::places_changed_ && emitters_hierarchy_ == HierarchyVersion())
        return emitters_;
    emitters_.Clear();
    CollectTopEmitters(Object(), emitters_);
    emitters_places_ = ParticleEmitter::places_changed_;
    emitters_hierarchy_ = HierarchyVersion();
    return emitters_;
}

List<Ref<ParticleEmitter>> ParticleSystem::AllEmitters() const {
    return GetComponentsInChildren<ParticleEmitter>(Inactive::Include);
}

Ref<ParticleEmitter> ParticleSystem::FindEmitter(std::string_view name) const {
    return KeptEmitters().Find([&](const Ref<ParticleEmitter>& emitter) { return emitter->Name() == name; });
}

Ref<ParticleEmitter> ParticleSystem::AddEmitterCopy(const Ref<ParticleEmitter>& original,
                                                    const Ref<SceneObject>& parent) {
    return CloneObjectOf(original, parent ? parent : original->Object().Parent());
}

const List<Shared<ParticleLayer>>& ParticleSystem::Layers() {
    const ClassInfo& emitters = ParticleEmitter::StaticClass();
    // The callback returns false even for an emitter, so that the search does not end at the
    // first.
    Object().FirstComponentBelow([&](Component& component) {
        if (!component.IsA(emitters)) return false;
        const auto& emitter = static_cast<const ParticleEmitter&>(component);
        if (!emitter.image.empty()) AddLayer(emitter.queue);
        return false;
    });
    return layers_;
}

// Emitters of the same queue share one layer. A new layer gets the present atlas here, since
// SetTextureAtlas reaches only the layers that exist already.
void ParticleSystem::AddLayer(int template_queue) {
    if (layers_.Exists([&](const auto& layer) { return layer->TemplateQueue() == template_queue; })) return;
    layers_.Add(MakeShared<ParticleLayer>(template_queue))->GetMaterial()->SetMainTexture(texture_atlas_);
}

void ParticleSystem::SetTextureAtlas(const Shared<Texture>& texture) {
    texture_atlas_ = texture;
    for (const Shared<ParticleLayer>& layer : layers_) layer->GetMaterial()->SetMainTexture(texture);
}

void ParticleSystem::SetRenderMatrix(const Matrix4& matrix) {
    for (const Ref<ParticleEmitter>& emitter : KeptEmitters()) emitter->SetRenderMatrix(matrix);
}

void ParticleSystem::SetParticleScale(Vector3 scale) {
    scale_ = scale;
    for (const Ref<ParticleEmitter>& emitter : KeptEmitters()) emitter->SetEmitterScale(scale);
}

// Nested and inactive emitters get the target as well, unlike in the calls that go through
// KeptEmitters.
void ParticleSystem::SetFollow(const Ref<SceneObject>& target) {
    for (const Ref<ParticleEmitter>& emitter : AllEmitters()) {
        emitter->follow_ = target;
        emitter->follower_ = &Object();
    }
}

void ParticleSystem::Play() {
    // Loops over a copy, because the kept list would be cleared under the loop if a lookup
    // gathered it again meanwhile.
    for (const Ref<ParticleEmitter>& emitter : Emitters()) {
        if (emitter->AutoPlay()) emitter->Play();
    }
}

void ParticleSystem::Stop() {
    for (const Ref<ParticleEmitter>& emitter : KeptEmitters()) emitter->Stop();
}

void ParticleSystem::Halt() {
    for (const Ref<ParticleEmitter>& emitter : KeptEmitters()) emitter->Halt();
}

void ParticleSystem::Run(ParticleEmitter& emitter) {
    if (!emitter.image.empty()) AddLayer(emitter.queue);
    // An emitter stands in the list once at most; twice, it would be advanced and drawn double.
    if (std::ranges::find(running_, &emitter, &Ref<ParticleEmitter>::Get) == running_.end()) {
        running_.emplace_back(&emitter);
    }
    SetIdle(false);
    SetUpdatesResting(*this, false);
}

void ParticleSystem::OnEnabled() {
    // Without a running emitter it draws nothing.
    SetIdle(running_.empty());
    SetDrawn(true);
}

void ParticleSystem::OnDisabled() {
    SetDrawn(false);
}

void ParticleSystem::OnStart() {
    if (play_on_start_) Play();
}

void ParticleSystem::OnUpdate() {
    // An emitter whose start_step_ equals the new count is skipped below and first advances in the
    // next update: with both at 8, it waits for step 9.
    ++step_;
    // An event may play, halt or destroy anything here, so the list can grow meanwhile.
    for (size_t i = 0; i < running_.size() && IsActiveAndEnabled(); ++i) {
        // Fetched by index each time, because an emitter added during Advance can move the
        // vector's elements.
        ParticleEmitter* emitter = running_[i].Get();
        if (emitter && emitter->running_ && emitter->start_step_ != step_) emitter->Advance(Time::Delta());
    }
    // Backwards, because children follow their parents, which wait for them.
    for (size_t i = running_.size(); i-- > 0;) {
        if (running_[i]) running_[i]->FinishIfDone();
    }
    // The list shrinks only here, after both loops, so their indices stay good. Until then it can
    // hold stopped or destroyed emitters, which is why Draw tests for null.
    std::erase_if(running_, [](const Ref<ParticleEmitter>& emitter) { return !emitter || !emitter->running_; });
    SetIdle(running_.empty());
    // Nothing to advance until an emitter plays again, which wakes the system in its place among the updates.
    SetUpdatesResting(*this, running_.empty());
}

int ParticleSystem::DrawLayer() const {
    return Object().Layer();
}

// Its layers' queues, while it draws: a cover above them all hides it, and it keeps running unseen.
int ParticleSystem::TopRenderQueue() const {
    int top = std::numeric_limits<int>::min();
    if (running_.empty()) return top;
    // Layers without a running emitter count too: with queues 3000 and 3010 the result is 3010,
    // even if only the first has anything to show.
    for (const Shared<ParticleLayer>& layer : layers_) top = std::max(top, layer->RenderQueue());
    return top;
}

void ParticleSystem::Draw(DrawList& list) {
    if (running_.empty()) return;
    for (const Shared<ParticleLayer>& layer : layers_) {
        layer->GetMesh()->Clear();
        for (const Ref<ParticleEmitter>& emitter : running_) {
            // An emitter draws only in the layer of its own queue, so one whose queue has no layer
            // adds no quads.
            if (emitter && emitter->queue == layer->TemplateQueue()) emitter->AppendQuads(*layer);
        }
        list.Add(layer->GetMesh(), layer->GetMaterial(), layer->RenderQueue(), Matrix4::Identity());
    }
}

}  // namespace zqd
