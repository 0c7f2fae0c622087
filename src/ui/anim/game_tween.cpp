/*
 * Runs the clock of one tween. Play reads the arguments and resets the counters; each Update then
 * waits out the delay, writes the value for the present percentage and only after that moves
 * percentage on. At the end TweenComplete writes the value at exactly 0 or 1, then begins another
 * pass or calls mCallbackComplete. Callbacks may dispose the tween or play it again, so the flags
 * are set before they are called.
 */
#include "ui/anim/game_tween.h"

#include "base/checked.h"
#include "base/format.h"
#include "base/log.h"
#include "engine/scene/time.h"
#include "engine/toolkit/ui_widget.h"

namespace zqd {

GameTween::GameTween(Target target, Table args)
    : tweenArguments(std::move(args)), targetGameObject(target), targetWidget(target->GetComponent<UIWidget>()) {
    const auto text = [&](const std::string& key) {
        const std::optional<std::string> value = Arg<std::string>(key);
        if (!value && tweenArguments.contains(key)) throw Error("The tween argument " + key + " is no text");
        return value.value_or("");
    };
    customId = text("customid");
    regist = text("regist");
    id = text("id");
    type = text("type");
    name = text("name");
    method = text("method");
}

void GameTween::SetCallback(callbackStart on_start, callbackUpdate on_update, callbackComplete on_complete) {
    mCallbackStart = std::move(on_start);
    mCallbackUpdate = std::move(on_update);
    mCallbackComplete = std::move(on_complete);
}

template <class E>
std::optional<E> GameTween::EnumArg(const std::string& key) const {
    const std::optional<std::string> text = Arg<std::string>(key);
    return text ? ParseEnum<E>(*text, LetterCase::Ignore) : Arg<E>(key);
}

template <class E>
E GameTween::EnumArgOr(const std::string& key, E fallback, const char* what) const {
    const std::optional<E> value = EnumArg<E>(key);
    if (!value && tweenArguments.contains(key)) {
        LogWarning(Format("GameTween: Unsupported {0} supplied! Default will be used.", what));
    }
    return value.value_or(fallback);
}

// Reads the table and not the fields, because GameTweenAnim::Play asks before the tween's own Play
// has filled them. A loop without a count is endless.
bool GameTween::IsEndless() const {
    return EnumArg<LoopType>("looptype").value_or(LoopType::none) != LoopType::none &&
           Arg<float>("loopcount").value_or(0) <= 0;
}

void GameTween::RetrieveArgs() {
    time = Arg<float>("time").value_or(Defaults::time);
    delay = Arg<float>("delay").value_or(Defaults::delay);
    loopType = EnumArgOr("looptype", Defaults::loopType, "loopType");
    if (loopType != LoopType::none) {
        loopDelay = Arg<float>("loopdelay").value_or(0);
        loopCount = Arg<float>("loopcount").value_or(0);
    }
    easeType = EnumArgOr("easetype", Defaults::easeType, "easeType");
    space = EnumArgOr("space", Defaults::space, "space");
    isLocal = Arg<bool>("islocal").value_or(Defaults::isLocal);
    useRealTime = Arg<bool>("ignoretimescale").value_or(Defaults::useRealTime);
}

void GameTween::Play() {
    if (isRunning) return;
    lastRealTime = Time::RealTime();
    // Reset copies delay and loopCount into the counters, so the arguments must be read first.
    RetrieveArgs();
    Reset();
    isRunning = true;
    isPaused = false;
    if (delay <= 0) TweenStart();
}

void GameTween::Reset() {
    reverse = false;
    runningTime = percentage = _loopdelay = 0;
    _delay = delay;
    _loopcount = ToInt(loopCount);
}

void GameTween::Update() {
    // The waits count down as they are tested, so a paused tween must be ruled out before them.
    // isDispose is tested again because the start inside TweenDelay can dispose the tween.
    if (!isRunning || isPaused || isDispose || TweenDelay() || TweenLoopDelay() || isDispose) return;
    if (reverse ? percentage > 0 : percentage < 1) return TweenUpdate();
    TweenComplete();
}

void GameTween::TweenStart() {
    GenerateTargets();
    mCallbackStart(*this);
}

// These two return whether the wait goes on.
bool GameTween::TweenDelay() {
    if (_delay <= 0) return false;
    _delay = std::max(_delay - Time::Delta(), 0.f);
    if (_delay > 0) return true;
    TweenStart();
    return false;
}

bool GameTween::TweenLoopDelay() {
    if (_loopdelay <= 0) return false;
    _loopdelay = std::max(_loopdelay - Time::Delta(), 0.f);
    if (_loopdelay > 0) return true;
    // GenerateTargets is not run again: a repeat keeps the targets of the first start.
    mCallbackStart(*this);
    return false;
}

void GameTween::Apply() {
    if (apply && !isDispose) (this->*apply)();
}

void GameTween::ApplyAndReport() {
    Apply();
    // A missing key is added here with an empty value, and the callback gets a copy.
    if (type == "value") mCallbackUpdate(*this, Argument(tweenArguments["onupdateparams"]));
}

void GameTween::TweenUpdate() {
    ApplyAndReport();
    UpdatePercentage();
}

void GameTween::UpdatePercentage() {
    const double now = Time::RealTime();
    runningTime += useRealTime ? static_cast<float>(now - lastRealTime) : Time::Delta();
    // A time of zero or less counts as done after one step. With a time of 2 and 0.5 run, progress
    // is 0.25, which a reversed pass turns into 0.75.
    const float progress = time > 0 ? runningTime / time : 1;
    percentage = reverse ? 1 - progress : progress;
    lastRealTime = now;
}

void GameTween::TweenComplete() {
    const bool was_disposed = isDispose;
    // Play returns at once while isRunning is set, so it must be cleared before a callback can ask
    // for a new play.
    isRunning = false;
    percentage = percentage > 0.5f ? 1 : 0;
    ApplyAndReport();
    // Disposing has reported the end already.
    if (isDispose != was_disposed) return;
    // The count is of repeats after the first pass: with 2, _loopcount goes 2, 1, 0 and three
    // passes run.
    if (loopType != LoopType::none && (loopCount <= 0 || _loopcount != 0)) return TweenLoop();
    mCallbackComplete(*this);
}

void GameTween::TweenLoop() {
    isRunning = true;
    _loopdelay = loopDelay;
    if (loopCount > 0) --_loopcount;
    runningTime = 0;
    // A pingPong pass sets out from the end just reached. A plain loop writes the start value now,
    // so the object shows it during the loop delay.
    if (loopType == LoopType::pingPong) {
        reverse = !reverse;
    } else {
        percentage = 0;
        Apply();
    }
    if (_loopdelay <= 0) return mCallbackStart(*this);
    // This frame counts towards the wait: a loopDelay of 0.3 with frames of 0.1 leaves 0.2 here.
    TweenLoopDelay();
}

void GameTween::Stop() {
    percentage = 1;
    if (loopType != LoopType::none && _loopcount >= 1) _loopcount = 0;
    TweenComplete();
}

void GameTween::Dispose() {
    isDispose = true;
    mCallbackComplete(*this);
}

void GameTween::Fail(const char* message) {
    LogError(message);
    Dispose();
}

std::string GameTween::GetRunningInfo() const {
    std::string info = Format("RUNNING time:{0}/{1} percent:{2} delay:{3} loopCount:{4}", runningTime, time, percentage,
                              _delay, _loopcount);
    const bool is_color = type == "color" || method == "color";
    const bool is_pair = type == "audio" || method == "vector2";
    if (!apply || type == "fade" || method == "float" || method == "rect") return info;
    info += is_color ? "\n Color:" : is_pair ? "\n  Vector2:" : "\n Vector3:";
    const char* format = is_color ? "({0}, {1}, {2}, {3})," : is_pair ? "({0}, {1})," : "({0}, {1}, {2}),";
    // All four parts are passed, and the format picks the first two, three or four.
    for (const Vector4& value : {start, end, current}) info += Format(format, value.x, value.y, value.z, value.w);
    return info;
}

}  // namespace zqd
