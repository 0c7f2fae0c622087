#pragma once

#include <cstdint>
#include <string>

#include "base/delegate.h"
#include "base/shared.h"
#include "base/vector.h"
#include "engine/math/color.h"
#include "engine/tween/ease.h"

namespace zqd {

class SceneObject;
struct TweenState;

enum class LoopStyle : uint8_t { Restart, Yoyo };
enum class Completing : bool { No, Yes };

// A handle to a running change of a value, or to a sequence of them. It starts with the next
// animation phase and dies with its target; nobody has to keep the handle. Every operation on an
// empty or finished tween does nothing.
//
//     Tween::Sequence(this)
//         .Append(Tween::Scale(box, 1.2f, 0.1f))
//         .Join(Tween::LocalMoveY(box, 80, 0.5f).SetEase(Ease::InExpo))
//         .OnComplete(Bind(this, &Box::OnOpened));
class Tween {
public:
    Tween() = default;

    // Runs from what `get` gives when the tween starts. For float, int, Vector2, Vector3, Vector4 and Color.
    template <class T>
    static Tween To(const Trackable* target, Delegate<T()> get, Delegate<void(T)> set, T end, float duration);
    // The same from a given value.
    template <class T>
    static Tween FromTo(const Trackable* target, Delegate<void(T)> set, T start, T end, float duration);
    // Hands the eased progress to `apply`, after `begin` has run once.
    static Tween Run(const Trackable* target, float duration, Delegate<void(float)> apply, Action begin = {});
    // Replaces the text from the left. With `markup`, tags in square brackets appear whole and take no time.
    // What is still to come shows as characters drawn from `scramble`, if that has any.
    static Tween Text(const Trackable* target, Delegate<std::string()> get, Delegate<void(std::string)> set,
                      std::string end, float duration, bool markup, std::string scramble);
    static Tween Sequence(const Trackable* target);

    static Tween Move(const Ref<SceneObject>& object, Vector3 end, float duration);
    static Tween LocalMove(const Ref<SceneObject>& object, Vector3 end, float duration);
    static Tween LocalMoveX(const Ref<SceneObject>& object, float end, float duration);
    static Tween LocalMoveY(const Ref<SceneObject>& object, float end, float duration);
    static Tween Scale(const Ref<SceneObject>& object, Vector3 end, float duration);
    static Tween Scale(const Ref<SceneObject>& object, float end, float duration);
    // The short way round; an end beyond 360 degrees adds its whole turns.
    static Tween LocalRotate(const Ref<SceneObject>& object, Vector3 end, float duration);

    // Spares tweens that are part of a sequence. Returns how many it ended.
    static int KillOf(const Trackable* target, Completing completing = Completing::No);
    static void KillAll();

    // `Ease::OutQuad` unless set; linear for a sequence.
    Tween SetEase(Ease ease) const;
    Tween SetDelay(float seconds) const;
    // A negative count of passes loops for ever.
    Tween SetLoops(int passes, LoopStyle style = LoopStyle::Restart) const;
    Tween SetTimeScale(float scale) const;
    // These add to the callbacks given before.
    Tween OnStart(Action callback) const;
    Tween OnUpdate(Action callback) const;
    Tween OnComplete(Action callback) const;

    // For a sequence. A tween is set up before it is added, and then belongs to the sequence.
    Tween Append(const Tween& tween) const;
    // Starts together with what was appended last.
    Tween Join(const Tween& tween) const;
    Tween Insert(float time, const Tween& tween) const;
    Tween AppendInterval(float seconds) const;
    Tween AppendCallback(Action callback) const;
    Tween InsertCallback(float time, Action callback) const;

    // Whether it is still to finish.
    explicit operator bool() const;
    bool IsPlaying() const;
    // With delay and loops; an endless tween counts one pass.
    float Duration() const;

    void Pause() const;
    void Play() const;
    // Jumps to the end and runs the callbacks on the way. An endless tween goes on.
    void Complete() const;
    void Kill(Completing completing = Completing::No) const;

private:
    explicit Tween(Shared<TweenState> state) : state_(std::move(state)) {}

    template <class Change>
    Tween With(Change change) const;

    Shared<TweenState> state_;
};

}  // namespace zqd
