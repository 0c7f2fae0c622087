#pragma once

#include "base/event.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/key_curve.h"

namespace zqd {

// The base of the tweens that are components: while enabled it runs a factor from 0 to 1 and hands
// it to the subclass. One that plays once disables itself at the end.
class UITweener : public Component {
    ZQD_COMPONENT(UITweener, Component);

public:
    ZQD_NESTED_ENUM(Style, uint8_t, Once, Loop, PingPong);

    // Starts the object's tween of that class and group afresh, adding one if there is none.
    template <class T>
    static Ref<T> Begin(const Ref<SceneObject>& object, float duration, int group = 0) {
        Ref<T> tween = object->GetComponents<T>().Find([&](const Ref<T>& other) { return other->group == group; });
        if (!tween) tween = object->AddComponent<T>();
        tween->Restart(duration, group);
        return tween;
    }

    // Goes on from the present factor.
    void Play(bool forward);
    void PlayForward() { Play(true); }
    void PlayReverse() { Play(false); }
    // Shows the end that the present direction starts from.
    void ResetToBeginning();
    void Sample(float factor, bool finished);
    // For a subclass's `Begin`: without a duration, shows the end at once and stops, and takes the subclass's own
    // finishing step as one that ran does; the finishing events are not called.
    void FinishIfInstant();

    bool IsForward() const { return forward_; }

    float duration = 1;
    float delay = 0;
    Style style = Style::Once;
    Ease ease = Ease::Linear;
    // Replaces the ease unless it is empty.
    KeyCurve curve;
    bool unscaled = false;
    int group = 0;
    Event<> on_finished;
    // Emptied as it runs.
    Event<> on_finished_once;

protected:
    virtual void OnSample(float eased_factor, bool finished) = 0;
    // After a tween that plays once has disabled itself, and before the finish lists.
    virtual void OnPostFinished() {}

    void OnStart() override;
    void OnDisabled() override { waited_ = 0; }

private:
    void OnUpdate() override;
    void Restart(float new_duration, int new_group);
    void Finish();

    float factor_ = 0;
    float waited_ = 0;
    bool forward_ = true;
};

}  // namespace zqd
