#pragma once

#include <map>
#include <optional>
#include <string>
#include <variant>

#include "base/enum.h"
#include "base/shared.h"
#include "engine/scene/scene_object.h"
#include "ui/anim/channels.h"

namespace zqd {

class AudioSource;
class UIWidget;

// Takes one property of an object from a start to an end value, as a table of arguments describes. It moves only
// while a `GameTweenAnim` steps it, and each frame writes the value that the frame before had reached.
class GameTween {
public:
    ZQD_NESTED_ENUM(EaseType, int32_t, easeInQuad, easeOutQuad, easeInOutQuad, easeInCubic, easeOutCubic,
                    easeInOutCubic, easeInQuart, easeOutQuart, easeInOutQuart, easeInQuint, easeOutQuint,
                    easeInOutQuint, easeInSine, easeOutSine, easeInOutSine, easeInExpo, easeOutExpo, easeInOutExpo,
                    easeInCirc, easeOutCirc, easeInOutCirc, linear, spring, easeInBounce, easeOutBounce,
                    easeInOutBounce, easeInBack, easeOutBack, easeInOutBack, easeInElastic, easeOutElastic,
                    easeInOutElastic, punch);
    ZQD_NESTED_ENUM(LoopType, int32_t, none, loop, pingPong);
    ZQD_NESTED_ENUM(Space, int32_t, World, Self);

    using Argument =
        std::variant<std::monostate, bool, int, double, float, std::string, Vector2, Vector3, Color, Rect, EaseType,
                     LoopType, Space, Ref<SceneObject>, Ref<AudioSource>, List<Vector3>, List<Ref<SceneObject>>>;
    using Table = std::map<std::string, Argument>;
    using Target = const Ref<SceneObject>&;
    using callbackStart = Delegate<void(GameTween&)>;
    using callbackUpdate = Delegate<void(GameTween&, const Argument&)>;
    using callbackComplete = Delegate<void(GameTween&)>;

    struct Defaults {
        static constexpr float time = 1;
        static constexpr float delay = 0;
        static constexpr LoopType loopType = LoopType::none;
        static constexpr EaseType easeType = EaseType::linear;
        static constexpr bool isLocal = true;
        static constexpr Space space = Space::Self;
        static constexpr bool useRealTime = false;
    };

    // A smooth curve through all its points but the first and the last.
    struct CRSpline {
        Vector3 Interp(float t) const { return GameTween::Interp(pts, t); }
        List<Vector3> pts;
    };

    // None, with an error, without a usable "from" and a "to".
    static Shared<GameTween> ValueTo(Target target, Table args);
    static Shared<GameTween> FadeTo(Target target, Table args);
    static Shared<GameTween> FadeTo(Target target, float alpha, float time);
    static Shared<GameTween> ColorTo(Target target, Table args);
    static Shared<GameTween> ColorTo(Target target, Color color, float time);
    static Shared<GameTween> AudioTo(Target target, Table args);
    static Shared<GameTween> AudioTo(Target target, float volume, float pitch, float time);
    static Shared<GameTween> MoveTo(Target target, Vector3 position, float time, EaseType ease, bool is_local);
    static Shared<GameTween> MoveTo(Target target, Table args);
    static Shared<GameTween> MoveTo(Target target, Vector3 position, float time);
    static Shared<GameTween> ScaleTo(Target target, Table args);
    static Shared<GameTween> ScaleTo(Target target, Vector3 scale, float time);
    static Shared<GameTween> RotateTo(Target target, Table args);
    static Shared<GameTween> RotateTo(Target target, Vector3 rotation, float time);
    static Shared<GameTween> ShakePosition(Target target, Table args);
    static Shared<GameTween> ShakePosition(Target target, Vector3 amount, float time);
    static Shared<GameTween> ShakeScale(Target target, Table args);
    static Shared<GameTween> ShakeScale(Target target, Vector3 amount, float time);
    static Shared<GameTween> ShakeRotation(Target target, Table args);
    static Shared<GameTween> ShakeRotation(Target target, Vector3 amount, float time);
    static Shared<GameTween> PunchPosition(Target target, Table args);
    static Shared<GameTween> PunchPosition(Target target, Vector3 amount, float time);
    static Shared<GameTween> PunchRotation(Target target, Table args);
    static Shared<GameTween> PunchRotation(Target target, Vector3 amount, float time);
    static Shared<GameTween> PunchScale(Target target, Table args);
    static Shared<GameTween> PunchScale(Target target, Vector3 amount, float time);

    // From keys and values in turn.
    static std::optional<Table> Hash(const List<Argument>& items);
    // Makes the table's numbers floats, and returns it with its keys in lower case.
    static Table CleanArgs(Table& args);
    static Table& AddArgument(Table& args, const std::string& key, Argument value);
    static Shared<GameTween> Launch(Target target, Table args);
    static std::string GenerateID();
    // The ids start from the system's entropy; a seed makes a run's ids repeat.
    static void SeedIds(uint64_t seed);

    static float Ease(EaseType type, float start, float end, float value);
    // Between two angles, the shorter way round.
    static float clerp(float start, float end, float value);
    // Adds a guide point at each end of a path of two or more points.
    static List<Vector3> PathControlPointGenerator(const List<Vector3>& points);
    static Vector3 Interp(const List<Vector3>& controls, float t);
    static float PathLength(const List<Vector3>& points);
    static float PathLength(const List<Ref<SceneObject>>& objects);

    GameTween(Target target, Table args);

    // Read anew by every play.
    Table& TweenArguments() { return tweenArguments; }
    const Ref<SceneObject>& TargetGameObject() const { return targetGameObject; }
    void SetCallback(callbackStart start, callbackUpdate update, callbackComplete complete);
    // Whether the arguments, as they are now, ask for repeats without end.
    bool IsEndless() const;

    void Play();
    void Update();
    void Pause(bool pause) { isPaused = pause; }
    // Jumps to the end. An endless tween then begins its next pass.
    void Stop();
    void Reset();
    void Dispose();
    void TweenRestart() { mCallbackStart(*this); }
    std::string GetRunningInfo() const;

    std::string customId, id, type, method, regist, name;
    float time = 0, delay = 0, loopDelay = 0, loopCount = 0;
    EaseType easeType = Defaults::easeType;
    LoopType loopType = Defaults::loopType;
    bool isRunning = false, isPaused = false, isDispose = false, isLocal = Defaults::isLocal;

private:
    enum class Aspect { Position, Scale, Rotation };
    using ApplyTween = void (GameTween::*)();

    // None when the key is missing or holds another kind. Any number reads as a float.
    template <class T>
    std::optional<T> Arg(const std::string& key) const {
        const auto found = tweenArguments.find(key);
        if (found == tweenArguments.end()) return std::nullopt;
        if constexpr (std::is_same_v<T, float>) {
            if (const int* number = std::get_if<int>(&found->second)) return static_cast<float>(*number);
            if (const double* number = std::get_if<double>(&found->second)) return static_cast<float>(*number);
        }
        const T* value = std::get_if<T>(&found->second);
        return value ? std::optional<T>(*value) : std::nullopt;
    }
    template <class E>
    std::optional<E> EnumArg(const std::string& key) const;
    template <class E>
    E EnumArgOr(const std::string& key, E fallback, const char* what) const;

    void RetrieveArgs();
    void TweenStart();
    bool TweenDelay();
    bool TweenLoopDelay();
    void TweenUpdate();
    void UpdatePercentage();
    void TweenComplete();
    void TweenLoop();
    void Apply();
    void ApplyAndReport();
    void Fail(const char* message);

    void GenerateTargets();
    void GenerateValueTargets();
    void GenerateColorToTargets();
    void GenerateFadeToTargets();
    void GenerateAudioToTargets();
    void GenerateMoveToPathTargets();
    void GeneratePlaceTargets(Aspect which, const std::string& key);
    void GenerateSwayTargets(ApplyTween sway);
    void ApplyValueTargets();
    void ApplyColorToTargets();
    void ApplyFadeToTargets();
    void ApplyAudioToTargets();
    void ApplyMoveToPathTargets();
    void ApplyPlaceTargets();
    void ApplyShakeTargets();
    void ApplyPunchTargets();
    Vector4 Eased();
    Vector3 ReadPlace(const SceneObject& object) const;
    void WritePlace(Vector3 value) const;
    Vector3 WithAxisArgs(Vector3 value) const;

    Table tweenArguments;
    Ref<SceneObject> targetGameObject;
    Ref<UIWidget> targetWidget;
    Ref<AudioSource> audioSource;
    float runningTime = 0, percentage = 0, _delay = 0, _loopdelay = 0;
    int _loopcount = 0;
    bool reverse = false, useRealTime = false;
    double lastRealTime = 0;
    Space space = Defaults::space;
    ApplyTween apply = nullptr;
    Aspect aspect = Aspect::Position;
    Vector4 start, end, current;
    CRSpline path;
    callbackStart mCallbackStart;
    callbackUpdate mCallbackUpdate;
    callbackComplete mCallbackComplete;
};

}  // namespace zqd
