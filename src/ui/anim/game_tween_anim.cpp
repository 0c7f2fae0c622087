/*
 * Runs a group of tweens as one. Play counts the finite ones, each end lowers mActiveCount through
 * OnTweenComplete, and at zero the container's hook and then the finished callbacks run. A
 * callback may play the group again in the middle of a pass over the list, which a changed
 * mPlayCount reveals.
 */
#include "ui/anim/game_tween_anim.h"

namespace zqd {

bool GameTweenAnim::ForEachTween(void (GameTween::*operation)()) {
    const int play = mPlayCount;
    for (int i = 0; i < mTweenList.Count() && play == mPlayCount; ++i) {
        const Shared<GameTween> tween = mTweenList[i];
        ((*tween).*operation)();
    }
    return play == mPlayCount;
}

bool GameTweenAnim::Play(callbackForContainer hook) {
    if (mIsRunning) return false;
    mIsRunning = true;
    ++mPlayCount;
    mCallbackForContainer = std::move(hook);
    // All are counted first, because a tween that fails reports its end as it starts.
    mActiveCount = 0;
    for (const Shared<GameTween>& tween : mTweenList) {
        if (tween->IsEndless()) {
            mHasLoopTween = true;
        } else {
            ++mActiveCount;
        }
    }
    ForEachTween(&GameTween::Play);
    return true;
}

void GameTweenAnim::Stop() {
    // Endless tweens begin a new pass when stopped and report no end, so the flags are cleared
    // here, unless a callback has begun a new play that needs them.
    if (ForEachTween(&GameTween::Stop)) mHasLoopTween = mIsRunning = false;
}

void GameTweenAnim::Pause(bool pause) {
    for (const Shared<GameTween>& tween : mTweenList) tween->Pause(pause);
    mIsPause = pause;
}

void GameTweenAnim::Update() {
    ForEachTween(&GameTween::Update);
}

void GameTweenAnim::Reset() {
    ForEachTween(&GameTween::Reset);
}

void GameTweenAnim::Clear() {
    mIsRunning = mIsPause = false;
    ForEachTween(&GameTween::Stop);
    mTweenList.Clear();
}

std::string GameTweenAnim::AddTween(const Shared<GameTween>& tween) {
    // This replaces all three callbacks of the tween. Setting others later would cut it off from
    // mActiveCount.
    tween->SetCallback({}, {}, Bind(this, &GameTweenAnim::OnTweenComplete));
    return mTweenList.Add(tween)->id;
}

void GameTweenAnim::AddCallback(Action callback, bool one_shot) {
    if (!callback || onFinished.Exists([&](const Callback& other) { return other.call == callback; })) return;
    onFinished.Add({std::move(callback), one_shot});
}

void GameTweenAnim::ExecuteCallbacks() {
    const List<Callback> due = onFinished;
    // One-shot callbacks leave the list before the calls, so an end reached during a call does not
    // run them again.
    onFinished.RemoveAll([](const Callback& callback) { return callback.one_shot || !callback.call; });
    for (const Callback& callback : due) callback.call();
}

Shared<GameTween> GameTweenAnim::GetTweenByCustomID(std::string_view id) const {
    return mTweenList.Find([&](const Shared<GameTween>& tween) { return tween->customId == id; });
}

Shared<GameTween> GameTweenAnim::GetTweenByGUID(std::string_view id) const {
    return mTweenList.Find([&](const Shared<GameTween>& tween) { return tween->id == id; });
}

void GameTweenAnim::OnTweenComplete(GameTween&) {
    if (--mActiveCount > 0) return;
    if (!mHasLoopTween) mIsRunning = false;
    // The hook comes first because it can take the group off the container's running list, which
    // would undo a new play begun by a finished callback.
    mCallbackForContainer.Take()(*this);
    ExecuteCallbacks();
}

}  // namespace zqd
