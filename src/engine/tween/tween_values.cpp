// The ready-made tweens of values, texts and scene objects.
#include <cmath>

#include "base/checked.h"
#include "base/scalar.h"
#include "engine/math/engine_random.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tween.h"

namespace zqd {
namespace {

// Whole numbers are blended in double, so the difference of two far-apart ints cannot overflow,
// and then rounded: from 0 to 10 at 0.26 gives 2.6, hence 3. The other types may go past either
// end when an ease overshoots.
template <class T>
T Between(T from, T to, float progress) {
    // Lands on the end exactly, which float arithmetic on the difference might miss by a little.
    if (progress == 1) return to;
    if constexpr (std::is_same_v<T, int>) {
        return RoundToInt(from + (static_cast<double>(to) - from) * progress);
    } else {
        return LerpUnclamped(from, to, progress);
    }
}

Tween MoveAlong(const Ref<SceneObject>& object, float Vector3::*axis, float end, float duration) {
    // The setter reads the position afresh at each step and replaces one axis, so tweens of x and
    // y can run on the same object together.
    const auto set = [object, axis](float value) {
        Vector3 position = object->LocalPosition();
        position.*axis = value;
        object->SetLocalPosition(position);
    };
    return Tween::To<float>(object.Get(), Unowned([=] { return object->LocalPosition().*axis; }), Unowned(set), end,
                            duration);
}

// The angle equal to `from` that lies nearest to `to`, less the whole turns that `to` asks for.
float StartAngle(float from, float to) {
    // A target of 400 asks for one whole turn. From 10, the way is 30, the start 400 - 360 - 30 =
    // 10, and the object turns 390 degrees. Exactly 360 asks for no extra turn.
    const float turns = std::abs(to) > 360 ? std::trunc(to / 360) * 360 : 0;
    // Between -180 and 180. From 350 to 10 it is 20, so the start becomes -10. At half a turn the
    // sign depends on the multiple of 360 taken away: 540 leaves -180, though the numbers go
    // upwards.
    const float way = std::remainder(to - from, 360.f);
    // Half a turn goes the way that the numbers say.
    return to - turns - (std::abs(std::abs(way) - 180) < 0.01f ? std::copysign(180.f, to - from) : way);
}

// The angles of `rotation`, in whichever of its two spellings needs less turning to reach `end`.
Vector3 StartAngles(const Quaternion& rotation, Vector3 end) {
    const auto near = [&](Vector3 a) {
        return Vector3(StartAngle(a.x, end.x), StartAngle(a.y, end.y), StartAngle(a.z, end.z));
    };
    // Turning x to 180 - x and adding 180 to y and z names the same rotation. For an end of (180,
    // 0, 0), angles read as (0, 180, 180) would turn on all three axes, while the second spelling
    // starts at the end itself.
    const Vector3 angles = rotation.EulerAngles();
    const Vector3 first = near(angles);
    const Vector3 second = near({180 - angles.x, angles.y + 180, angles.z + 180});
    return Distance(first, end) <= Distance(second, end) ? first : second;
}

// The characters of a text, each with the tags that stand before it. Closing tags stay with the last.
List<std::string> Characters(std::string_view text, bool markup) {
    // With markup, "[b]Hi[/b]" gives "[b]H" and "i[/b]". A text of nothing but tags gives an empty
    // list.
    List<std::string> characters;
    size_t start = 0;
    for (size_t at = 0; at < text.size();) {
        // `start` stays behind while a tag is skipped, so the tag joins the next character. A
        // bracket that is never closed counts as an ordinary character.
        if (const size_t close = text.find(']', at); markup && text[at] == '[' && close != text.npos) {
            at = close + 1;
            continue;
        }
        // Takes one byte and then the UTF-8 continuation bytes after it, so a character is never
        // cut in half.
        do ++at;
        while (at < text.size() && (text[at] & 0xC0) == 0x80);
        characters.Add(std::string(text.substr(start, at - start)));
        start = at;
    }
    if (!characters.IsEmpty()) characters.Last() += text.substr(start);
    return characters;
}

}  // namespace

template <class T>
Tween Tween::To(const Trackable* target, Delegate<T()> get, Delegate<void(T)> set, T end, float duration) {
    // Shared by both callbacks: the first step writes the start value here, and each later one
    // reads it.
    const auto start = MakeShared<T>();
    return Run(target, duration, Unowned([=](float progress) { set(Between(*start, end, progress)); }),
               Unowned([=] { *start = get(); }));
}

template <class T>
Tween Tween::FromTo(const Trackable* target, Delegate<void(T)> set, T start, T end, float duration) {
    return To<T>(target, Unowned([start] { return start; }), std::move(set), end, duration);
}

// The templates are defined in this file, so a value type that is not listed below fails to link
// elsewhere.
#define ZQD_TWEEN_VALUE(T)                                                                  \
    template Tween Tween::To(const Trackable*, Delegate<T()>, Delegate<void(T)>, T, float); \
    template Tween Tween::FromTo(const Trackable*, Delegate<void(T)>, T, T, float)
ZQD_TWEEN_VALUE(float);
ZQD_TWEEN_VALUE(int);
ZQD_TWEEN_VALUE(Vector2);
ZQD_TWEEN_VALUE(Vector3);
ZQD_TWEEN_VALUE(Vector4);
ZQD_TWEEN_VALUE(Color);

Tween Tween::Text(const Trackable* target, Delegate<std::string()> get, Delegate<void(std::string)> set,
                  std::string end, float duration, bool markup, std::string scramble) {
    // Filled when the tween starts, with the text shown at that moment.
    const auto old = ShareList<std::string>();
    const auto apply = [=, next = Characters(end, markup), noise = Characters(scramble, false)](float progress) {
        // Sets the end text itself, since its list of characters is empty when it holds only tags.
        if (progress >= 1) return set(end);
        // An ease may dip below 0, which would make the count negative.
        const int shown = RoundToInt(Clamp01(progress) * static_cast<float>(next.Count()));
        std::string text;
        for (int i = 0; i < shown; ++i) text += next[i];
        // Without noise the old text stays visible on the right: "Hello" turning into "Bye" shows
        // "Byllo" after two characters. What the old text has beyond the new length goes at the
        // last step.
        if (noise.IsEmpty()) {
            for (int i = shown; i < old->Count(); ++i) text += (*old)[i];
        } else {
            for (int i = shown; i < next.Count(); ++i) text += noise[EngineRandom::Range(0, noise.Count())];
        }
        set(text);
    };
    return Run(target, duration, Unowned(apply), Unowned([=] { *old = Characters(get(), markup); }));
}

Tween Tween::Move(const Ref<SceneObject>& object, Vector3 end, float duration) {
    return To<Vector3>(object.Get(), Bind(object, &SceneObject::Position), Bind(object, &SceneObject::SetPosition), end,
                       duration);
}

Tween Tween::LocalMove(const Ref<SceneObject>& object, Vector3 end, float duration) {
    return To<Vector3>(object.Get(), Bind(object, &SceneObject::LocalPosition),
                       Bind(object, &SceneObject::SetLocalPosition), end, duration);
}

Tween Tween::LocalMoveX(const Ref<SceneObject>& object, float end, float duration) {
    return MoveAlong(object, &Vector3::x, end, duration);
}
Tween Tween::LocalMoveY(const Ref<SceneObject>& object, float end, float duration) {
    return MoveAlong(object, &Vector3::y, end, duration);
}
Tween Tween::Scale(const Ref<SceneObject>& object, Vector3 end, float duration) {
    return To<Vector3>(object.Get(), Bind(object, &SceneObject::LocalScale), Bind(object, &SceneObject::SetLocalScale),
                       end, duration);
}

Tween Tween::Scale(const Ref<SceneObject>& object, float end, float duration) {
    return Scale(object, Vector3::One() * end, duration);
}

Tween Tween::LocalRotate(const Ref<SceneObject>& object, Vector3 end, float duration) {
    // The start angles are chosen when the tween starts, from the rotation at that time. The steps
    // then blend plain angles, which may lie outside 0..360.
    return To<Vector3>(object.Get(), Unowned([=] { return StartAngles(object->LocalRotation(), end); }),
                       Bind(object, &SceneObject::SetLocalEulerAngles), end, duration);
}

}  // namespace zqd
