/*
 * Reads tween definitions from templates and turns them into live tweens. The describe blocks map
 * names to members, with shorthand names that set a kind and its values together.
 * GameTweenData::Make then gathers the members into an argument table and calls the GameTween
 * function for its kind, and GameTweenAnimData::Make collects such tweens into one named
 * animation.
 */
#include "ui/anim/game_tween_data.h"

#include "engine/scene/describe.h"
#include "ui/anim/game_tween_container.h"

namespace zqd {
namespace {

using Kind = GameTweenData::eRegistType;

// `name` chooses the kind and gives the end value, and `name_from` gives the start value.
template <class V>
void DescribeShorthand(ClassBuilder<GameTweenData>& info, const std::string& name, Kind kind, V GameTweenData::*from,
                       V GameTweenData::*to) {
    // With several shorthands in one record, the setter that runs last decides the kind.
    info.Setter<V>(name, [kind, to](GameTweenData& data, V value) {
        data.registType = kind;
        data.*to = value;
    });
    // Giving a start value also turns on use_from_to, without which Make would ignore it.
    info.Setter<V>(name + "_from", [from](GameTweenData& data, V value) {
        data.use_from_to = true;
        data.*from = value;
    });
}

// An object stays an object in the argument, so its place is read when the tween generates its
// targets, not here. Without one the plain vector is used.
GameTween::Argument Place(bool use_object, const Ref<SceneObject>& object, Vector3 value) {
    if (use_object && object) return object;
    return value;
}

}  // namespace

ZQD_DESCRIBE(GameTweenData) {
    ZQD_OPTIONAL_FIELDS(target, registType, time, delay, easetype, looptype, loopdelay, loopcount, islocal,
                        ignoretimescale, use_target, lockx, locky, lockz, use_from_to, use_from_to_target);
    ZQD_OPTIONAL_FIELDS(colorFromValue, colorValue, floatFromValue, floatValue, floatFromValue2, floatValue2,
                        transformFromValue, transformValue, vector3FromValue, vector3Value, shake_type, use_curve,
                        animationCurve, custom_id);
    DescribeShorthand(info, "tint", Kind::ColorTo, &GameTweenData::colorFromValue, &GameTweenData::colorValue);
    DescribeShorthand(info, "fade", Kind::FadeTo, &GameTweenData::floatFromValue, &GameTweenData::floatValue);
    // These four share the vector3 pair, so in one record a later value replaces an earlier one.
    for (const auto& [name, kind] :
         {std::pair{"move", Kind::MoveTo}, {"zoom", Kind::ScaleTo}, {"turn", Kind::RotateTo}, {"shake", Kind::Shake}}) {
        DescribeShorthand(info, name, kind, &GameTweenData::vector3FromValue, &GameTweenData::vector3Value);
    }
}

Shared<GameTween> GameTweenData::Make(const Ref<SceneObject>& default_object) const {
    // A target in the definition wins over the object passed in.
    const Ref<SceneObject> object = target ? target : default_object;
    GameTween::Table args{{"customid", custom_id}, {"time", time},       {"delay", delay},
                          {"easetype", easetype},  {"islocal", islocal}, {"ignoretimescale", ignoretimescale}};
    if (looptype != GameTween::LoopType::none) {
        args.insert({{"looptype", looptype}, {"loopdelay", loopdelay}, {"loopcount", loopcount}});
    }
    // The locks matter only when the goal is an object, as GeneratePlaceTargets reads them in that
    // branch alone.
    if (use_target) args.insert({{"lockx", lockx}, {"locky", locky}, {"lockz", lockz}});

    // Adds the end value, and the start value under the key plus "from", as in "positionfrom". It
    // changes `args` itself and returns a copy.
    const auto with = [&](const std::string& key, GameTween::Argument from, GameTween::Argument to) {
        args[key] = std::move(to);
        if (use_from_to) args[key + "from"] = std::move(from);
        return args;
    };
    const GameTween::Argument from = Place(use_from_to_target, transformFromValue, vector3FromValue);
    const GameTween::Argument to = Place(use_target, transformValue, vector3Value);
    switch (registType) {
        case Kind::ColorTo: return GameTween::ColorTo(object, with("color", colorFromValue, colorValue));
        case Kind::FadeTo: return GameTween::FadeTo(object, with("alpha", floatFromValue, floatValue));
        case Kind::AudioTo:
            // The returned copy is dropped; the volume stays in `args` and goes out with the
            // pitch.
            with("volume", floatFromValue, floatValue);
            return GameTween::AudioTo(object, with("pitch", floatFromValue2, floatValue2));
        case Kind::MoveTo: return GameTween::MoveTo(object, with("position", from, to));
        case Kind::ScaleTo: return GameTween::ScaleTo(object, with("scale", from, to));
        case Kind::RotateTo: return GameTween::RotateTo(object, with("rotation", from, to));
        case Kind::Shake:
            // A shake has no start value, so use_from_to plays no part.
            args["amount"] = vector3Value;
            if (shake_type == eShakeType::Position) return GameTween::ShakePosition(object, args);
            if (shake_type == eShakeType::Scale) return GameTween::ShakeScale(object, args);
            if (shake_type == eShakeType::Rotation) return GameTween::ShakeRotation(object, args);
    }
    return nullptr;
}

ZQD_DESCRIBE(GameTweenAnimData) {
    info.Field("name", &GameTweenAnimData::m_AnimName).Field("Tween", &GameTweenAnimData::m_TweenDataList);
}

Shared<GameTweenAnim> GameTweenAnimData::Make(const Ref<SceneObject>& object) const {
    const Shared<GameTweenAnim> anim = GameTweenContainer::CreateAnim(m_AnimName);
    for (const GameTweenData& data : m_TweenDataList) {
        // A definition that yields no tween is skipped, and the rest are still added.
        if (const Shared<GameTween> tween = data.Make(object)) anim->AddTween(tween);
    }
    return anim;
}

}  // namespace zqd
