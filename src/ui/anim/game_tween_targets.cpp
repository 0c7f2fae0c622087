// What each kind of tween samples at its start, and what it writes.
#include "engine/audio/audio_source.h"
#include "engine/math/engine_random.h"
#include "engine/toolkit/ui_widget.h"
#include "ui/anim/frame_curves.h"
#include "ui/anim/game_tween.h"

namespace zqd {
namespace {

// Lets the value tween treat its types alike, as four numbers. An argument type without ToChannels
// gives zeros.
Vector4 ChannelsOf(const GameTween::Argument& argument) {
    return std::visit(
        [](const auto& value) {
            if constexpr (requires { ToChannels(value); }) return ToChannels(value);
            return Vector4();
        },
        argument);
}

}  // namespace

// Prepares a run: picks by type and method what to sample into `start` and `end`, and which
// function `apply` holds for writing each step. `apply` is cleared first, so an unknown pair
// leaves nothing to write.
void GameTween::GenerateTargets() {
    apply = nullptr;
    start = end = current = {};
    if (type == "value") return GenerateValueTargets();
    if (type == "shake") return GenerateSwayTargets(&GameTween::ApplyShakeTargets);
    if (type == "punch") return GenerateSwayTargets(&GameTween::ApplyPunchTargets);
    if (method != "to") return;
    if (type == "color") return GenerateColorToTargets();
    if (type == "fade") return GenerateFadeToTargets();
    if (type == "audio") return GenerateAudioToTargets();
    // The types above cope with a missing object themselves; those below dereference it without a
    // check.
    if (!targetGameObject) return;
    if (type == "move" && tweenArguments.contains("path")) return GenerateMoveToPathTargets();
    if (type == "move") return GeneratePlaceTargets(Aspect::Position, "position");
    if (type == "scale") return GeneratePlaceTargets(Aspect::Scale, "scale");
    if (type == "rotate") return GeneratePlaceTargets(Aspect::Rotation, "rotation");
}

// Returns `end` itself on the last step, so rounding in the curve cannot leave the target beside
// its goal.
Vector4 GameTween::Eased() {
    current = EachChannel([&](float from, float to) { return Ease(easeType, from, to, percentage); }, start, end);
    return percentage == 1 ? end : current;
}

void GameTween::GenerateValueTargets() {
    if (!List<std::string>{"float", "vector2", "vector3", "color", "rect"}.Contains(method)) return;
    start = ChannelsOf(tweenArguments["from"]);
    end = ChannelsOf(tweenArguments["to"]);
    apply = &GameTween::ApplyValueTargets;
}

// Touches no object: the value goes into "onupdateparams", in the type that `method` names, so a
// float tween uses x alone.
void GameTween::ApplyValueTargets() {
    const Vector4 value = Eased();
    Argument& result = tweenArguments["onupdateparams"];
    if (method == "float") result = value.x;
    if (method == "vector2") result = value.XYZ().XY();
    if (method == "vector3") result = value.XYZ();
    if (method == "color") result = ChannelsToColor(value);
    if (method == "rect") result = Rect{value.x, value.y, value.z, value.w};
}

// A whole "color" wins over single channels, and a channel not given keeps its start value. With
// only "a" set to 0, the alpha runs down while red, green and blue stay.
void GameTween::GenerateColorToTargets() {
    const Color from = targetWidget ? Arg<Color>("colorfrom").value_or(targetWidget->GetColor()) : Color();
    const Color by_channel(Arg<float>("r").value_or(from.r), Arg<float>("g").value_or(from.g),
                           Arg<float>("b").value_or(from.b), Arg<float>("a").value_or(from.a));
    start = ToChannels(from);
    end = ToChannels(Arg<Color>("color").value_or(by_channel));
    apply = &GameTween::ApplyColorToTargets;
}

void GameTween::ApplyColorToTargets() {
    if (targetWidget) targetWidget->SetColor(ChannelsToColor(Eased()));
}

// With no "alpha" the end equals the start, so nothing changes.
void GameTween::GenerateFadeToTargets() {
    if (targetWidget) start.x = Arg<float>("alphafrom").value_or(targetWidget->Alpha());
    end.x = Arg<float>("alpha").value_or(start.x);
    apply = &GameTween::ApplyFadeToTargets;
}

void GameTween::ApplyFadeToTargets() {
    if (targetWidget) targetWidget->SetAlpha(Eased().x);
}

// Volume travels in x and pitch in y. An AudioSource given as an argument wins over the object's
// own.
void GameTween::GenerateAudioToTargets() {
    const Ref<AudioSource> own = targetGameObject ? targetGameObject->GetComponent<AudioSource>() : nullptr;
    audioSource = Arg<Ref<AudioSource>>("audiosource").value_or(own);
    if (!audioSource) return Fail("GameTween Error: AudioTo requires an AudioSource.");
    start.x = Arg<float>("volumefrom").value_or(audioSource->Volume());
    start.y = Arg<float>("pitchfrom").value_or(audioSource->Pitch());
    end.x = Arg<float>("volume").value_or(start.x);
    end.y = Arg<float>("pitch").value_or(start.y);
    apply = &GameTween::ApplyAudioToTargets;
}

void GameTween::ApplyAudioToTargets() {
    // Checked at each step, as either may go away while the tween runs.
    if (!audioSource || !targetGameObject) return Dispose();
    const Vector4 value = Eased();
    audioSource->SetVolume(value.x);
    audioSource->SetPitch(value.y);
}

Vector3 GameTween::ReadPlace(const SceneObject& object) const {
    if (aspect == Aspect::Scale) return object.LocalScale();
    if (aspect == Aspect::Position) return isLocal ? object.LocalPosition() : object.Position();
    return isLocal ? object.LocalEulerAngles() : object.EulerAngles();
}

void GameTween::WritePlace(Vector3 value) const {
    if (!targetGameObject) return;
    SceneObject& object = *targetGameObject;
    if (aspect == Aspect::Scale) return object.SetLocalScale(value);
    if (aspect == Aspect::Position) return isLocal ? object.SetLocalPosition(value) : object.SetPosition(value);
    return isLocal ? object.SetLocalEulerAngles(value) : object.SetEulerAngles(value);
}

Vector3 GameTween::WithAxisArgs(Vector3 value) const {
    return {Arg<float>("x").value_or(value.x), Arg<float>("y").value_or(value.y), Arg<float>("z").value_or(value.z)};
}

// `key` may hold a vector or an object. The start is the "from" vector, else the place of the
// "from" object, else that of the target. With no `key` at all, the end is the start with x, y and
// z replaced where given.
void GameTween::GeneratePlaceTargets(Aspect which, const std::string& key) {
    aspect = which;
    const Ref<SceneObject> origin = Arg<Ref<SceneObject>>(key + "from").value_or(nullptr);
    const Vector3 from = Arg<Vector3>(key + "from").value_or(ReadPlace(origin ? *origin : *targetGameObject));
    Vector3 to = tweenArguments.contains(key) ? Arg<Vector3>(key).value_or(from) : WithAxisArgs(from);
    if (const Ref<SceneObject> goal = Arg<Ref<SceneObject>>(key).value_or(nullptr)) {
        const Vector3 place = ReadPlace(*goal);
        // A locked axis keeps its start value: from (1, 2, 3) to an object at (5, 6, 7), lockx
        // makes the tween end at (1, 6, 7).
        if (!Arg<bool>("lockx").value_or(false)) to.x = place.x;
        if (!Arg<bool>("locky").value_or(false)) to.y = place.y;
        if (!Arg<bool>("lockz").value_or(false)) to.z = place.z;
    }
    start = ToChannels(from);
    end = ToChannels(to);
    // Moves the end to within half a turn of the start, so the easing takes the shorter way: 350
    // to 10 becomes 350 to 370.
    if (aspect == Aspect::Rotation) end = EachChannel([](float a, float b) { return clerp(a, b, 1); }, start, end);
    apply = &GameTween::ApplyPlaceTargets;
}

void GameTween::ApplyPlaceTargets() {
    WritePlace(Eased().XYZ());
}

// The path may be given as points or as objects. Objects that are gone are skipped, and the test
// for two points counts what is left.
void GameTween::GenerateMoveToPathTargets() {
    List<Vector3> points = Arg<List<Vector3>>("path").value_or(List<Vector3>());
    for (const Ref<SceneObject>& stop : Arg<List<Ref<SceneObject>>>("path").value_or(List<Ref<SceneObject>>())) {
        if (stop) points.Add(stop->Position());
    }
    if (points.Count() < 2) {
        return Fail("GameTween Error: Attempting a path movement with MoveTo requires an array of more than 1 entry!");
    }
    const Vector3 here = targetGameObject->Position();
    // The object's own place becomes the first point, unless it is there already or "movetopath"
    // is false.
    if (here != points.First() && Arg<bool>("movetopath").value_or(true)) points.Insert(0, here);
    path = {PathControlPointGenerator(points)};
    aspect = Aspect::Position;
    apply = &GameTween::ApplyMoveToPathTargets;
}

void GameTween::ApplyMoveToPathTargets() {
    // Clamped, as curves such as BackOut pass 1 before they settle, which would ask for a place
    // beyond the path.
    WritePlace(path.Interp(percentage == 1 ? 1 : Clamp01(Ease(easeType, 0, 1, percentage))));
}

// For a shake or a punch, `end` holds the amount.
void GameTween::GenerateSwayTargets(ApplyTween sway) {
    if (!targetGameObject || (method != "position" && method != "scale" && method != "rotation")) return;
    aspect = method == "position" ? Aspect::Position : method == "scale" ? Aspect::Scale : Aspect::Rotation;
    start = ToChannels(ReadPlace(*targetGameObject));
    end = ToChannels(Arg<Vector3>("amount").value_or(WithAxisArgs({})));
    apply = sway;
}

void GameTween::ApplyShakeTargets() {
    current = EachChannel([](float reach) { return reach * EngineRandom::Range(-1.f, 1.f); }, end * (1 - percentage));
    WritePlace((start + current).XYZ());
}

// Position and rotation apply only the change since the last step, so other movement of the object
// is kept: an offset that goes from 2 to 5 moves it by 3. Scale is written from `start` instead.
void GameTween::ApplyPunchTargets() {
    const Vector4 before = std::exchange(current, end * FrameCurves::punch(1, percentage));
    if (aspect == Aspect::Scale) return WritePlace((start + current).XYZ());
    if (!targetGameObject) return;
    SceneObject& object = *targetGameObject;
    const Vector3 step = (current - before).XYZ();
    if (aspect == Aspect::Position) {
        return object.SetPosition(object.Position() + (space == Space::Self ? object.Rotation() * step : step));
    }
    // Undoing the last turn whole, as turns about several axes do not add up.
    const Quaternion undo = Quaternion::Euler(before.XYZ()).Inverse();
    const Quaternion turn = Quaternion::Euler(current.XYZ());
    // Multiplying on the right turns about the object's own axes, on the left about the world's.
    // Either way `undo` must stand next to the old rotation to cancel the last turn.
    object.SetRotation(space == Space::Self ? object.Rotation() * undo * turn : turn * undo * object.Rotation());
}

}  // namespace zqd
