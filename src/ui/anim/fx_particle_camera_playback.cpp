/*
 * Plays the emitters of loaded effects. Most plays find the base emitter, choose an instance of
 * it, scale and place that instance, point its animation at the subjects, and then start both.
 * `Launch` starts them at once or after a delay. An emitter's PlayEmitter event comes back into
 * `PlayEffectEmitterProperty`, which is how chains continue.
 */
#include "base/log.h"
#include "engine/particles/particle_system.h"
#include "ui/anim/frame_animate.h"
#include "ui/anim/fx_particle_camera.h"

namespace zqd {
namespace {

constexpr char kClonePlay[] = "PlayEffectEmitterClone";

// Number 2 of "Hit" is named "Hit_CLONE_2".
std::string CloneName(const std::string& base, int number) {
    return Format("{0}{1}{2}", base, FxParticleCamera::EMITTER_CLONE_SUFFIX, number);
}

Ref<ParticleEmitter> AddCopy(const Ref<ParticleEmitter>& base, std::string name) {
    const Ref<ParticleEmitter> copy = base->System()->AddEmitterCopy(base);
    copy->Object().SetName(std::move(name));
    return copy;
}

Ref<ParticleEmitter> AddNumberedCopy(const Ref<ParticleEmitter>& base) {
    // The number comes from the emitters of the whole system, not from the copies of this one:
    // with three emitters present, the first copy ends in 4.
    return AddCopy(base, CloneName(base->Name(), base->System()->Emitters().Count() + 1));
}

// Matches the name exactly. If all of that name are busy, the new copy takes the same name, so
// later plays can reuse either.
Ref<ParticleEmitter> IdleInstance(const Ref<ParticleEmitter>& base, const std::string& name) {
    const Ref<ParticleEmitter> idle =
        base->System()->Emitters().Find([&](const auto& other) { return other->Name() == name && !other->IsBusy(); });
    return idle ? idle : AddCopy(base, name);
}

void ScaleAndPlace(ParticleEmitter& emitter, float scale, bool reverse, const Ref<SceneObject>& target, bool follow,
                   Vector3 offset = {}) {
    // Scaling comes first because the placement below divides by the applied scale. It happens
    // even without a target, when position and following stay as they are.
    const Vector3 applied = FxParticleCamera::UpdateEmitterScale(emitter, scale, reverse);
    if (!target) return;
    // Passing null ends the following left over from an earlier play, which would otherwise
    // compete with the position set below.
    emitter.SetFollow(follow ? target : nullptr);
    // A followed target decides the place, so `offset` has no effect then.
    if (follow) return;
    SceneObject& object = emitter.Object();
    object.SetPosition(
        FxParticleCamera::ConvertEmitterPosition(object.Position(), target->Position() + offset, applied));
}

void PlayNow(const List<Ref<ParticleEmitter>>& emitters, const List<Ref<FrameAnimate>>& animations) {
    for (const Ref<ParticleEmitter>& emitter : emitters) {
        // Both lists are checked because a delayed play may find its objects gone, and an emitter
        // without a `FrameAnimate` contributes a null.
        if (emitter && !emitter->IsDestroying()) emitter->Play();
    }
    for (const Ref<FrameAnimate>& animate : animations) {
        if (animate && !animate->IsDestroying()) animate->PlayAll();
    }
}

// The lists are taken by value because the routine outlives its caller's arguments; references
// would dangle after the wait.
Routine PlayLater(List<Ref<ParticleEmitter>> emitters, List<Ref<FrameAnimate>> animations, float delay) {
    co_await WaitSeconds(delay);
    PlayNow(emitters, animations);
}

}  // namespace

Ref<ParticleSystem> FxParticleCamera::RequireSystem(const char* operation, Id id) const {
    const Ref<ParticleSystem> system = SystemOf(id);
    // An empty id gives null without a warning.
    if (system || id.empty()) return system;
    LogWarning(Format("{0} : {1}:{2}", operation, GetEffect(id) ? "invalid particle" : "Effect Cache not found", id));
    return nullptr;
}

Ref<ParticleEmitter> FxParticleCamera::RequireEmitter(const char* operation, Id id, Id emitter) const {
    const Ref<ParticleSystem> system = RequireSystem(operation, id);
    if (!system) return nullptr;
    const Ref<ParticleEmitter> base = system->FindEmitter(emitter);
    if (!base) LogWarning(Format("{0} : invalid base Emitter:{1}", operation, emitter));
    return base;
}

void FxParticleCamera::Launch(const List<Ref<ParticleEmitter>>& emitters, const List<Ref<FrameAnimate>>& animations,
                              float delay) {
    // Written so that a negative or NaN delay also plays at once.
    if (!(delay > 0)) return PlayNow(emitters, animations);
    // Marked busy during the wait so that another play does not pick the same instance. Unlike the
    // animations, the emitters must not be null here.
    for (const Ref<ParticleEmitter>& emitter : emitters) emitter->SetBusy(true);
    StartRoutine(PlayLater(emitters, animations, delay));
}

// Returns the end time of the whole effect, not of this emitter, and does not add the delay.
float FxParticleCamera::PlayEffectEmitterProperty(Id id, Id emitter, Shared<FxEffectCallbackProperty> property,
                                                  delFxEvnetCallback callback, float delay) {
    const Shared<EffectCache> effect = GetEffect(id);
    const Ref<ParticleEmitter> base = effect && effect->Particle() ? effect->Particle()->FindEmitter(emitter) : nullptr;
    if (!base) {
        LogWarning(effect ? "PlayEffectEmitter : Invalid Emitter:" + emitter
                          : "PlayEffectEmitter : Effect Cache not found:" + id);
        return 0;
    }
    effect->SetCallbackProperty(property, std::move(callback));
    effect->SetEmitterCallback(*base);
    // Undoes the placement of the last play before this one is applied; without it, a play with no
    // target would appear at the previous target.
    effect->ResetEmitterPosition(*base);

    // Without a property the defaults apply: scale 1, no subject, no following.
    const FxEffectCallbackProperty given = property ? *property : FxEffectCallbackProperty();
    const auto info = given.GetEmitterInfo(emitter);
    const float scale = info ? info->m_EmitterScale : given.m_Scale;
    const bool reverse = info && info->m_Reverse;
    // With an info, the base is only scaled here, as the info's own objects decide the places
    // below.
    ScaleAndPlace(*base, scale, reverse, info ? nullptr : given.m_Self, given.m_UpdatePosition);
    if (!info || info->m_PositionObjects.IsEmpty()) {
        // The animation is prepared but not played, so that `Launch` delays it together with the
        // emitter. No subjects are passed, so "self" and "enemy" transitions are marked not to
        // start.
        Launch({base}, {PlayEffectAnimaton(*base, nullptr, nullptr, false)}, delay);
        return effect->m_ParticleEndTime;
    }

    List<Ref<ParticleEmitter>> instances;
    List<Ref<FrameAnimate>> animations;
    for (const Ref<SceneObject>& target : info->m_PositionObjects) {
        const int index = instances.Count();
        // The first target uses the emitter's own name and the others numbered ones: three targets
        // of "Hit" use "Hit", "Hit_CLONE_1" and "Hit_CLONE_2". Different names keep one play from
        // choosing the same instance twice.
        const Ref<ParticleEmitter> instance = IdleInstance(base, index == 0 ? emitter : CloneName(emitter, index));
        ScaleAndPlace(*instances.Add(instance), scale, reverse, target, info->m_UpdatePosition);
        animations.Add(PlayEffectAnimaton(*instance, given.m_Self, target, false));
    }
    // While the emitter itself is busy a copy stands in for it, and this play's events must still be reported.
    effect->SetEmitterCallback(*instances.First());
    Launch(instances, animations, delay);
    return effect->m_ParticleEndTime;
}

float FxParticleCamera::PlayEffectEmitterAll(Id id, Id emitter, bool follow, const Ref<SceneObject>& object,
                                             float scale) {
    const auto property = MakeShared<FxEffectCallbackProperty>();
    // The object travels as `m_Self` with no emitter info, which sends the play down the
    // single-instance path.
    property->m_Self = object;
    property->m_UpdatePosition = follow;
    property->m_Scale = scale;
    return PlayEffectEmitterProperty(id, emitter, property, {});
}

float FxParticleCamera::PlayEffectEmitterClone(Id id, Id emitter, float scale, bool reverse,
                                               const Ref<SceneObject>& target, bool follow, float delay,
                                               Ref<ParticleEmitter>* played) {
    // Cleared first, so a failed play does not leave the caller with an old emitter.
    if (played) *played = nullptr;
    const Ref<ParticleEmitter> base = RequireEmitter(kClonePlay, id, emitter);
    if (!base) return 0;
    // Looks for the name anywhere in the other's name, so that the base and its numbered copies
    // all qualify.
    Ref<ParticleEmitter> instance = base->System()->Emitters().Find(
        [&](const auto& other) { return other->Name().find(emitter) != std::string::npos && !other->IsBusy(); });
    if (!instance) instance = AddNumberedCopy(base);
    ScaleAndPlace(*instance, scale, reverse, target, follow);
    Launch({instance}, {PlayEffectAnimaton(*instance, nullptr, target, false)}, delay);
    if (played) *played = instance;
    // Looked up under the base's name, because end times are measured at load, before copies
    // exist.
    return GetEffectEndTime(id, emitter);
}

float FxParticleCamera::PlayEffectEmitterStaticName(Id id, Id emitter, Id static_name, float scale, bool reverse,
                                                    const Ref<SceneObject>& target, bool follow, Vector3 offset) {
    const Ref<ParticleEmitter> base = RequireEmitter("PlayEffectEmitterStatic", id, emitter);
    if (!base) return 0;
    // There is no busy check: an instance still running from the last call is started over.
    Ref<ParticleEmitter> instance = static_name.empty() ? base : base->System()->FindEmitter(static_name);
    if (!instance) instance = AddCopy(base, static_name);
    ScaleAndPlace(*instance, scale, reverse, target, follow, offset);
    instance->Play();
    PlayEffectAnimaton(*instance, nullptr, target, true);
    return GetEffectEndTime(id, emitter);
}

float FxParticleCamera::PlayEffectAll(Id id, bool follow, const Ref<SceneObject>& target, float emitter_scale) {
    const Ref<ParticleSystem> system = RequireSystem("PlayEffectAll", id);
    if (!system) return 0;
    // The entry is known to exist, since `RequireSystem` found its system.
    const float end_time = GetEffect(id)->m_ParticleEndTime;
    List<Ref<FrameAnimate>> animations;
    for (const Ref<ParticleEmitter>& emitter : system->Emitters()) {
        // 0, the default, keeps the scales that the emitters already have.
        if (emitter_scale != 0) UpdateEmitterScale(*emitter, emitter_scale, false);
        animations.Add(emitter->GetComponent<FrameAnimate>());
    }
    if (follow && target) system->SetFollow(target);
    system->Play();
    // The emitter list is empty because the system has just played them itself. "self" and "enemy"
    // transitions keep the subjects of earlier plays.
    PlayNow({}, animations);
    return end_time;
}

Ref<ParticleEmitter> FxParticleCamera::CreateEmitterClone(Id id, Id emitter) {
    const Ref<ParticleEmitter> base = RequireEmitter(kClonePlay, id, emitter);
    if (!base) return nullptr;
    const Ref<ParticleEmitter> copy = AddNumberedCopy(base);
    // Gives the copy the system's scale, unmirrored, whatever the base was last played with.
    UpdateEmitterScale(*copy, 1, false);
    return copy;
}

void FxParticleCamera::CreateAllEmitterClones(Id id, int count) {
    const Ref<ParticleSystem> system = RequireSystem(kClonePlay, id);
    if (!system) return;
    for (const Ref<ParticleEmitter>& emitter : system->Emitters()) {
        for (int i = 0; i < count; ++i) CreateEmitterClone(id, emitter->Name());
    }
}

void FxParticleCamera::ClearEffectCallback(Id id) {
    if (const Shared<EffectCache> effect = GetEffect(id)) effect->ClearCallback();
}

Ref<FrameAnimate> FxParticleCamera::PlayEffectAnimaton(ParticleEmitter& emitter, const Ref<SceneObject>& self,
                                                       const Ref<SceneObject>& enemy, bool play) {
    const Ref<FrameAnimate> animate = emitter.GetComponent<FrameAnimate>();
    if (!animate) return nullptr;
    for (const Shared<FrameTransition>& transition : animate->transitions) {
        if (transition->name != "self" && transition->name != "enemy") continue;
        const Ref<SceneObject>& subject = transition->name == "self" ? self : enemy;
        // Written at every call, so a subject missing from one play does not hold the transition
        // back in the next. Without a subject the old one stays set, but the transition is marked
        // not to start.
        transition->donotStartPlayAll = !subject;
        if (subject) transition->SetMainSubject(subject);
    }
    if (play) animate->PlayAll();
    return animate;
}

}  // namespace zqd
