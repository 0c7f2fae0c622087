#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>

#include "engine/particles/particle_emitter.h"
#include "ui/anim/fx_effect_callback_property.h"

namespace zqd {

class AssetBundle;
class Camera;
class FrameAnimate;

// Loads particle effects by id, draws them between the interface's panels, and plays their emitters. An effect stays
// until somebody destroys it. Every play returns the seconds to wait for, or 0 with a warning.
//
//     FxParticleCamera::Instance().LoadEffectImmediate("UI_GetItem", m_Panel->StartingRenderQueue());
//     FxParticleCamera::Instance().PlayEffectEmitterAll("UI_GetItem", "Act", false, m_Icon);
class FxParticleCamera : public Component {
    ZQD_COMPONENT(FxParticleCamera, Component);

public:
    using Id = const std::string&;
    using delFxEvnetCallback = Delegate<void(eFxEventCallbackActionType)>;
    // For the template queues from 1000, 2000, 3000 and 4000.
    using BandQueues = std::array<int, 4>;

    // One loaded effect.
    class EffectCache : public Trackable {
    public:
        struct EmitterCache {
            std::string m_EmitterName;
            float m_EndTime = 0;
        };

        const Ref<ParticleSystem>& Particle() const { return mParticle; }
        void LoadedParticle(const Ref<ParticleSystem>& system, bool use_screen_scale);
        void Destroy();
        bool ContainEmitter(Id name) const;
        float GetEmitterEndTime(Id name) const;

        void SetCallbackProperty(Shared<FxEffectCallbackProperty> property, delFxEvnetCallback callback);
        void SetEmitterCallback(ParticleEmitter& emitter);
        void ResetEmitterPosition(ParticleEmitter& emitter);
        void ClearCallback();

        std::string m_ID;
        int m_BaseRenderQueue = 0;
        std::optional<BandQueues> m_BaseMultipleRenderQueue;
        float m_ParticleEndTime = 0;

    private:
        void MeasureChain(Ref<ParticleEmitter> emitter);
        void OnEffectCallback(Ref<ParticleEmitter> emitter, eFxEventCallbackType type,
                              eFxEventCallbackActionType action, std::string text);

        Ref<ParticleSystem> mParticle;
        List<EmitterCache> mEmitterCacheList;
        std::map<std::string, Vector3> mEmitterOrgPosition;
        delFxEvnetCallback mEventCallback;
        Shared<FxEffectCallbackProperty> mCallbackProperty;
    };

    static constexpr float PARTICLE_TEMPLATE_FOV = 30;
    static constexpr char EMITTER_CLONE_SUFFIX[] = "_CLONE_";
    // The heights that are seen at a distance of 1, and the camera's place in the interface's units.
    static inline float TEMPLATE_FOV_HEIGHT = 0;
    static inline float BASE_RESOLUTION_FOV_HEIGHT = 0;
    static inline float CAM_FOV_HEIGHT = 0;
    static inline Vector3 MAIN_CAMERA_POSITION;

    // Without one in the scene both warn; the first then gives none and the second throws.
    static Ref<FxParticleCamera> Find();
    static FxParticleCamera& Instance() { return *Find(); }

    int LoadedEffectCacheCount() const { return static_cast<int>(mEffectCacheList.size()); }
    Shared<EffectCache> GetEffect(Id id) const;
    bool ContainEmitter(Id id, Id emitter) const;
    float GetEffectEndTime(Id id, Id emitter) const;

    // The effect is known by its custom id, if it has one. One that is loaded already stays as it is.
    bool LoadEffectImmediate(Id effect_id, int base_render_queue, bool use_screen_scale = false, int layer_index = 0,
                             Id custom_id = {}, const Shared<AssetBundle>& bundle = {});
    // With `check_under_4000`, an effect that lies wholly in the last band goes by the base queue.
    void LoadEffectImmediateMultiRenderQueue(Id effect_id, BandQueues bands, bool use_screen_scale = false,
                                             int layer_index = 0, Id custom_id = {}, bool check_under_4000 = false,
                                             int base_render_queue = 0, const Shared<AssetBundle>& bundle = {});

    static void UpdateRenderQueue(Id id, int first_queue);
    static void UpdateRenderQueue(ParticleSystem& system, int first_queue);
    static void UpdateRenderQueueMulti(ParticleSystem& system, BandQueues bands);
    // These return the scale that they applied.
    static Vector3 UpdateParticleRender(const Ref<ParticleSystem>& system, Vector3 authored_position, int first_queue,
                                        bool use_screen_scale);
    static Vector3 UpdateParticleRenderMulti(const Ref<ParticleSystem>& system, Vector3 authored_position,
                                             BandQueues bands, bool use_screen_scale);
    static Vector3 UpdateParticleScale(ParticleSystem& system, float authored_distance, float current_distance,
                                       bool use_screen_scale);
    static Vector3 UpdateEmitterScale(ParticleEmitter& emitter, float scale, bool reverse);
    static Vector3 ConvertEmitterPosition(Vector3 emitter_position, Vector3 target_position, Vector3 scale);

    // Stopping lets the particles die; halting removes them.
    void StopEffect();
    void StopEffect(Id id);
    void StopEffect(Id id, Id emitter);
    void HaltEffect();
    void HaltEffect(Id id);
    void HaltEffect(Id id, Id emitter);
    void DestroyEffect(Id id);
    void DestroyEffectAll();
    void SetLayer(int layer_index, int render_layer);
    void ResetLayer(int layer_index);

    // Plays the emitter and those that its events chain, and reports their actions.
    float PlayEffectEmitterProperty(Id id, Id emitter, Shared<FxEffectCallbackProperty> property,
                                    delFxEvnetCallback callback, float delay = 0);
    float PlayEffectEmitterAll(Id id, Id emitter, bool follow = false, const Ref<SceneObject>& object = {},
                               float scale = 1);
    // Plays an idle instance, or else a new copy; `played` receives it.
    float PlayEffectEmitterClone(Id id, Id emitter, float scale = 1, bool reverse = false,
                                 const Ref<SceneObject>& target = {}, bool follow = false, float delay = 0,
                                 Ref<ParticleEmitter>* played = nullptr);
    // Restarts the one instance of that name, by default the emitter itself.
    float PlayEffectEmitterStaticName(Id id, Id emitter, Id static_name = {}, float scale = 1, bool reverse = false,
                                      const Ref<SceneObject>& target = {}, bool follow = false, Vector3 offset = {});
    float PlayEffectAll(Id id, bool follow = false, const Ref<SceneObject>& target = {}, float emitter_scale = 0);
    Ref<ParticleEmitter> CreateEmitterClone(Id id, Id emitter);
    void CreateAllEmitterClones(Id id, int count);
    void ClearEffectCallback(Id id);
    // Points the emitter's transitions "self" and "enemy" at these objects.
    static Ref<FrameAnimate> PlayEffectAnimaton(ParticleEmitter& emitter, const Ref<SceneObject>& self,
                                                const Ref<SceneObject>& enemy, bool play);

    // The interface's camera unless set.
    Ref<Camera> m_MainCamera;
    // The parents of effects. At a world scale of 1, places within an effect are in the interface's units.
    List<Ref<SceneObject>> m_EffectLayer;

protected:
    void OnCreated() override;
    void OnStart() override;

private:
    void MeasureView() const;
    Ref<ParticleSystem> MakeSystem(Id effect_id, Id cache_id, int layer_index, const Shared<AssetBundle>& bundle) const;
    void AddEffect(Id cache_id, const Ref<ParticleSystem>& system, int base_render_queue,
                   std::optional<BandQueues> bands, bool use_screen_scale);
    Ref<ParticleSystem> SystemOf(Id id) const;
    // These two warn in the name of `operation`.
    Ref<ParticleSystem> RequireSystem(const char* operation, Id id) const;
    Ref<ParticleEmitter> RequireEmitter(const char* operation, Id id, Id emitter) const;
    void Launch(const List<Ref<ParticleEmitter>>& emitters, const List<Ref<FrameAnimate>>& animations, float delay);

    static inline Ref<FxParticleCamera> _instance;
    List<int> mEffectLayerDefaultLayer;
    std::map<std::string, Shared<EffectCache>> mEffectCacheList;
};

}  // namespace zqd
