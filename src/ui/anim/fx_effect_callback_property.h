#pragma once

#include <map>
#include <optional>
#include <string>

#include "engine/scene/scene_object.h"

namespace zqd {

// The usual names of an effect's emitters.
struct FxEmitterNameConst {
    static constexpr char SKILL_ACT[] = "Act";
    static constexpr char SKILL_EXPLOSION[] = "Explosion";
    static constexpr char SKILL_HIT[] = "Hit";
    static constexpr char UI_IDLE[] = "Idle";
    static constexpr char UI_ACT[] = "Act";
    static constexpr char UI_FINISH[] = "Finish";
    static constexpr char BUFF_HIT[] = "Hit";
    static constexpr char BUFF_EXEC[] = "Exec";
    static constexpr char BUFF_FINISH[] = "Finish";
    static constexpr char SC_ACT[] = "Act";
    static constexpr char SC_IDLE[] = "Idle";
};

// Where, and how large, the emitters of one play appear.
class FxEffectCallbackProperty {
public:
    struct EmitterInfo {
        bool m_Reverse = false;
        float m_EmitterScale = 1;
        // One instance plays at each.
        List<Ref<SceneObject>> m_PositionObjects;
        bool m_UpdatePosition = false;
    };

    void AddEmitterInfo(const std::string& emitter, bool reverse, float scale, List<Ref<SceneObject>> position_objects,
                        bool update_position) {
        mEmitterInfos[emitter] = {reverse, scale, std::move(position_objects), update_position};
    }
    std::optional<EmitterInfo> GetEmitterInfo(const std::string& emitter) const {
        const auto found = mEmitterInfos.find(emitter);
        return found == mEmitterInfos.end() ? std::nullopt : std::optional(found->second);
    }
    void Clear() { mEmitterInfos.clear(); }

    // The acting side. These three place an emitter that has no info.
    Ref<SceneObject> m_Self;
    bool m_UpdatePosition = false;
    float m_Scale = 1;

private:
    std::map<std::string, EmitterInfo> mEmitterInfos;
};

}  // namespace zqd
