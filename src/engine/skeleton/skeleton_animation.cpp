/*
 * Plays named clips on a figure of parts and draws it as one mesh. `OnUpdate` moves the clip's
 * time and sends its events; `BuildMesh` samples the tracks at that time, so the pose depends on
 * `time_` alone and not on earlier poses. `images_` and `poses_` run parallel to `parts_` by
 * index.
 */
#include "engine/skeleton/skeleton_animation.h"

#include "base/log.h"
#include "engine/scene/describe.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"

namespace zqd {
namespace {

float Sample(const List<Vector2>& keys, float time, float fallback) {
    if (keys.IsEmpty()) return fallback;
    // The first key after `time`. Keys (0, 0) and (1, 10) at 0.5 give index 1 and the value 5.
    // Before the first key or from the last one on, that key's value holds. Of two keys at the
    // same time the later one counts, which makes a jump.
    const int next = keys.FindIndex([&](Vector2 key) { return key.x > time; });
    if (next <= 0) return (next == 0 ? keys.First() : keys.Last()).y;
    return SmoothStep(keys[next - 1].y, keys[next].y, InverseLerp(keys[next - 1].x, keys[next].x, time));
}

void AppendPart(Mesh& mesh, const SkeletonPart& part, const SpriteImage& image, const Matrix4& matrix, float alpha) {
    const int slot = image.texture ? mesh.SlotFor(image.texture) : -1;
    if (slot < 0) return;
    const Color32 color = part.color.WithAlpha(part.color.a * alpha).ToBytes();
    for (const Vector2 corner : {Vector2(0, 0), Vector2(0, 1), Vector2(1, 1), Vector2(1, 0)}) {
        // With pivot 0.5 and size 64, corner 0 lies at -32 and corner 1 at 32, so the part turns
        // about its pivot.
        mesh.Edit().push_back({matrix.TransformPoint(Vector3(Scale(corner - part.pivot, part.size))),
                               image.uv.Min() + Scale(corner, image.uv.Size()), color, static_cast<uint8_t>(slot),
                               static_cast<uint8_t>(Clamp01(part.additive) * 255)});
    }
}

}  // namespace

ZQD_DESCRIBE(SkeletonAnimation) {
    ZQD_FIELDS(parts_, clips_, animation_, on_event);
    ZQD_COPIED_FIELDS(time_);
}

void SkeletonAnimation::SetParts(List<SkeletonPart> parts) {
    parts_ = std::move(parts);
    // The images belong to the old parts by index; `BuildMesh` finds the new ones.
    images_.clear();
}

void SkeletonAnimation::SetAnimationName(const std::string& name) {
    if (name != animation_) Play(name);
}

void SkeletonAnimation::Play(const std::string& name) {
    animation_ = name;
    time_ = 0;
    ++plays_;
    // The unknown name is kept, so a clip added under it later starts from 0.
    if (!name.empty() && !Clip()) LogError("The model " + Object().Name() + " has no animation " + name);
}

const SkeletonClip* SkeletonAnimation::Clip() const {
    const int index = clips_.FindIndex([&](const SkeletonClip& clip) { return clip.name == animation_; });
    return index < 0 ? nullptr : &clips_[index];
}

void SkeletonAnimation::OnUpdate() {
    const SkeletonClip* clip = Clip();
    if (!clip) return;
    const float from = time_;
    const float to = from + Time::Delta();
    const bool wraps = clip->loop && clip->length > 0 && to > clip->length;
    time_ = wraps ? Repeat(to, clip->length) : to;

    // Copies, because a handler may change the clips while the events are sent.
    List<SkeletonEvent> due;
    for (const SkeletonEvent& event : clip->events) {
        if (event.time >= from && event.time < to) due.Add(event);
        // Events after the wrap are timed as if the clip ran on, so that they sort last. With
        // length 1, from 0.9 to 1.1, one at 0.95 keeps its time and one at 0.05 becomes 1.05.
        if (wraps && event.time < time_) due.Add({event.name, event.time + clip->length});
    }
    if (due.IsEmpty()) return;
    due.Sort([](const SkeletonEvent& a, const SkeletonEvent& b) { return a.time < b.time; });
    const int64_t play = plays_;
    for (const SkeletonEvent& event : due) {
        // Asked before each event: a handler that starts a clip or disables this component drops
        // the rest.
        if (plays_ == play && IsActiveAndEnabled()) on_event(event.name);
    }
}

SkeletonAnimation::Pose SkeletonAnimation::LocalPose(const SkeletonPart& part, const SkeletonClip* clip) const {
    // Its empty tracks make `Sample` give the fallbacks, which leave the part at rest.
    static const SkeletonTrack kStill;
    const int index = clip ? clip->tracks.FindIndex([&](const auto& track) { return track.part == part.name; }) : -1;
    const SkeletonTrack& track = index < 0 ? kStill : clip->tracks[index];
    const Vector2 position = part.position + Vector2(Sample(track.x, time_, 0), Sample(track.y, time_, 0));
    const Quaternion rotation = Quaternion::Euler(0, 0, part.angle + Sample(track.angle, time_, 0));
    return {Matrix4::Compose(Vector3(position), rotation, Vector3::One() * Sample(track.scale, time_, 1)),
            Sample(track.alpha, time_, 1)};
}

void SkeletonAnimation::BuildMesh(Mesh& mesh, const Camera&) {
    mesh.Clear();
    poses_.clear();
    const SkeletonClip* clip = Clip();
    for (const SkeletonPart& part : parts_) {
        const size_t index = poses_.size();
        if (index == images_.size()) images_.push_back(SpriteImage::Find(part.sprite, "Common"));
        Pose pose = LocalPose(part, clip);
        const int parent = parts_.FindIndex([&](const SkeletonPart& other) { return other.name == part.parent; });
        // Only an earlier part has its pose ready. With a later or unknown parent, the part stands
        // by itself.
        if (!part.parent.empty() && parent >= 0 && static_cast<size_t>(parent) < index) {
            pose = {poses_[parent].matrix * pose.matrix, poses_[parent].alpha * pose.alpha};
        }
        // Kept even for a part without an image, since others may hang from it. The part's own
        // color alpha is not in the pose, so it does not reach them.
        poses_.push_back(pose);
        AppendPart(mesh, part, images_[index], pose.matrix, pose.alpha);
    }
}

}  // namespace zqd
