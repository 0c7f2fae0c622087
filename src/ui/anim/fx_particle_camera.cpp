/*
 * Loads particle effects into a map keyed by cache id and sets their draw order and size to match
 * the interface. A load measures the camera view into static fields, makes the system under one of
 * the effect layers, and lets its cache entry assign render queues and scale. The scale functions
 * read those static fields, so the view has to be measured before them. Stopping, halting and
 * destroying look the effect up by the same id and do nothing when it is unknown.
 */
#include "ui/anim/fx_particle_camera.h"
#include "system/shell.h"

#include "base/checked.h"
#include "base/log.h"
#include "engine/assets/asset_bundle.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/describe.h"
#include "engine/scene/scene.h"
#include "engine/toolkit/ui_root.h"
#include "qjlib/qjx_bytes.h"
#include "system/bundles/zqd_asset_loaders.h"
#include "ui/anim/frame_animate.h"
#include "ui/set_resolution.h"

namespace zqd {
namespace {

constexpr int kBandWidth = 1000;

// The height seen at a distance of 1 for a vertical angle: 90 degrees give 2 * tan(45°) = 2.
// Multiplying by a distance gives the height seen there.
float ViewHeight(float degrees) {
    return 2 * std::tan(degrees * kPi / 180 / 2);
}

// Judges by the cache id, so a custom id that starts with "UI_" selects the ui kind whatever the
// effect id is.
eBUNDLE_EFFECT_KIND KindOf(std::string_view cache_id) {
    if (cache_id.starts_with("UI_")) return eBUNDLE_EFFECT_KIND::ui;
    return cache_id.starts_with("SC_") ? eBUNDLE_EFFECT_KIND::sc : eBUNDLE_EFFECT_KIND::skill;
}

Matrix4 Scaling(Vector3 scale) {
    return Matrix4::Compose({}, {}, scale);
}

// Flattens z to 0 before measuring the distance to the camera, so an effect's authored depth
// affects its size only through the length of `authored_position`.
Vector3 FitToScreen(ParticleSystem& system, Vector3 authored_position, bool use_screen_scale) {
    const Vector3 position = system.Object().Position().WithZ(0);
    system.Object().SetPosition(position);
    const float distance = Distance(FxParticleCamera::MAIN_CAMERA_POSITION, position);
    return FxParticleCamera::UpdateParticleScale(system, authored_position.Magnitude(), distance, use_screen_scale);
}

}  // namespace

ZQD_DESCRIBE(FxParticleCamera) {
    ZQD_OPTIONAL_FIELDS(m_MainCamera, m_EffectLayer);
}

Ref<FxParticleCamera> FxParticleCamera::Find() {
    // Searches the scene only while no instance is held; `OnCreated` normally fills it in first.
    if (!_instance) _instance = Scene::FindComponent<FxParticleCamera>();
    if (!_instance) LogWarning("FxParticleCamera instance not yet!");
    return _instance;
}

void FxParticleCamera::OnCreated() {
    _instance = this;
}

// The layers are taken as the scene has set them up, for `ResetLayer` to restore.
void FxParticleCamera::OnStart() {
    // Only a root object is kept; one with a parent shares its parent's fate.
    if (!Object().Parent()) Object().KeepAcrossScenes();
    MeasureView();
    mEffectLayerDefaultLayer.Clear();
    // An empty slot records 0 so that indexes stay in step with `m_EffectLayer`.
    for (const Ref<SceneObject>& layer : m_EffectLayer) mEffectLayerDefaultLayer.Add(layer ? layer->Layer() : 0);
}

// Also before each load, as the window may have changed.
void FxParticleCamera::MeasureView() const {
    const Ref<UIRoot> root = UIRoot::First();
    // A camera that has been set wins over the root's. With neither, the earlier measures stay;
    // while they are still 0, `UpdateParticleScale` falls back to a ratio of 1.
    const Ref<Camera> camera = m_MainCamera || !root ? m_MainCamera : root->FittedCamera();
    if (!camera) return;
    const Vector3 position = camera->Object().Position();
    const Vector3 scale = UIRoot::Scale();
    // Dividing by the root's scale turns world units into interface units: z = -2 at a scale of
    // 0.004 becomes -500.
    MAIN_CAMERA_POSITION = {position.x / scale.x, position.y / scale.y, position.z / scale.z};
    TEMPLATE_FOV_HEIGHT = ViewHeight(PARTICLE_TEMPLATE_FOV);
    BASE_RESOLUTION_FOV_HEIGHT = ViewHeight(SetResolution::BASE_FOV);
    CAM_FOV_HEIGHT = ViewHeight(camera->FieldOfView());
}

Shared<FxParticleCamera::EffectCache> FxParticleCamera::GetEffect(Id id) const {
    // Uses find rather than the index operator, which would insert an empty entry for an unknown
    // id.
    const auto found = mEffectCacheList.find(id);
    return found == mEffectCacheList.end() ? nullptr : found->second;
}

Ref<ParticleSystem> FxParticleCamera::SystemOf(Id id) const {
    const Shared<EffectCache> effect = GetEffect(id);
    return effect ? effect->Particle() : nullptr;
}

bool FxParticleCamera::ContainEmitter(Id id, Id emitter) const {
    const Shared<EffectCache> effect = GetEffect(id);
    return effect && effect->ContainEmitter(emitter);
}

float FxParticleCamera::GetEffectEndTime(Id id, Id emitter) const {
    const Shared<EffectCache> effect = GetEffect(id);
    return effect ? effect->GetEmitterEndTime(emitter) : 0;
}

bool FxParticleCamera::LoadEffectImmediate(Id effect_id, int base_render_queue, bool use_screen_scale, int layer_index,
                                           Id custom_id, const Shared<AssetBundle>& bundle) {
    if (effect_id.empty()) return false;
    Id cache_id = custom_id.empty() ? effect_id : custom_id;
    // Success is reported for an effect that is already there, but the queue, scale and layer of
    // this call are not applied to it.
    if (GetEffect(cache_id)) return true;
    const Ref<ParticleSystem> system = MakeSystem(effect_id, cache_id, layer_index, bundle);
    if (!system) {
        LogWarning(Format("LoadEffectImmediate:Particle Not Loaded:{0}", effect_id));
        return false;
    }
    AddEffect(cache_id, system, base_render_queue, std::nullopt, use_screen_scale);
    return true;
}

void FxParticleCamera::LoadEffectImmediateMultiRenderQueue(Id effect_id, BandQueues bands, bool use_screen_scale,
                                                           int layer_index, Id custom_id, bool check_under_4000,
                                                           int base_render_queue, const Shared<AssetBundle>& bundle) {
    Id cache_id = custom_id.empty() ? effect_id : custom_id;
    if (effect_id.empty() || GetEffect(cache_id)) return;
    const Ref<ParticleSystem> system = MakeSystem(effect_id, cache_id, layer_index, bundle);
    if (!system) return;
    const auto is_low = [](const Shared<ParticleLayer>& layer) { return layer->TemplateQueue() < 4 * kBandWidth; };
    // One layer below 4000 is enough to band the whole effect. With the check on, layers at 3100
    // and 4200 are banded, while 4100 and 4200 go by the base queue.
    const bool is_banded = !check_under_4000 || system->Layers().Exists(is_low);
    AddEffect(cache_id, system, base_render_queue, is_banded ? std::optional(bands) : std::nullopt, use_screen_scale);
}

Ref<ParticleSystem> FxParticleCamera::MakeSystem(Id effect_id, Id cache_id, int layer_index,
                                                 const Shared<AssetBundle>& bundle) const {
    // An index outside the list falls back to the first layer.
    const Ref<SceneObject> parent = m_EffectLayer.AtOr(layer_index, m_EffectLayer.First());
    const Shared<ZQDEffectAsset> loader = ZQDBundleManager::GetAsset<ZQDEffectAsset>();
    // The kind matters only here; a given bundle is searched by effect id alone.
    if (!bundle) return loader->MakeParticle(parent, KindOf(cache_id), effect_id);

    const Ref<ParticleSystem> system = loader->MakeParticleFromBundle(bundle, parent, effect_id);
    if (!system || !Shell::Current().IsBattleTest()) return system;
    // Only in a battle test may the bundle's own image replace the atlas. A missing or unreadable
    // image leaves the system as it was made.
    if (const Shared<TextAsset> image = bundle->Load<TextAsset>("ParticleSystemImage.bytes")) {
        if (const Shared<Texture> atlas = QJX_Bytes::ImageLoad(image, false)) system->SetTextureAtlas(atlas);
    }
    return system;
}

// Needs a system that exists and has a parent, as both are dereferenced. The queue fields are
// filled in before `LoadedParticle`, which reads them to choose between banded and consecutive
// queues.
void FxParticleCamera::AddEffect(Id cache_id, const Ref<ParticleSystem>& system, int base_render_queue,
                                 std::optional<BandQueues> bands, bool use_screen_scale) {
    const Shared<EffectCache> effect = mEffectCacheList[cache_id] = MakeShared<EffectCache>();
    effect->m_ID = cache_id;
    effect->m_BaseRenderQueue = base_render_queue;
    effect->m_BaseMultipleRenderQueue = bands;
    MeasureView();
    effect->LoadedParticle(system, use_screen_scale);
    // Takes the parent's present layer, so an effect loaded after `SetLayer` is drawn with the
    // others beneath that parent.
    system->Object().SetLayerRecursively(system->Object().Parent()->Layer());
}

void FxParticleCamera::UpdateRenderQueue(Id id, int first_queue) {
    const Ref<FxParticleCamera> camera = Find();
    if (const Ref<ParticleSystem> system = camera ? camera->SystemOf(id) : nullptr)
        UpdateRenderQueue(*system, first_queue);
}

void FxParticleCamera::UpdateRenderQueue(ParticleSystem& system, int first_queue) {
    // A negative queue means that the layers keep the queues they have.
    if (first_queue < 0) return;
    // A system has one layer for each template queue.
    List<Shared<ParticleLayer>> layers = system.Layers();
    // Sorting keeps the authored drawing order while the queues become consecutive. From 3000,
    // templates 2500 and 1000 get 3002 and 3001; 3000 itself is not used, as the increment comes
    // first.
    layers.Sort([](const auto& a, const auto& b) { return a->TemplateQueue() < b->TemplateQueue(); });
    for (const Shared<ParticleLayer>& layer : layers) layer->SetRenderQueue(++first_queue);
}

void FxParticleCamera::UpdateRenderQueueMulti(ParticleSystem& system, BandQueues bands) {
    for (const Shared<ParticleLayer>& layer : system.Layers()) {
        // Template 3050 is in band 3 with an offset of 50, so a `bands[2]` of 3200 gives 3250.
        // From 4000 up everything counts as band 4, so 5200 becomes `bands[3]` + 1200. Layers
        // below 1000 are left alone.
        const int band = std::min(layer->TemplateQueue() / kBandWidth, 4);
        if (band >= 1) layer->SetRenderQueue(bands[band - 1] + layer->TemplateQueue() - band * kBandWidth);
    }
}

Vector3 FxParticleCamera::UpdateParticleRender(const Ref<ParticleSystem>& system, Vector3 authored_position,
                                               int first_queue, bool use_screen_scale) {
    if (!system) return Vector3::One();
    UpdateRenderQueue(*system, first_queue);
    return FitToScreen(*system, authored_position, use_screen_scale);
}

Vector3 FxParticleCamera::UpdateParticleRenderMulti(const Ref<ParticleSystem>& system, Vector3 authored_position,
                                                    BandQueues bands, bool use_screen_scale) {
    if (!system) return Vector3::One();
    UpdateRenderQueueMulti(*system, bands);
    return FitToScreen(*system, authored_position, use_screen_scale);
}

// An effect at the origin is drawn in the interface's units.
Vector3 FxParticleCamera::UpdateParticleScale(ParticleSystem& system, float authored_distance, float current_distance,
                                              bool use_screen_scale) {
    // The height that the template camera saw at the authored distance. An effect authored at the
    // origin has no such distance and uses the interface's base height instead.
    const float authored = authored_distance > 0 ? TEMPLATE_FOV_HEIGHT * authored_distance : UIRoot::kBaseSize.y;
    const float seen = (use_screen_scale ? CAM_FOV_HEIGHT : BASE_RESOLUTION_FOV_HEIGHT) * current_distance;
    // The ratio keeps the share of the view that the effect was authored to fill. With 5 authored,
    // 10 seen and a root scale of 0.5, the scale is 0.5 * 10 / 5 = 1. A height of 0 on either side
    // gives a ratio of 1, which also avoids a division by zero.
    const Vector3 scale = Vector3::One() * UIRoot::Scale().y * (seen > 0 && authored > 0 ? seen / authored : 1);
    system.SetRenderMatrix(Scaling(scale));
    system.SetParticleScale(scale);
    return scale;
}

Vector3 FxParticleCamera::UpdateEmitterScale(ParticleEmitter& emitter, float scale, bool reverse) {
    // Builds on the system's scale, so the system must have been scaled first. System scale 2 and
    // emitter scale 1.5 give 3; reversed, only x is negated, which mirrors the emitter.
    const float size = emitter.System()->ParticleScale().y * scale;
    const Vector3 applied(reverse ? -size : size, size, size);
    emitter.SetRenderMatrix(Scaling(applied));
    emitter.SetEmitterScale(applied);
    return applied;
}

Vector3 FxParticleCamera::ConvertEmitterPosition(Vector3 emitter_position, Vector3 target_position, Vector3 scale) {
    if (scale.x == 0 || scale.y == 0) return emitter_position;
    // The emitter's matrix multiplies positions by its scale, so the target is divided by it
    // beforehand. Target x = 30 at scale -3 becomes -10, which also lands a mirrored emitter on
    // its target. z stays the emitter's own.
    return {target_position.x / scale.x, target_position.y / scale.y, emitter_position.z};
}

void FxParticleCamera::StopEffect() {
    for (const auto& [id, effect] : mEffectCacheList) StopEffect(id);
}

void FxParticleCamera::StopEffect(Id id) {
    if (const Ref<ParticleSystem> system = SystemOf(id)) system->Stop();
}

void FxParticleCamera::StopEffect(Id id, Id emitter) {
    const Ref<ParticleSystem> system = SystemOf(id);
    if (const Ref<ParticleEmitter> found = system ? system->FindEmitter(emitter) : nullptr) found->Stop();
}

void FxParticleCamera::HaltEffect() {
    for (const auto& [id, effect] : mEffectCacheList) HaltEffect(id);
}

void FxParticleCamera::HaltEffect(Id id) {
    if (const Ref<ParticleSystem> system = SystemOf(id)) system->Halt();
}

void FxParticleCamera::HaltEffect(Id id, Id emitter) {
    const Ref<ParticleSystem> system = SystemOf(id);
    const Ref<ParticleEmitter> found = system ? system->FindEmitter(emitter) : nullptr;
    // An emitter that is not playing is left alone, and so is its animation.
    if (!found || !found->IsPlaying()) return;
    found->Halt();
    if (const Ref<FrameAnimate> animate = found->GetComponent<FrameAnimate>()) animate->StopAnim();
}

void FxParticleCamera::DestroyEffect(Id id) {
    // The entry leaves the map before it is destroyed, so a lookup made meanwhile no longer finds
    // it; the extracted node keeps it alive until the call returns.
    if (const auto entry = mEffectCacheList.extract(id)) entry.mapped()->Destroy();
}

void FxParticleCamera::DestroyEffectAll() {
    // Empties the map first, so the loop runs over a separate one that nothing called from
    // `Destroy` can change.
    for (const auto& [id, effect] : std::exchange(mEffectCacheList, {})) effect->Destroy();
}

void FxParticleCamera::SetLayer(int layer_index, int render_layer) {
    if (const Ref<SceneObject> layer = m_EffectLayer.AtOr(layer_index)) layer->SetLayerRecursively(render_layer);
}

void FxParticleCamera::ResetLayer(int layer_index) {
    // Does nothing until `OnStart` has recorded the layers.
    if (mEffectLayerDefaultLayer.HasIndex(layer_index)) SetLayer(layer_index, mEffectLayerDefaultLayer[layer_index]);
}

}  // namespace zqd
