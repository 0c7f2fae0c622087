/*
 * Plays keyframe clips by moving playbacks on each frame and writing the curves' values to scene
 * objects and widgets. Play leaves a single playback in the list, while Blend adds to it; OnUpdate
 * takes them in order through Advance, Show and ShowTrack. Values are mixed by weight with what
 * the object has at that moment, so a later playback lies over earlier ones. A playback holds its
 * clip's index, so clips_ may grow or have an entry replaced, but removing or reordering entries
 * would leave playbacks on the wrong clip.
 */
#include "engine/tween/clip_player.h"

#include <algorithm>

#include "base/checked.h"
#include "base/scalar.h"
#include "engine/scene/describe.h"
#include "engine/scene/time.h"
#include "engine/toolkit/ui_basic_sprite.h"

namespace zqd {

ZQD_DESCRIBE(ClipPlayer) {
    ZQD_FIELDS(clips_, autoplay_, unscaled_);
    info.Setter("load", &ClipPlayer::LoadClips);
}

ZQD_DESCRIBE(UIPlayAnimation) {
    ZQD_OPTIONAL_FIELDS(target, clip, on_finished);
}

namespace {

// The place in the clip after it has run for `time`.
float Wrapped(const Clip& clip, float time) {
    // With length 2 and time 3.5, Loop gives 1.5, PingPong gives 0.5 on its way back, and Once
    // stays at 2.
    switch (clip.wrap) {
        case Clip::Wrap::Loop: return Repeat(time, clip.Length());
        case Clip::Wrap::PingPong: return PingPong(time, clip.Length());
        default: return std::min(time, clip.Length());
    }
}

// Whether a run from `before` to `after` passes the moment `at` of the clip, in any of its passes.
bool Passes(const Clip& clip, float at, float before, float after) {
    const float length = clip.Length();
    // The step includes its start and leaves out its end, so a moment on the border of two steps
    // counts once, and an event at 0 is due in the first step.
    if (clip.wrap == Clip::Wrap::Once || length <= 0) return before <= at && at < after;
    const auto crossed = [&](float moment, float period) {
        // Compares how many repeats of the moment lie before each end of the step. With period 2
        // and moment 0.5, a step from 2.4 to 2.6 goes from 1 to 2. Several repeats within one step
        // still count as one.
        return std::ceil((after - moment) / period) > std::ceil((before - moment) / period);
    };
    // There and back takes twice the length. With length 2, the moment 0.5 comes at 0.5 and at 3.5
    // of every 4, and 3.5 is -0.5 one period on.
    return clip.wrap == Clip::Wrap::Loop ? crossed(at, length) : crossed(at, 2 * length) || crossed(-at, 2 * length);
}

void ShowOnWidget(const SceneObject& object, const ClipTrack& track, float time, float weight) {
    // At weight 1 the curve's value replaces the present one; at 0.5 it goes halfway there.
    if (!track.alpha.IsEmpty()) {
        const Ref<UIRect> rect = object.GetComponent<UIRect>();
        rect->SetAlpha(Lerp(rect->Alpha(), track.alpha.At(time).x, weight));
    }
    if (!track.tint.IsEmpty()) {
        const Ref<UIWidget> widget = object.GetComponent<UIWidget>();
        const Vector4 tint = track.tint.At(time);
        widget->SetTint(Lerp(widget->GetColor(), Color(tint.x, tint.y, tint.z), weight));
    }
    if (!track.size.IsEmpty()) {
        const Ref<UIWidget> widget = object.GetComponent<UIWidget>();
        const Vector2 size = Lerp(widget->Size(), track.size.At(time).XYZ().XY(), weight);
        widget->SetDimensions(RoundToInt(size.x), RoundToInt(size.y));
    }
    if (!track.fill.IsEmpty()) {
        const Ref<UIBasicSprite> sprite = object.GetComponent<UIBasicSprite>();
        sprite->SetFillAmount(Lerp(sprite->FillAmount(), track.fill.At(time).x, weight));
    }
}

}  // namespace

void ClipPlayer::LoadClips(List<Shared<AnimationClip>> assets) {
    for (const auto& asset : assets) AddClip(asset->clip, asset->clip.name.empty() ? asset->Name() : asset->clip.name);
}

void ClipPlayer::AddClip(Clip clip, std::string name) {
    // Replacing in place keeps the index, so a running playback goes on with the new clip. The
    // search has to come before the name is moved away.
    const int index = clips_.FindIndex([&](const Clip& other) { return other.name == name; });
    clip.name = std::move(name);
    (index < 0 ? clips_.Add({}) : clips_[index]) = std::move(clip);
}

int ClipPlayer::IndexOf(std::string_view name) const {
    return clips_.FindIndex([&](const Clip& clip) { return name.empty() || clip.name == name; });
}

float ClipPlayer::Length(std::string_view name) const {
    return HasClip(name) ? clips_[IndexOf(name)].Length() : 0;
}
float ClipPlayer::Speed(std::string_view name) const {
    return HasClip(name) ? clips_[IndexOf(name)].speed : 1;
}

void ClipPlayer::SetSpeed(std::string_view name, float speed) {
    if (HasClip(name)) clips_[IndexOf(name)].speed = speed;
}

Shared<ClipPlayer::Playback> ClipPlayer::FindPlaying(std::string_view name) const {
    // An unknown name has a negative index, which no playback holds, so nothing is found.
    return playing_.Find([clip = IndexOf(name)](const Shared<Playback>& playback) { return playback->clip == clip; });
}

bool ClipPlayer::Play(std::string_view name, Action finished, PlayDirection direction) {
    const int clip = IndexOf(name);
    if (clip < 0) return false;
    // Reversing a clip of negative speed plays it forwards. The sign counts only here: Advance
    // uses the size of the speed, so SetSpeed changes the pace of a running clip but not its
    // direction.
    const bool reversed = (direction == PlayDirection::Reverse) != (clips_[clip].speed < 0);
    // Set before Show, because showing can run callbacks that play or stop clips, and their choice
    // has to stand.
    playing_ = {MakeShared<Playback>(Playback{.clip = clip, .reversed = reversed, .finished = std::move(finished)})};
    Show(clip, reversed ? clips_[clip].Length() : 0, 1);
    return true;
}

void ClipPlayer::Blend(std::string_view name, float weight, float seconds) {
    if (!HasClip(name)) return;
    Shared<Playback> playback = FindPlaying(name);
    // A clip already playing keeps its time and its place in the order; a new one starts at weight
    // 0 on top of the rest.
    if (!playback) playback = playing_.Add(MakeShared<Playback>(Playback{.clip = IndexOf(name), .weight = 0}));
    playback->target_weight = Clamp01(weight);
    // From 0.2 to 1 in 0.4 seconds makes a rate of 2 a second. A clip taken down to 0 still runs
    // and sends its events until it ends or is stopped.
    playback->weight_rate = Ratio(std::abs(playback->target_weight - playback->weight), seconds);
    if (seconds <= 0) playback->weight = playback->target_weight;
}

void ClipPlayer::Sample(std::string_view name, float time) {
    if (HasClip(name)) Show(IndexOf(name), time, 1);
}

void ClipPlayer::Stop(std::string_view name) {
    playing_.Remove(FindPlaying(name));
}

void ClipPlayer::OnEnabled() {
    if (autoplay_ && !IsPlaying()) Play();
}

void ClipPlayer::OnCopied(const Component& source, const CloneMap& map) {
    shifts_ = static_cast<const ClipPlayer&>(source).shifts_;
    // The copied shifts must point at the copy's own objects. Without them a copy made while
    // shifted would take the shifted place for its home.
    for (Shift& shift : shifts_) shift.object = map(shift.object);
}

void ClipPlayer::OnUpdate() {
    if (!IsPlaying()) return;
    // Messages and callbacks may play and stop clips.
    for (const Shared<Playback>& playback : List(playing_)) {
        // The loop runs over a copy of the list: a playback stopped earlier in this frame is
        // skipped, and one started now waits for the next.
        if (playing_.Contains(playback)) Advance(playback, unscaled_ ? Time::UnscaledDelta() : Time::Delta());
    }
}

void ClipPlayer::Advance(const Shared<Playback>& playback, float delta) {
    const Clip& clip = clips_[playback->clip];
    const float length = clip.Length();
    const float before = playback->time;
    // Time runs upwards from 0 even in reverse; `facing` turns it round. With length 2, an event
    // at 0.5 is met at 1.5.
    const float after = playback->time += delta * std::abs(clip.speed);
    playback->weight = MoveTowards(playback->weight, playback->target_weight, playback->weight_rate * delta);

    const auto facing = [&](float time) { return playback->reversed ? length - time : time; };
    // Copied out now, since Show may add clips and so move the one that `clip` refers to.
    const List<ClipEvent> due =
        clip.events.FindAll([&](const ClipEvent& event) { return Passes(clip, facing(event.time), before, after); });
    // Not until the time is past the length, since an event at the very end becomes due only in
    // the step that goes beyond it.
    const bool ended = clip.wrap == Clip::Wrap::Once && after > length;
    // Removed before the callbacks run, so that they find the clip stopped and may start it again.
    if (ended) playing_.Remove(playback);

    // Overshoot is cut off: with length 1 and time 1.02, a clip that plays once shows 1, or 0 in
    // reverse.
    Show(playback->clip, facing(Wrapped(clip, after)), playback->weight);
    for (const ClipEvent& event : due) Object().SendMessage(event.message);
    if (ended) playback->finished();
}

void ClipPlayer::Show(int clip, float time, float weight) {
    // Switching an object on runs its callbacks, which may add clips.
    for (int i = 0; i < clips_[clip].tracks.Count(); ++i) ShowTrack(ClipTrack(clips_[clip].tracks[i]), time, weight);
}

void ClipPlayer::ShowTrack(const ClipTrack& track, float time, float weight) {
    const Ref<SceneObject> object = track.target.empty() ? &Object() : Object().FindDescendant(track.target);
    // A track whose target is not there is passed over, and the others still show.
    if (!object) return;
    const auto mixed = [&](Vector3 present, const KeyCurve& curve) {
        return Lerp(present, curve.At(time).XYZ(), weight);
    };
    const auto turn_to = [&](Vector3 angles) {
        object->SetLocalRotation(Slerp(object->LocalRotation(), Quaternion::Euler(angles), weight));
    };

    if (!track.position.IsEmpty()) object->SetLocalPosition(mixed(object->LocalPosition(), track.position));
    if (!track.offset.IsEmpty()) ShiftTo(*object, track.offset.At(time).XYZ() * weight);
    if (!track.scale.IsEmpty()) object->SetLocalScale(mixed(object->LocalScale(), track.scale).WithZ(1));
    if (!track.angles.IsEmpty()) turn_to(track.angles.At(time).XYZ());
    // Comes after `angles` and sets a whole rotation, so at full weight it replaces what they
    // gave.
    if (!track.turn.IsEmpty()) turn_to({0, 0, track.turn.At(time).x});
    ShowOnWidget(*object, track, time, weight);
    // Comes last, so that callbacks of the switch find the other values in place. Weight has no
    // part in it.
    if (!track.active.IsEmpty()) object->SetActive(track.active.At(time).x >= 0.5f);
}

void ClipPlayer::ShiftTo(SceneObject& object, Vector3 offset) {
    // An object at 10 with offset 3 goes to 13. For offset 5 it is still at 13, so its home is 13
    // - 3 = 10 and it goes to 15. Had a layout put it at 20, it would go to 25. The exact
    // comparison needs the position to read back just as it was set.
    const int index = shifts_.FindIndex([&](const Shift& shift) { return shift.object == &object; });
    Shift& shift = index < 0 ? shifts_.Add({&object}) : shifts_[index];
    // If somebody else has placed the object since, that place is its new home.
    const Vector3 home = object.LocalPosition() - (object.LocalPosition() == shift.position ? shift.offset : Vector3());
    shift.offset = offset;
    shift.position = home + offset;
    object.SetLocalPosition(shift.position);
}

void UIPlayAnimation::Play(bool forward) {
    const Ref<ClipPlayer> player = target ? target : GetComponent<ClipPlayer>();
    const PlayDirection direction = forward ? PlayDirection::Forward : PlayDirection::Reverse;
    // A looping clip never reports its end, since only those that play once do.
    if (!player || !player->Play(clip, Bind(this, &UIPlayAnimation::Finish), direction)) Finish();
}

void UIPlayAnimation::Finish() {
    // Taken out first, so that what the handlers add for next time is neither run now nor lost.
    const Event<> once = on_finished_once.Take();
    on_finished();
    once();
}

}  // namespace zqd
