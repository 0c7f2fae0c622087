#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/event.h"
#include "engine/render/mesh_renderer.h"
#include "engine/skeleton/skeleton_data.h"
#include "engine/toolkit/sprite_image.h"

namespace zqd {

// A figure of sprite parts that named clips move on scaled time. It is its own mesh renderer, and its time and events
// run whether or not it is drawn.
class SkeletonAnimation : public MeshRenderer {
    ZQD_COMPONENT(SkeletonAnimation, MeshRenderer);

public:
    void SetParts(List<SkeletonPart> parts);
    void AddClip(SkeletonClip clip) { clips_.Add(std::move(clip)); }

    const std::string& AnimationName() const { return animation_; }
    // Starts that clip unless it is the present one. An empty name gives the rest pose, an unknown one also an error.
    void SetAnimationName(const std::string& name);
    // Starts it in any case.
    void Play(const std::string& name);

    // Gets the name of each event of the present clip when its time has come.
    Event<std::string> on_event;

private:
    struct Pose {
        Matrix4 matrix;
        float alpha = 1;
    };

    void OnUpdate() override;
    void BuildMesh(Mesh& mesh, const Camera& camera) override;

    const SkeletonClip* Clip() const;
    Pose LocalPose(const SkeletonPart& part, const SkeletonClip* clip) const;

    List<SkeletonPart> parts_;
    List<SkeletonClip> clips_;
    std::string animation_;
    float time_ = 0;
    // Counts the starts, so that the update notices a handler that starts a clip.
    int64_t plays_ = 0;
    std::vector<SpriteImage> images_;
    std::vector<Pose> poses_;
};

}  // namespace zqd
