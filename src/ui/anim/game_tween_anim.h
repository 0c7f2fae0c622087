#pragma once

#include "base/event.h"
#include "ui/anim/game_tween.h"

namespace zqd {

// A named group of tweens that start together. It has finished when all its finite tweens have.
class GameTweenAnim : public Trackable {
public:
    using callbackForContainer = Delegate<void(GameTweenAnim&)>;

    // False when it is running already.
    bool Play(callbackForContainer hook = {});
    void Stop();
    void Pause(bool pause);
    void Update();
    void Reset();
    void Clear();

    // Returns the tween's id.
    std::string AddTween(const Shared<GameTween>& tween);
    // One that is there already stays as it is.
    void AddCallback(Action callback, bool one_shot = true);
    void ExecuteCallbacks();
    Shared<GameTween> GetTweenByCustomID(std::string_view id) const;
    Shared<GameTween> GetTweenByGUID(std::string_view id) const;

    const List<Shared<GameTween>>& TweenList() const { return mTweenList; }
    bool HasLoopTween() const { return mHasLoopTween; }
    bool IsRunning() const { return mIsRunning; }
    bool IsPause() const { return mIsPause; }

    std::string m_AnimName;

private:
    struct Callback {
        Action call;
        bool one_shot = true;
    };

    // Leaves off when a callback plays the animation anew; returns whether it came through.
    bool ForEachTween(void (GameTween::*operation)());
    void OnTweenComplete(GameTween& tween);

    List<Shared<GameTween>> mTweenList;
    int mActiveCount = 0;
    int mPlayCount = 0;
    bool mHasLoopTween = false;
    bool mIsRunning = false;
    bool mIsPause = false;
    callbackForContainer mCallbackForContainer;
    List<Callback> onFinished;
};

}  // namespace zqd
