#pragma once

#include <string_view>

#include "base/event.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/clip.h"

namespace zqd {

enum class PlayDirection { Forward, Reverse };

// Plays named clips on its object and those below it. An empty name means the first clip. An
// unknown name plays nothing and has the length 0.
class ClipPlayer : public Component {
    ZQD_COMPONENT(ClipPlayer, Component);

public:
    // Replaces a clip of the same name.
    void AddClip(Clip clip, std::string name);
    bool HasClip(std::string_view name) const { return IndexOf(name) >= 0; }
    // At speed 1.
    float Length(std::string_view name = {}) const;
    float Speed(std::string_view name) const;
    void SetSpeed(std::string_view name, float speed);

    // Shows the first frame at once and stops every other clip, dropping its callback. `finished`
    // runs when a clip that plays once reaches its end. Returns whether there is such a clip.
    bool Play(std::string_view name = {}, Action finished = {}, PlayDirection direction = PlayDirection::Forward);
    // Plays the clip over the others, taking its share of the result to `weight` in `seconds`.
    void Blend(std::string_view name, float weight, float seconds);
    // Shows one moment of a clip without playing it.
    void Sample(std::string_view name, float time);
    void SetUnscaled(bool unscaled) { unscaled_ = unscaled; }
    void Stop() { playing_.Clear(); }
    void Stop(std::string_view name);

    bool IsPlaying() const { return !playing_.IsEmpty(); }
    bool IsPlaying(std::string_view name) const { return static_cast<bool>(FindPlaying(name)); }

protected:
    void OnEnabled() override;
    void OnDisabled() override { Stop(); }
    void OnCopied(const Component& source, const CloneMap& map) override;

private:
    struct Playback {
        int clip = 0;
        float time = 0;
        bool reversed = false;
        float weight = 1;
        float target_weight = 1;
        float weight_rate = 0;
        Action finished;
    };
    // How far the offset curves have moved an object, and where that left it.
    struct Shift {
        Ref<SceneObject> object;
        Vector3 offset;
        Vector3 position;
    };

    void OnUpdate() override;
    void LoadClips(List<Shared<AnimationClip>> assets);
    int IndexOf(std::string_view name) const;
    Shared<Playback> FindPlaying(std::string_view name) const;
    void Advance(const Shared<Playback>& playback, float delta);
    void Show(int clip, float time, float weight);
    void ShowTrack(const ClipTrack& track, float time, float weight);
    void ShiftTo(SceneObject& object, Vector3 offset);

    List<Clip> clips_;
    // Starts the first clip whenever the object is switched on.
    bool autoplay_ = false;
    bool unscaled_ = false;
    List<Shared<Playback>> playing_;
    List<Shift> shifts_;
};

// Plays one clip of a player on request, such as a panel's opening, and reports its end.
class UIPlayAnimation : public Component {
    ZQD_COMPONENT(UIPlayAnimation, Component);

public:
    // Without the clip it finishes at once.
    void Play(bool forward);

    // The object's own player unless set.
    Ref<ClipPlayer> target;
    std::string clip;
    Event<> on_finished;
    // Emptied as it runs.
    Event<> on_finished_once;

private:
    void Finish();
};

}  // namespace zqd
