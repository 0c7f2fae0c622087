/*
 * Keeps one loaded particle system together with its measured end times and the callback of its
 * current play. Loading applies render queues and scale first, then measures either the chain of
 * emitters that starts at "Act" or every emitter in turn. During a play, an emitter's event either
 * reports an action or goes back through the camera singleton to play the next emitter. The
 * callback and property must therefore be stored before the emitter starts.
 */
#include "engine/particles/particle_system.h"
#include "ui/anim/frame_animate.h"
#include "ui/anim/fx_particle_camera.h"

namespace zqd {
namespace {

using EffectCache = FxParticleCamera::EffectCache;

// Transitions run alongside the particles, so the latest end wins: particles ending at 1.5 and a
// transition ending at 2 give 2.
float EndTimeOf(const ParticleEmitter& emitter) {
    float end_time = emitter.EndTime();
    const Ref<FrameAnimate> animate = emitter.GetComponent<FrameAnimate>();
    if (!animate) return end_time;
    for (const Shared<FrameTransition>& transition : animate->transitions) {
        for (const Shared<AnimParams>& params : transition->animParams)
            end_time = std::max(end_time, params->EndTime());
    }
    return end_time;
}

// Looks at the first event only; a PlayEmitter event further down the list does not make a chain.
bool ChainsOn(const ParticleEmitter& emitter) {
    return !emitter.Events().IsEmpty() && emitter.Events().First().type == eFxEventCallbackType::PlayEmitter;
}

}  // namespace

void EffectCache::LoadedParticle(const Ref<ParticleSystem>& system, bool use_screen_scale) {
    m_ParticleEndTime = 0;
    if (!system) return;
    mParticle = system;
    // Read before the render update, which sets the system's z to 0 and would lose the authored
    // distance.
    const Vector3 authored = system->Object().Position();
    if (m_BaseMultipleRenderQueue) {
        UpdateParticleRenderMulti(system, authored, *m_BaseMultipleRenderQueue, use_screen_scale);
    } else {
        UpdateParticleRender(system, authored, m_BaseRenderQueue, use_screen_scale);
    }

    mEmitterCacheList.Clear();
    const Ref<ParticleEmitter> act = system->FindEmitter(FxEmitterNameConst::SKILL_ACT);
    if (act && ChainsOn(*act)) return MeasureChain(act);
    // Without a chain the end times are summed: emitters ending at 1 and 2 give 3.
    for (const Ref<ParticleEmitter>& emitter : system->Emitters()) {
        m_ParticleEndTime += mEmitterCacheList.Add({emitter->Name(), EndTimeOf(*emitter)}).m_EndTime;
    }
}

// Follows the first event of each emitter. If "Act" ends at 2 and at 0.5 starts an emitter that
// ends at 3, the result is max(2, 0.5 + 3) = 3.5.
void EffectCache::MeasureChain(Ref<ParticleEmitter> emitter) {
    float elapsed = 0;
    // The emitter count bounds the walk, so a chain that leads back to itself still ends.
    for (int links = mParticle->Emitters().Count(); links > 0; --links) {
        const float end_time = emitter ? mEmitterCacheList.Add({emitter->Name(), EndTimeOf(*emitter)}).m_EndTime : 0;
        m_ParticleEndTime = std::max(m_ParticleEndTime, elapsed + end_time);
        if (!emitter || !ChainsOn(*emitter)) return;
        const ParticleEvent& link = emitter->Events().First();
        elapsed += link.time;
        emitter = mParticle->FindEmitter(link.text);
    }
}

void EffectCache::Destroy() {
    const Ref<ParticleSystem> system = std::exchange(mParticle, nullptr);
    if (!system) return;
    system->Halt();
    system->Object().Destroy();
}

bool EffectCache::ContainEmitter(Id name) const {
    return mEmitterCacheList.Exists([&](const EmitterCache& emitter) { return emitter.m_EmitterName == name; });
}

float EffectCache::GetEmitterEndTime(Id name) const {
    return mEmitterCacheList.Find([&](const EmitterCache& emitter) { return emitter.m_EmitterName == name; }).m_EndTime;
}

void EffectCache::SetCallbackProperty(Shared<FxEffectCallbackProperty> property, delFxEvnetCallback callback) {
    mCallbackProperty = std::move(property);
    mEventCallback = std::move(callback);
}

void EffectCache::SetEmitterCallback(ParticleEmitter& emitter) {
    if (!emitter.Events().IsEmpty()) emitter.SetEventHandler(Bind(this, &EffectCache::OnEffectCallback));
}

void EffectCache::ResetEmitterPosition(ParticleEmitter& emitter) {
    const Vector3 position = emitter.Object().Position();
    // The position is stored at the first play under the emitter's name, and later plays return x
    // and y to it. The current z is kept.
    emitter.Object().SetPosition(
        mEmitterOrgPosition.try_emplace(emitter.Name(), position).first->second.WithZ(position.z));
    emitter.SetFollow(nullptr);
}

void EffectCache::ClearCallback() {
    // The property is shared, so its other holders see the emitter infos vanish as well.
    if (mCallbackProperty) mCallbackProperty->Clear();
    SetCallbackProperty(nullptr, {});
    if (!mParticle) return;
    for (const Ref<ParticleEmitter>& emitter : mParticle->Emitters()) emitter->SetEventHandler({});
}

void EffectCache::OnEffectCallback(Ref<ParticleEmitter>, eFxEventCallbackType type, eFxEventCallbackActionType action,
                                   std::string text) {
    // The callback may destroy this effect.
    const delFxEvnetCallback callback = mEventCallback;
    if (type == eFxEventCallbackType::DoAction) return callback(action);
    // Passing on the same property and callback lets the whole chain report to one caller.
    if (type == eFxEventCallbackType::PlayEmitter)
        Instance().PlayEffectEmitterProperty(m_ID, text, mCallbackProperty, callback);
}

}  // namespace zqd
