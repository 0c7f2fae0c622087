#pragma once

#include "ui/anim/game_tween_data.h"

namespace zqd {

// Holds an object's named animations and steps those that run. A name that none bears does nothing.
class GameTweenContainer : public Component {
    ZQD_COMPONENT(GameTweenContainer, Component);

public:
    // The object's container, added if need be, and disabled.
    static Ref<GameTweenContainer> Instance(const Ref<SceneObject>& object);
    static Shared<GameTweenAnim> CreateAnim(std::string name);

    // The animations are built when one is first asked for: until then nothing reads them.
    void Load(bool reload);
    const List<Shared<GameTweenAnim>>& TweenAnimList() {
        Load(false);
        return mTweenAnimList;
    }
    Shared<GameTweenAnim> GetAnim(std::string_view name);
    void AddAnim(Shared<GameTweenAnim> anim);
    void RemoveAnim(std::string_view name);

    // These two complete a running play first. The callback is called once.
    bool Play(std::string_view name, Action finished = {});
    void PlayAnim(Shared<GameTweenAnim> anim, Action finished);
    // A running animation goes on, and its callbacks run at once.
    void PlayAnim(Shared<GameTweenAnim> anim);
    // Aims the named animation's tween "MoveTo" at `position` and plays it, as `PlayAnim` without a callback does;
    // `finished` and `waited` run at its end. Without that animation both run at once.
    void PlayMoveTo(std::string_view name, Vector3 position, Action finished, Action waited);
    void Stop(Shared<GameTweenAnim> anim);
    void Stop(std::string_view name) { Stop(GetAnim(name)); }
    void StopAll();
    void Pause(std::string_view name, bool pause);
    void RemoveRunning(std::string_view name);

    List<GameTweenAnimData> m_TweenAnimDataList;

private:
    void OnUpdate() override;
    void OnAnimFinished(GameTweenAnim& anim);

    List<Shared<GameTweenAnim>> mTweenAnimList;
    List<Shared<GameTweenAnim>> mRunningAnims;
    bool mLoaded = false;
};

}  // namespace zqd
