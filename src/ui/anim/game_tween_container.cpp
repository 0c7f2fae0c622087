/*
 * Keeps animations by name and steps the running ones. Load builds them from m_TweenAnimDataList,
 * PlayAnim puts one on mRunningAnims and enables the component, and OnAnimFinished takes it off,
 * unless an endless tween is in it, and disables the component when the list is empty. Callbacks
 * can change that list at many points, so the loops that set them off walk a copy.
 */
#include "ui/anim/game_tween_container.h"

#include "engine/scene/describe.h"
#include "ui/anim/game_tween.h"

namespace zqd {

ZQD_DESCRIBE(GameTweenContainer) {
    info.Field("Anim", &GameTweenContainer::m_TweenAnimDataList);
}

Ref<GameTweenContainer> GameTweenContainer::Instance(const Ref<SceneObject>& object) {
    const Ref<GameTweenContainer> container = object->GetOrAddComponent<GameTweenContainer>();
    container->SetEnabled(false);
    return container;
}

Shared<GameTweenAnim> GameTweenContainer::CreateAnim(std::string name) {
    const Shared<GameTweenAnim> anim = MakeShared<GameTweenAnim>();
    anim->m_AnimName = std::move(name);
    return anim;
}

void GameTweenContainer::Load(bool reload) {
    // A reload also drops what AddAnim has put in, but animations on mRunningAnims are still
    // stepped.
    if (std::exchange(mLoaded, true) && !reload) return;
    mTweenAnimList.Clear();
    for (const GameTweenAnimData& data : m_TweenAnimDataList) mTweenAnimList.Add(data.Make(&Object()));
}

Shared<GameTweenAnim> GameTweenContainer::GetAnim(std::string_view name) {
    Load(false);
    return mTweenAnimList.Find([&](const Shared<GameTweenAnim>& anim) { return anim->m_AnimName == name; });
}

void GameTweenContainer::AddAnim(Shared<GameTweenAnim> anim) {
    // A first load after the add would clear the list and lose this animation.
    Load(false);
    mTweenAnimList.Add(std::move(anim));
}

void GameTweenContainer::RemoveAnim(std::string_view name) {
    const Shared<GameTweenAnim> anim = GetAnim(name);
    Stop(anim);
    mRunningAnims.Remove(anim);
    mTweenAnimList.Remove(anim);
}

bool GameTweenContainer::Play(std::string_view name, Action finished) {
    const Shared<GameTweenAnim> anim = GetAnim(name);
    if (anim) PlayAnim(anim, std::move(finished));
    return static_cast<bool>(anim);
}

void GameTweenContainer::PlayMoveTo(std::string_view name, Vector3 position, Action finished, Action waited) {
    const Shared<GameTweenAnim> anim = GetAnim(name);
    if (!anim) {
        if (finished) finished();
        if (waited) waited();
        return;
    }
    // The tween reads its table when it is played, so the position must be set before PlayAnim.
    if (const Shared<GameTween> move = anim->GetTweenByCustomID("MoveTo"))
        move->TweenArguments()["position"] = position;
    if (finished) anim->AddCallback(std::move(finished));
    if (waited) anim->AddCallback(std::move(waited));
    PlayAnim(anim);
}

void GameTweenContainer::PlayAnim(Shared<GameTweenAnim> anim, Action finished) {
    // Stopping first lets the old play use up its own one-shot callbacks; added before that,
    // `finished` would run for the old end instead of the new one.
    if (anim->IsRunning()) Stop(anim);
    anim->AddCallback(std::move(finished));
    PlayAnim(anim);
}

void GameTweenContainer::PlayAnim(Shared<GameTweenAnim> anim) {
    if (!anim->Play(Bind(this, &GameTweenContainer::OnAnimFinished))) return anim->ExecuteCallbacks();
    // Tweens that fail as they start can finish the group inside Play, and listing it now would
    // keep a finished one.
    if (!anim->IsRunning()) return;
    if (!mRunningAnims.Contains(anim)) mRunningAnims.Add(anim);
    SetEnabled(true);
}

void GameTweenContainer::Stop(Shared<GameTweenAnim> anim) {
    if (!anim) return;
    // OnAnimFinished leaves a group with an endless tween on the list, so it is taken off below.
    anim->Stop();
    // A finished callback may have played it again.
    if (!anim->IsRunning()) mRunningAnims.Remove(anim);
}

void GameTweenContainer::StopAll() {
    // Stopping changes mRunningAnims through OnAnimFinished, hence the copy. The second loop keeps
    // those that a callback has played again.
    for (const Shared<GameTweenAnim>& anim : List(mRunningAnims)) anim->Stop();
    for (const Shared<GameTweenAnim>& anim : std::exchange(mRunningAnims, {})) {
        if (anim->IsRunning()) mRunningAnims.Add(anim);
    }
}

void GameTweenContainer::Pause(std::string_view name, bool pause) {
    if (const Shared<GameTweenAnim> anim = GetAnim(name)) anim->Pause(pause);
}

void GameTweenContainer::RemoveRunning(std::string_view name) {
    mRunningAnims.Remove(mRunningAnims.Find([&](const auto& anim) { return anim->m_AnimName == name; }));
}

void GameTweenContainer::OnAnimFinished(GameTweenAnim& anim) {
    // Endless tweens still need their steps after the finite ones have ended.
    if (!anim.HasLoopTween()) RemoveRunning(anim.m_AnimName);
    if (mRunningAnims.IsEmpty()) SetEnabled(false);
}

void GameTweenContainer::OnUpdate() {
    for (const Shared<GameTweenAnim>& anim : List(mRunningAnims)) {
        // A callback of an animation stepped earlier in this frame may have taken this one off.
        if (mRunningAnims.Contains(anim)) anim->Update();
    }
}

}  // namespace zqd
