/*
 * Moves positions, scales, angles, colours, sound, sprite sizes and panel alpha along an easing
 * curve, each value carried in up to four channels. A subclass's `StartFrom` turns the parameters
 * into channels, and the shared base works out start, change and end and hands the animation to
 * the animator. While it runs, `DoAnim` computes the value for the elapsed time and gives it to
 * the subclass's `Write`. At the end `_end` writes the last value and then reports completion.
 * Components are looked up anew at each read and write, so a subject without one gives no value or
 * is left alone.
 */
#include "ui/anim/eased_animations.h"

#include "base/checked.h"
#include "engine/audio/audio_source.h"
#include "engine/render/mesh_renderer.h"
#include "engine/toolkit/ui_panel.h"
#include "engine/toolkit/ui_sprite.h"
#include "qjlib/engine/frame_util.h"
#include "qjlib/engine/widget_shader.h"
#include "ui/anim/anim_params.h"

namespace zqd {
namespace {

template <class T>
T* PartOf(const Ref<SceneObject>& object) {
    return object ? object->RawComponent<T>() : nullptr;
}

Shared<Material> MaterialOf(const Ref<SceneObject>& object) {
    if (const MeshRenderer* renderer = PartOf<MeshRenderer>(object)) return renderer->SharedMaterial();
    const UIWidget* widget = PartOf<UIWidget>(object);
    return widget ? widget->GetMaterial() : nullptr;
}

void SetDrawn(const Ref<SceneObject>& object, bool drawn) {
    if (!object) return;
    // Switches the components and not the objects, inactive children included, so a child that
    // becomes active later is drawn or hidden like the rest.
    for (const auto& mesh : object->GetComponentsInChildren<MeshRenderer>(Inactive::Include)) mesh->SetEnabled(drawn);
    for (const auto& widget : object->GetComponentsInChildren<UIWidget>(Inactive::Include)) widget->SetEnabled(drawn);
}

}  // namespace

void EasedAnimation::Start() {
    if (m_mode == ANIM_MODE::By) end = start + delta;
    StartCommon();
}

void EasedAnimation::StartByMode(Vector4 first, Vector4 second) {
    if (m_mode == ANIM_MODE::FromTo) return StartBetween(first, second);
    // By and To set out from the present value and take `first` as what is given; `second` goes
    // unused. Without a present value nothing starts.
    if (const std::optional<Vector4> present = Read()) StartBetween(*present, first);
}

void EasedAnimation::StartBetween(Vector4 from, Vector4 given) {
    start = Rounded(from);
    // From 10 with 4 given, To gets a change of -6 and ends at 4, while By gets a change of 4 and
    // ends at 14. `Change` goes by `m_mode`, which must be set by now.
    delta = Change(start, Rounded(given));
    end = m_mode == ANIM_MODE::By ? Rounded(start + delta) : Rounded(given);
    if (m_mode == ANIM_MODE::FromTo) ShowStart();
    StartCommon();
}

Vector4 EasedAnimation::Current() const {
    return EachChannel([&](float b, float c) { return interpolator(timeElapsed, b, c, interval); }, start, delta);
}

// Only the first delay: in that before a repeat the subject stands wherever the last pass left it.
void EasedAnimation::WaitDone() {
    if (m_mode != ANIM_MODE::By || timeElapsed != 0) return;
    // The subject may have moved during the delay, so By sets out from where it is now and keeps
    // its `delta`.
    start = Read().value_or(start);
    end = start + delta;
}

void EasedAnimation::LoopReset() {
    // The next By pass begins where this one ended: start 10 and delta 4 give 10 to 14, then 14 to
    // 18. With `restartOnRepeat` the passes run over the same span.
    if (m_mode == ANIM_MODE::By && !restartOnRepeat) start = std::exchange(end, end + delta);
}

void EasedAnimation::_end() {
    // A step seldom falls on the exact end, so that value is written here, and before `_stop`,
    // whose callback may look at it.
    Write(end);
    _stop();
}

void AnimatePosition::StartFrom(const AnimParams& params) {
    if (params.targetSubject) subject = params.targetSubject;
    // The locks must be set before `StartByMode`, which in FromTo mode writes the start value at
    // once.
    lockValX = params.lockValX;
    lockValY = params.lockValY;
    lockValZ = params.lockValZ;
    useRound = params.boolVal;
    StartByMode(ToChannels(params.vec), ToChannels(params.vec2));
}

std::optional<Vector4> AnimatePosition::Read() const {
    return subject ? std::optional(ToChannels(subject->LocalPosition())) : std::nullopt;
}

void AnimatePosition::Write(Vector4 value) {
    if (!subject) return;
    const Vector3 now = subject->LocalPosition();
    // A locked axis gets its present value back, so whatever else moves the subject along it is
    // kept.
    subject->SetLocalPosition({lockValX ? now.x : value.x, lockValY ? now.y : value.y, lockValZ ? now.z : value.z});
}

Vector4 AnimatePosition::Rounded(Vector4 value) const {
    return {FrameUtil::Far(value.x), FrameUtil::Far(value.y), value.z, 0};
}

void AnimatePosition::DoAnim() {
    Write(useRound ? EachChannel(FrameUtil::Far, Current()) : Current());
}

void AnimatePosition::ResetOptions() {
    EasedAnimation::ResetOptions();
    lockValX = lockValY = lockValZ = useRound = false;
}

Vector4 AnimateScale::Change(Vector4 from, Vector4 given) const {
    // By multiplies: scale 2 with 3 given aims at 6, so the change is 4. A further By pass adds
    // that same 4, from 6 to 10.
    return (m_mode == ANIM_MODE::By ? ToChannels(Scale(from.XYZ(), given.XYZ())) : given) - from;
}

void AnimateScale::StartFrom(const AnimParams& params) {
    StartByMode(ToChannels(params.vec), ToChannels(params.vec2));
}

std::optional<Vector4> AnimateScale::Read() const {
    return subject ? std::optional(ToChannels(subject->LocalScale())) : std::nullopt;
}

void AnimateScale::Write(Vector4 value) {
    if (subject) subject->SetLocalScale(value.XYZ());
}

void AnimateRotation::StartFrom(const AnimParams& params) {
    StartByMode(ToChannels(params.vec), ToChannels(params.vec2));
}

std::optional<Vector4> AnimateRotation::Read() const {
    return subject ? std::optional(ToChannels(subject->LocalEulerAngles())) : std::nullopt;
}

void AnimateRotation::Write(Vector4 value) {
    if (subject) subject->SetLocalEulerAngles(value.XYZ());
}

void FadeSprite::StartFrom(const AnimParams& params) {
    StartByMode(ToChannels(params.color), ToChannels(params.color2));
}

std::optional<Vector4> FadeSprite::Read() const {
    const auto sprite = PartOf<UISprite>(subject);
    return sprite ? std::optional(ToChannels(sprite->GetColor())) : std::nullopt;
}

void FadeSprite::Write(Vector4 value) {
    if (const auto sprite = PartOf<UISprite>(subject)) sprite->SetColor(ChannelsToColor(value));
}

void FadeMaterial::StartFrom(const AnimParams& params) {
    StartByMode(ToChannels(params.color), ToChannels(params.color2));
}

std::optional<Vector4> FadeMaterial::Read() const {
    const auto material = MaterialOf(subject);
    return material ? std::optional(ToChannels(material->GetColor("_Color"))) : std::nullopt;
}

void FadeMaterial::Write(Vector4 value) {
    if (const auto material = MaterialOf(subject)) material->SetColor("_Color", ChannelsToColor(value));
}

void FadeAudio::StartFrom(const AnimParams& params) {
    StartByMode(ToChannels(params.floatVal), ToChannels(params.floatVal2));
}

std::optional<Vector4> FadeAudio::Read() const {
    const auto source = PartOf<AudioSource>(subject);
    return source ? std::optional(ToChannels(source->Volume())) : std::nullopt;
}

void FadeAudio::Write(Vector4 value) {
    if (const auto source = PartOf<AudioSource>(subject)) source->SetVolume(value.x);
}

void TuneAudio::StartFrom(const AnimParams& params) {
    StartByMode(ToChannels(params.floatVal), ToChannels(params.floatVal2));
}

std::optional<Vector4> TuneAudio::Read() const {
    const auto source = PartOf<AudioSource>(subject);
    return source ? std::optional(ToChannels(source->Pitch())) : std::nullopt;
}

void TuneAudio::Write(Vector4 value) {
    if (const auto source = PartOf<AudioSource>(subject)) source->SetPitch(value.x);
}

void AnimateSpriteSize::Start() {
    // By grows from the size at this moment, so running it again does not go back to the old
    // start.
    if (m_mode == ANIM_MODE::By) start = Read().value_or(start);
    EasedAnimation::Start();
}

void AnimateSpriteSize::StartFrom(const AnimParams& params) {
    lockValX = params.lockValX;
    lockValY = params.lockValY;
    useRound = params.boolVal;
    StartByMode(ToChannels(params.vec), ToChannels(params.vec2));
}

std::optional<Vector4> AnimateSpriteSize::Read() const {
    const UISprite* sprite = PartOf<UISprite>(subject);
    return sprite ? std::optional(ToChannels(sprite->Size())) : std::nullopt;
}

void AnimateSpriteSize::Write(Vector4 value) {
    UISprite* sprite = PartOf<UISprite>(subject);
    if (sprite && !lockValX) sprite->SetWidth(ToInt(value.x));
    if (sprite && !lockValY) sprite->SetHeight(ToInt(value.y));
}

Vector4 AnimateSpriteSize::Rounded(Vector4 value) const {
    return useRound ? EachChannel(FrameUtil::Far, value) : value;
}

void AnimateSpriteSize::DoAnim() {
    if (!PartOf<UISprite>(subject)) return _stop();
    Write(Rounded(Current()));
}

void AnimateSpriteSize::ResetOptions() {
    EasedAnimation::ResetOptions();
    lockValX = lockValY = useRound = false;
}

void AnimateFadeAlpha::StartFrom(const AnimParams& params) {
    if (params.targetSubject) subject = params.targetSubject;
    // Takes the first given value as the start in every mode, where `StartByMode` would read the
    // panel's present alpha for By and To.
    StartBetween(ToChannels(params.floatVal), ToChannels(params.floatVal2));
}

std::optional<Vector4> AnimateFadeAlpha::Read() const {
    const UIPanel* panel = PartOf<UIPanel>(subject);
    return panel ? std::optional(ToChannels(panel->Alpha())) : std::nullopt;
}

void AnimateFadeAlpha::Write(Vector4 value) {
    if (UIPanel* panel = PartOf<UIPanel>(subject)) panel->SetAlpha(value.x);
}

void AnimateFlipping::Start() {
    if (m_mode == ANIM_MODE::By) start = Read().value_or(start);
    bFlip = false;
    EasedAnimation::Start();
}

void AnimateFlipping::StartFrom(const AnimParams& params) {
    bFlip = false;
    front = params.targetSubject;
    back = params.targetSubject2;
    main = params.targetSubject3;
    // The back stays hidden until `SwapFaces`.
    SetDrawn(back, false);
    StartBetween(ToChannels(params.vec), ToChannels(params.vec2));
}

std::optional<Vector4> AnimateFlipping::Read() const {
    return subject ? std::optional(ToChannels(subject->LocalEulerAngles())) : std::nullopt;
}

void AnimateFlipping::Write(Vector4 value) {
    if (const Ref<SceneObject> turned = main ? main : subject) turned->SetLocalEulerAngles(value.XYZ());
}

void AnimateFlipping::ShowStart() {
    StartInitial();
    Write(start);
}

void AnimateFlipping::StartInitial() {
    EasedAnimation::StartInitial();
    if (subject) subject->SetLocalEulerAngles(start.XYZ());
}

void AnimateFlipping::DoAnim() {
    // Half-way is judged by the eased progress and not by time, so a turn from 0 to 180 changes
    // faces once past 90, where the card stands edge on.
    if (!bFlip && interpolator(timeElapsed, 0, 1, interval) > 0.5f) SwapFaces();
    // In a turn from 0 to 180 the angle goes up to 90, then jumps by 180 to 270 and runs on
    // towards 360, so the back ends at the angle the front began with.
    Write(bFlip ? Current() + delta : Current());
}

void AnimateFlipping::SwapFaces() {
    bFlip = true;
    if (front) front->SetActive(false);
    SetDrawn(back, true);
}

// A long frame or an early end may have passed over the middle.
void AnimateFlipping::_end() {
    if (!bFlip) SwapFaces();
    // Goes to the start angle and not to `end`: after a turn of 180 the last steps near 360, which
    // is the same as 0.
    Write(start);
    _stop();
}

void AnimateFlipping::ResetOptions() {
    EasedAnimation::ResetOptions();
    main = front = back = nullptr;
    bFlip = false;
}

void AnimateWhiteOut::StartFrom(const AnimParams& params) {
    if (params.targetSubject) subject = params.targetSubject;
    color = params.color;
    StartBetween(ToChannels(params.floatVal), ToChannels(params.floatVal2));
}

void AnimateWhiteOut::StartInitial() {
    EasedAnimation::StartInitial();
    // The callback is registered only once any delay is over, so the widgets keep their own look
    // until the blend begins.
    mGroupID =
        WidgetShader::SetShaderObject(subject, shaders::kColorBlend, Bind(this, &AnimateWhiteOut::OnRender), true);
    mAmount = start.x;
}

void AnimateWhiteOut::Release() {
    // Clearing the id first makes a second call do nothing. `_stop` and `_cancel` both come
    // through here, so the shader is taken off whichever way the run ends.
    const std::optional<int> group = std::exchange(mGroupID, std::nullopt);
    if (group && subject) WidgetShader::UnsetShaderObject(*group, subject);
}

void AnimateWhiteOut::ResetOptions() {
    EasedAnimation::ResetOptions();
    color = Color::White();
}

void AnimateWhiteOut::OnRender(Shared<Material> material) {
    if (!material) return;
    material->SetColor("_Color", color);
    // Uses the amount the last `Write` left, so a step only stores a number and each render passes
    // it on.
    material->SetFloat("_Amount", mAmount);
}

}  // namespace zqd
