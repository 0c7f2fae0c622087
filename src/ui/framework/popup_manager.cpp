/*
 * Opens popups one at a time from a queue and keeps the open ones in a stack, the top one last.
 * `OpenPopup` queues a request, `CheckPopupAndLoad` starts `RunLoad` if no load is under way, and
 * that steps `Load` frame by frame and then turns to the next request. Until its opening ends, a
 * popup is held in `mLoadingPopup` and not in the stack; `ClosePopup` empties that field if the
 * popup closes early, which is why the steps keep testing it. Input is locked when a load starts
 * and has to be released on every way out.
 */
#include "ui/framework/popup_manager.h"
#include "client/input_lock.h"
#include "engine/assets/asset_store.h"
#include "engine/scene/describe.h"
#include "engine/scene/frame_loop.h"
#include "engine/toolkit/controls/ui_camera.h"
#include "engine/toolkit/ui_geometry.h"
#include "engine/toolkit/ui_root.h"
#include "engine/tween/clip.h"
#include "player/player_flows.h"
#include "player/player_package_data.h"
#include "system/bug_report.h"
#include "system/scene_instance.h"
#include "system/shell.h"
#include "ui/alarm_manager.h"
#include "ui/anim/wait_event_delegate.h"
#include "ui/framework/page_base.h"
#include "ui/framework/popup_base.h"
#include "ui/framework/prefab_manager.h"
#include "ui/services/game_menu.h"
#include "ui/tooltips/tooltip_manager.h"

namespace zqd {

namespace {

Ref<PopupManager> _instance;

const FrameHook kClearOfMenuHook(FramePhase::Anchors, [] {
    if (const Ref<PopupManager> manager = _instance) manager->KeepClearOfMenu();
});

}  // namespace

// What is to be checked once a popup has begun.
struct PopupManager::Arrival {
    // Both start as false, so a popup that closes or fails before `Begin` sets off neither check.
    bool package_offers = false;
    bool web_notices = false;
};

ZQD_DESCRIBE(PopupManager) {
    ZQD_FIELDS(m_PopupRoot);
}

Ref<PopupManager> PopupManager::Find() {
    return FindSceneInstance(_instance);
}

void PopupManager::OnCreated() {
    _instance = this;
    for (const auto type : EnumValues<ePOPUP_ANIMATION_TYPE>()) {
        for (const auto which : EnumValues<ePOPUP_ANIMATION_OPEN_TYPE>()) {
            // The asset's name is put together from the two enum values, so a new value needs a
            // clip of the matching name. `SetUpAnimation` skips a clip that is null.
            mAnimations[{type, which}] =
                Assets::Load<AnimationClip>(Format("{0}/Anim_Popup_{1}_{2}", ANIMATIONCLIP_PATH, type, which));
        }
    }
}

Shared<AnimationClip> PopupManager::GetPopupAnim(ePOPUP_ANIMATION_TYPE type,
                                                 ePOPUP_ANIMATION_OPEN_TYPE openType) const {
    const auto found = mAnimations.find({type, openType});
    return found == mAnimations.end() ? nullptr : found->second;
}

void PopupManager::KeepClearOfMenu() const {
    if (mPopupStack.IsEmpty() && !mLoadingPopup) return;
    const Ref<UIRoot> root = Shell::Current().Root();
    if (!root) return;
    const std::optional<Bounds> counters = GameMenu::Current().CountersBounds(root->Object());
    // What the popups beneath keep in sight, the lowest first.
    std::optional<Bounds> beneath;
    for (const Ref<PopupBase>& popup : mPopupStack) {
        if (!popup) continue;
        // Each popup is placed before its own kept part joins `beneath`, so that it gives way only
        // to those under it and its part is measured where it now stands.
        popup->StandClearOf(counters, beneath, root->Object());
        const Ref<SceneObject>& kept = popup->KeptInSight();
        if (!kept || !kept->ActiveInHierarchy()) continue;
        const Bounds bounds = RelativeWidgetBounds(root->Object(), *kept);
        if (beneath) {
            beneath->Encapsulate(bounds);
        } else {
            beneath = bounds;
        }
    }
    // One that comes in over them takes its place before its opening plays, rather than jumping there after it.
    if (mLoadingPopup) mLoadingPopup->StandClearOf(counters, beneath, root->Object());
}

Ref<PopupBase> PopupManager::CurrentPopup() const {
    // On an empty stack the index is -1, and `AtOr` gives an empty reference.
    return mPopupStack.AtOr(mPopupStack.Count() - 1);
}

List<Ref<PopupBase>> PopupManager::ShownPopups() const {
    List<Ref<PopupBase>> shown = mPopupStack;
    if (mLoadingShown && mLoadingPopup) shown.Add(mLoadingPopup);
    return shown;
}

int PopupManager::NextAddedDepth() const {
    const Ref<PopupBase> current = CurrentPopup();
    // Counts from the top of the stack, not from its size: the first popup gets 0, the next one
    // `ADD_PANEL_DEPTH`, the third twice that. So a new popup's raise is always larger than that
    // of the one it covers.
    return current ? current->AddedPanelDepth() + ADD_PANEL_DEPTH : 0;
}

bool PopupManager::IsAlreadyOpen(std::string_view name) const {
    return mPopupStack.Exists([&](const Ref<PopupBase>& popup) { return popup && popup->PopupName() == name; }) ||
           mPopupQueue.Exists([&](const Shared<PopupProperty>& request) { return request->m_PopupName == name; });
}

void PopupManager::OpenPopup(const Shared<PopupProperty>& property) {
    if (!property || property->m_PopupName.empty()) return;
    mPopupQueue.Add(property);
    CheckPopupAndLoad();
}

void PopupManager::OpenPopup(std::string name, delegatePopupCallback callback) {
    const auto request = MakeShared<PopupProperty>(std::move(name));
    request->m_Callback = std::move(callback);
    OpenPopup(request);
}

bool PopupManager::CheckPopupAndLoad() {
    if (mPopupQueue.IsEmpty() || mPopupLoadProgress) return false;
    UICamera::LockOnKey = true;
    InputLock::Lock(false, false);
    // Set before the routine starts, so that a request made during the load only joins the queue.
    mPopupLoadProgress = true;
    StartRoutine(RunLoad(mPopupQueue.TakeFirst()));
    return true;
}

// Whatever becomes of the load, the locks are released and the queue goes on.
Routine PopupManager::RunLoad(Shared<PopupProperty> property) {
    const std::string name = property->m_PopupName;
    BugReport::AddGameActionLog(eGAME_ACTION_LOG_TYPE::PO, {name});
    mLoadingPopup = MakePopup(property);
    if (!mLoadingPopup) {
        LogWarning(BugReport::AddCriticalBug(Format("!!! new POPUP({0}) invalid!", name)));
        co_return FailLoad(property);
    }

    const auto arrival = MakeShared<Arrival>();
    // Stepped by hand inside `LogFailures`, so that an exception from one of the popup's own steps
    // ends the loop and still reaches the clean-up below.
    const Routine load = Load(property, arrival);
    while (LogFailures([&] { load.Step(); }) && !load.IsDone()) co_await NextFrame();
    // `Load` moves the popup to the stack once its opening is over, so one that is still here has
    // failed on the way. After a failure in `Begin` it is already in the stack and stays open.
    if (mLoadingPopup && !mLoadingPopup->IsDestroying()) {
        PrefabManager::Instance().ReleasePopup(mLoadingPopup);
        co_return FailLoad(property);
    }

    mLoadingPopup = nullptr;
    mLoadingShown = false;
    mPopupLoadProgress = false;
    const bool is_next_loading = CheckPopupAndLoad();
    UICamera::LockOnKey = false;
    // The next load does the rest when it ends, so this popup's offers and notices are passed
    // over.
    if (is_next_loading) co_return;
    // Also for one that closed before it showed.
    ShowOnlyTheTop();
    EnableBanners();
    co_await NextFrame();

    if (arrival->package_offers) {
        PlayerFlows::Current().OfferPackagesOnPopupOpen(name);
    }
    if (arrival->web_notices) Shell::Current().CheckWebView(eWebViewCondition::PopupOpen, name, false);
}

Ref<PopupBase> PopupManager::MakePopup(const Shared<PopupProperty>& property) {
    const Ref<PopupBase> popup = PrefabManager::Instance().GetPopup(property->m_PopupName);
    // A popup that cannot be made and one that turns its request down both end as null, which
    // sends `RunLoad` to `FailLoad`.
    if (!popup || popup->TakeRequest(property)) return popup;
    popup->Object().Destroy();
    return nullptr;
}

void PopupManager::FailLoad(const Shared<PopupProperty>& property) {
    mLoadingPopup = nullptr;
    mLoadingShown = false;
    ShowOnlyTheTop();
    UICamera::LockOnKey = false;
    InputLock::Unlock();
    // Cleared before the callback, so that a popup which the callback asks for can start loading
    // at once. The last call then finds a load in progress and does nothing.
    mPopupLoadProgress = false;
    LogFailures([&] { property->ExecuteCallback(); });
    CheckPopupAndLoad();
}

// The popup may close itself in any of its steps, and is then no longer the loading one.
Routine PopupManager::Load(Shared<PopupProperty> property, Shared<Arrival> arrival) {
    // A reference of its own, because `mLoadingPopup` may be emptied between two frames.
    const Ref<PopupBase> popup = mLoadingPopup;
    TooltipManager::Instance().Close();
    AlarmManager::Instance().SetEnabledCompleteNotification(false);

    popup->ConvertStringParam();
    // The popup is not in the stack yet, so the depth is worked out from the one it will cover.
    popup->Init(NextAddedDepth(), property);
    co_await NextFrame();
    if (mLoadingPopup) popup->SetParent(m_PopupRoot);
    co_await NextFrame();
    if (mLoadingPopup) popup->PostInit();
    co_await NextFrame();

    const Shared<WaitEventDelegate> wait = WaitEventDelegate::POP();
    if (mLoadingPopup && !popup->IsClosed()) {
        popup->Open(wait, m_PopupRoot);
        // From here on it counts as the top, and `ShowOnlyTheTop` covers the whole stack beneath
        // it.
        mLoadingShown = true;
        ShowOnlyTheTop();
    }
    while (mLoadingPopup && !popup->IsClosed() && wait->IsWaitting()) co_await NextFrame();
    WaitEventDelegate::Release(wait);
    // One whose closing animation is still playing joins too; `ClosePopup` takes it out again when
    // that ends.
    if (mLoadingPopup) mPopupStack.Add(std::exchange(mLoadingPopup, nullptr));
    mLoadingShown = false;
    // Answers the lock from `CheckPopupAndLoad`, and is reached also when the popup closed early.
    InputLock::Unlock();
    co_await NextFrame();

    if (!popup || popup->IsClosed()) co_return;
    popup->Begin();
    *arrival = {!popup->PackagePopupCheckIgnore(), !popup->WebViewCheckIgnore()};
    popup->BeginFinished();
    BugReport::AddGameActionLog(eGAME_ACTION_LOG_TYPE::POF);
}

void PopupManager::EnableBanners() {
    const Ref<PopupBase> popup = CurrentPopup();
    const Ref<PageBase> page = As<PageBase>(Shell::Current().CurrentPage());
    // Collection banners need the consent of both page and popup, completion banners only that of
    // the popup. A missing page or popup counts as consent.
    const bool collections =
        (!page || page->AutoEnableCollectionNotification()) && (!popup || popup->AutoEnableCollectionNotificaiton());
    AlarmManager::Instance().SetEnabledCompleteNotification(!popup || popup->AutoEnableCompleteNotification());
    AlarmManager::Instance().SetEnabledCollectionNotification(collections);
}

// The popup on top is in sight, the one that is opening once it shows, and none beneath it.
void PopupManager::ShowOnlyTheTop() {
    const Ref<PopupBase> opening = mLoadingShown ? mLoadingPopup : Ref<PopupBase>();
    for (int i = 0; i < mPopupStack.Count(); ++i) {
        // With A, B and C in the stack and none opening, A and B are covered and C is not. Once a
        // fourth shows, C is covered as well.
        if (const Ref<PopupBase>& popup = mPopupStack[i]) popup->SetCovered(opening || i + 1 < mPopupStack.Count());
    }
}

// Taken by value, because `ClosePopupOf` passes `mLoadingPopup` itself, which is emptied below
// while the popup is still needed.
void PopupManager::ClosePopup(Ref<PopupBase> popup) {
    if (!popup || popup->IsDestroying()) return;
    // Has to be asked before the removal, which makes another popup the current one.
    const bool was_current = popup == CurrentPopup();
    mPopupStack.Remove(popup);
    if (popup == mLoadingPopup) {
        mLoadingPopup = nullptr;
        mLoadingShown = false;
    }
    // These are read before the release, since `UnInit` drops the request and the name with it.
    const std::string name = popup->PopupName();
    const bool has_interaction = popup->HasInteraction();
    const Shared<PopupProperty> property = popup->GetProperty();
    PrefabManager::Instance().ReleasePopup(popup);
    // The touches that it took go on to nothing that it hid.
    UICamera::EndGesture();
    BugReport::AddGameActionLog(eGAME_ACTION_LOG_TYPE::PC, {name});

    // A failure in a callback is logged here, so that covering and the key lock are still put
    // right afterwards.
    LogFailures([&] {
        if (was_current && !mLoadingPopup && CurrentPopup()) CurrentPopup()->OnReActive(name, has_interaction);
        EnableBanners();
        if (property) property->ExecuteCallback();
        const Ref<PageBase> page = As<PageBase>(Shell::Current().CurrentPage());
        // The page hears of it only when no popup is left in the stack, and after the request's
        // callback has run.
        if (page && !CurrentPopup()) page->OnReActive(name, has_interaction);
    });
    // A popup that the callback asks for decides once it shows, so that the one beneath does not flash up between.
    if (!mPopupLoadProgress || mLoadingShown) ShowOnlyTheTop();
    UICamera::LockOnKey = false;
}

void PopupManager::CloseCurrentPopupByName(std::string_view name) {
    const Ref<PopupBase> current = CurrentPopup();
    if (current && current->PopupName() == name) ClosePopup(current);
}

void PopupManager::ClosePopupOf(const Shared<PopupProperty>& request) {
    if (!request) return;
    // A request that is still waiting has no popup to close, but its callback runs all the same,
    // so the asker gets an answer.
    if (mPopupQueue.Remove(request)) {
        LogFailures([&] { request->ExecuteCallback(); });
        return;
    }
    if (mLoadingPopup && mLoadingPopup->GetProperty() == request) return ClosePopup(mLoadingPopup);
    // Walks a copy, because `ClosePopup` takes the popup out of the stack.
    for (const Ref<PopupBase>& popup : List(mPopupStack)) {
        if (popup && popup->GetProperty() == request) return ClosePopup(popup);
    }
}

void PopupManager::CloseAll(bool) {
    // The queue is emptied first, so that none of the waiting requests can open while the stack is
    // taken down from the top.
    List<Shared<PopupProperty>> discarded = std::exchange(mPopupQueue, {});
    while (!mPopupStack.IsEmpty()) {
        const Ref<PopupBase> popup = mPopupStack.TakeLast();
        if (!popup) continue;
        // Its close will never complete, which would have freed the key.
        if (popup->IsClosed() && !Shell::Current().PageLoadProgress()) UICamera::LockOnKey = false;
        discarded.Add(popup->GetProperty());
        PrefabManager::Instance().ReleasePopup(popup);
    }
    // Runs after the stack has been emptied, waiting requests first and then the popups from the
    // top down. They get `m_DiscardCallback` here, not the `ExecuteCallback` of a normal close.
    for (const Shared<PopupProperty>& property : discarded) property->m_DiscardCallback();
}

}  // namespace zqd
