#pragma once

#include "engine/tween/key_curve.h"
#include "ui/anim/game_tween_anim.h"

namespace zqd {

// One tween as a template defines it.
struct GameTweenData {
    ZQD_SCENE_RECORD(GameTweenData);

    ZQD_NESTED_ENUM(eRegistType, int32_t, ColorTo, FadeTo, AudioTo, MoveTo, ScaleTo, RotateTo, Shake);
    ZQD_NESTED_ENUM(eShakeType, int32_t, Position, Scale, Rotation);

    // None for a type that is no member.
    Shared<GameTween> Make(const Ref<SceneObject>& default_object) const;

    Ref<SceneObject> target;
    eRegistType registType = eRegistType::ColorTo;
    float time = 0, delay = 0;
    GameTween::EaseType easetype = GameTween::EaseType::linear;
    GameTween::LoopType looptype = GameTween::LoopType::none;
    float loopdelay = 0, loopcount = 0;
    bool islocal = true, ignoretimescale = false;
    bool use_target = false, lockx = false, locky = false, lockz = false;
    bool use_from_to = false, use_from_to_target = false;
    Color colorFromValue = Color::White(), colorValue = Color::White();
    // Alpha or volume, and pitch.
    float floatFromValue = 0, floatValue = 0, floatFromValue2 = 0, floatValue2 = 0;
    Ref<SceneObject> transformFromValue, transformValue;
    Vector3 vector3FromValue, vector3Value;
    eShakeType shake_type = eShakeType::Position;
    // Kept with the definition; the tween goes by `easetype`.
    bool use_curve = false;
    KeyCurve animationCurve;
    std::string custom_id;
};

// One named animation as a template defines it.
struct GameTweenAnimData {
    ZQD_SCENE_RECORD(GameTweenAnimData);

    Shared<GameTweenAnim> Make(const Ref<SceneObject>& object) const;

    std::string m_AnimName;
    List<GameTweenData> m_TweenDataList;
};

}  // namespace zqd
