#include <utility>

#include "base/freed_memory.h"
#include "client/network_handler.h"
#include "engine/render/loaded_pictures.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/scene.h"
#include "engine/scene/time.h"
#include "engine/toolkit/controls/ui_camera.h"
#include "engine/toolkit/ui_atlas.h"
#include "net/packets/config.h"
#include "player/player_data.h"
#include "player/player_package_data.h"
#include "qjlib/engine/qjx_image_loader_cache.h"
#include "shell/chatting_manager.h"
#include "shell/game_main.h"
#include "system/halv_time.h"
#include "ui/alarm_manager.h"
#include "ui/anim/wait_event_delegate.h"
#include "ui/framework/page_base.h"
#include "ui/framework/popup_manager.h"
#include "ui/framework/popup_message.h"
#include "ui/framework/prefab_manager.h"
#include "ui/loading_manager.h"
#include "ui/services/game_menu.h"
#include "ui/tooltips/tooltip_manager.h"

namespace zqd {

namespace {

// The atlas sheets and the pictures of files that nothing drew since the last call leave the graphics device; one
// drawn again comes back from its file.
void ReleasePicturesNotDrawn() {
    UIAtlas::ReleasePagesNotDrawn();
    ReleaseLoadedPicturesNotDrawn();
}

// The shares of the gauge for releasing the old page, initialising the new one, tidying up and the least display time.
const List<float> mLoadingShowStepValues{0.2f, 0.7f, 0.05f, 0.05f};
const List<float> mLoadingHideStepValues{0.25f, 0.25f, 0.25f, 0.25f};
const List<float> mRelayLoadingShowStepValues{0.1f, 0.35f, 0.025f, 0.025f};
const List<float> mRelayLoadingHideStepValues{0.125f, 0.125f, 0.125f, 0.125f};

void TakeLoadingScreenDown() {
    LoadingManager::Instance().Complete();
    LoadingManager::Instance().Hide();
}

// What a page change freed goes back to the system, and the pages left are freed, once nothing has been opened for
// this long, rather than within the opening of the new page or of a popup over it, which they would lengthen; the
// reserve for the next opening is made ready then too.
constexpr double kIdleSecondsBeforeHandBack = 0.5;
// Page changes that follow each other sooner free the pages left only when this many wait, so that a change soon
// after another pays for no page but its own.
constexpr int kMostLeftPagesWaiting = 2;

bool freed_by_page_change = false;
int left_pages_waiting = 0;

void FreeLeftPages() {
    Scene::FreeDestroyed();
    left_pages_waiting = 0;
}

void HandBackFreedMemoryWhenIdle() {
    static double busy_until = 0;
    const double now = Time::UnscaledNow();
    const bool busy = !GameMain::Exists() || GameMain::Instance().HasPendingPageLoad() ||
                      PopupManager::Instance().PopupLoadProgress();
    // The clock starts again with each run of the client.
    if (busy || now < busy_until) busy_until = now;
    if (now - busy_until < kIdleSecondsBeforeHandBack) return;
    if (std::exchange(freed_by_page_change, false)) ReturnFreedMemory();
    // After the hand-back, at the frame's end: the memory of the pages left stays in the heap, in memory, and the next
    // page's build takes it rather than new pages, each a page fault, as it took it when they were freed within its
    // opening. It goes back at the hand-back after that build.
    if (Scene::HasDestroyedToFree()) FreeLeftPages();
}
const FrameHook kHandBackHook(FramePhase::EndOfFrame, &HandBackFreedMemoryWhenIdle);

}  // namespace

struct GameMain::PageLoad {
    std::string name;
    std::string shortcut;
    ValueList params;
    Delegate<void(const std::string&)> on_complete;

    Ref<PageBase> page;
    Shared<WaitEventDelegate> wait;
    bool enable_banners = true;
    bool enable_collections = true;
};

std::string GameMain::CurrentPageName() const {
    return mCurrentPage ? mCurrentPage->m_PageName : std::string();
}

void GameMain::CheckConfirmPage(bool isBack, delegatePopupCallback callback) {
    using Exit = PageBase::ePageExitConfirmType;
    const bool asks = mCurrentPage && GetAttribute(CurrentPageName()).CheckFlag(ePAGE_FLAGS::ConfirmPageExit);
    switch (asks ? mCurrentPage->PageExitConfirmType(isBack) : Exit::None) {
        case Exit::None: return callback(kYes, {});
        case Exit::Confirm:
            return POPUP_Message::OpenNoYesPopup(true, mCurrentPage->GetPageExitConfirmMessage(isBack), callback);
        case Exit::Cannot: return AlarmManager::Instance().Show(mCurrentPage->GetPageExitConfirmMessage(isBack));
    }
}

void GameMain::LoadPageCheck(const std::string& pageName, const std::string& shortcut, ValueList params) {
    if (pageName.empty()) return;
    CheckConfirmPage(false, Bind(this, [=, this](int button) {
                         if (button == kYes) LoadPageForce(pageName, shortcut, params);
                     }));
}

void GameMain::LoadPageForce(const std::string& pageName, const std::string& shortcut, ValueList params) {
    if (pageName.empty()) return;
    mPageRequests.Add(
        MakeShared<PageLoad>(PageLoad{pageName, shortcut, std::move(params), mLoadPageAsyncCompleteCallback.Take()}));
    if (mPageRequests.Count() == 1) StartRoutine(RunPageLoads());
}

Routine GameMain::RunPageLoads() {
    while (!mPageRequests.IsEmpty()) {
        const Shared<PageLoad> load = mPageRequests.First();
        mLostPageLoad = LostPageLoad::None;
        const Routine steps = LoadPageAsync(load);
        while (!steps.IsDone()) {
            if (!LogFailures([&] { steps.Step(); })) LogFailures([&] { AbandonPageLoad(*load); });
            if (steps.IsDone()) break;
            if (mLostPageLoad != LostPageLoad::None) {
                LogFailures([&] { GiveUpLostPageLoad(load); });
                break;
            }
            co_await NextFrame();
        }
        mLostPageLoad = LostPageLoad::None;
        mPageRequests.RemoveAt(0);
    }
}

// After an error in a page, so that its report can be answered and the next load can run.
void GameMain::AbandonPageLoad(PageLoad& load) {
    ReleasePageLoad(load);
    ReportPageLoaded(load);
}

void GameMain::ReleasePageLoad(PageLoad& load) {
    EndPageLoadProgress();
    UICamera::LockOnKey = false;
    TakeLoadingScreenDown();
    if (load.page && load.page->CurrentState() < PageBase::ePageCurrentState::Show) {
        if (load.page == mCurrentPage) mCurrentPage = nullptr;
        PrefabManager::Instance().ReleasePage(load.page);
    }
}

void GameMain::LosePageLoad(bool load_again) {
    if (HasPendingPageLoad()) mLostPageLoad = load_again ? LostPageLoad::LoadAgain : LostPageLoad::GiveUp;
}

// The running load waits for replies that went with the old connection. After a fast login it starts again, so that
// it asks anew; after a full one the lobby that the login loads takes its place.
void GameMain::GiveUpLostPageLoad(const Shared<PageLoad>& load) {
    LogWarning("The connection was lost while " + load->name + " loaded");
    ReleasePageLoad(*load);
    if (mLostPageLoad == LostPageLoad::GiveUp) return ReportPageLoaded(*load);
    mPageRequests.Insert(
        1, MakeShared<PageLoad>(PageLoad{load->name, load->shortcut, load->params, std::move(load->on_complete)}));
}

Routine GameMain::LoadPageAsync(Shared<PageLoad> load) {
    if (left_pages_waiting >= kMostLeftPagesWaiting) FreeLeftPages();
    AddGameActionLog(eGAME_ACTION_LOG_TYPE::PL, {load->name});
    load->page = PrefabManager::Instance().GetPage(load->name);
    if (!load->page) {
        // A relay has left it up for this page.
        TakeLoadingScreenDown();
        co_return ReportPageLoaded(*load);
    }
    BeginPageLoad(load->name);
    co_await NextFrame();

    load->wait = WaitEventDelegate::POP();
    ValueList params = load->shortcut.empty() ? ValueList() : load->page->ConvertShortcutParams(load->shortcut);
    params.AddRange(load->params);
    const ePageCheckType check = CheckPage(mCurrentPage, *load->page, params);
    if (check == ePageCheckType::Different) {
        load->page->SetParams(std::move(params));
        co_await SwitchPage(load);
    } else {
        PrefabManager::Instance().ReleasePage(load->page);
        TakeLoadingScreenDown();
        EndPageLoadProgress();
        if (check == ePageCheckType::ParamInvalid) {
            POPUP_Message::OpenPopup(GlobalData::GetLocalizeText("COMMON_InvalidPageParam", load->name));
        }
    }
    SetMenuBarForCurrentPage(load->wait);
    co_await NextFrame();
    if (check == ePageCheckType::Different) {
        // The new page has been drawn in its place: what only the old page, its popups and the loading drew goes.
        ReleasePicturesNotDrawn();
        mCurrentPage->CheckMenu();
        co_await NextFrame();
    }

    GameMenu::Current().RepositionPoints();
    WaitEventDelegate::Release(load->wait);
    AlarmManager::Instance().SetEnabledCompleteNotification(load->enable_banners);
    AlarmManager::Instance().SetEnabledCollectionNotification(load->enable_collections);
    UICamera::LockOnKey = false;
    AddGameActionLog(eGAME_ACTION_LOG_TYPE::PLF);
    ReportPageLoaded(*load);

    const bool check_offers = mCurrentPage && !mCurrentPage->PackagePopupCheckIgnore();
    const bool check_notices = mCurrentPage && !mCurrentPage->WebViewCheckIgnore();
    const bool pause_notices = mCurrentPage && mCurrentPage->GlobalNotifyIgnore();
    // A relay whose target has refused would ask for it again and again.
    const bool is_stranded = check != ePageCheckType::Different && mCurrentPage && mCurrentPage->IsRelayLoading();
    if (mCurrentPage && !is_stranded) mCurrentPage->BeginFinished();
    co_await NextFrame();

    if (check_offers) {
        PlayerPackageData::Instance().CheckPackagePopupShowCondition(eIAPPackagePopupCondition::PAGEOpen, 0, 0, 0,
                                                                     load->name, nullptr);
    }
    if (check_notices) CheckWebView(eWebViewCondition::PageOpen, load->name, false);
    GameMenu::Current().SetGlobalNotifyCheckPaused(pause_notices);
}

void GameMain::BeginPageLoad(const std::string& pageName) {
    UICamera::LockOnKey = true;
    LockInput(false, false);
    mPageLoadProgress = true;
    mLoadingPageName = pageName;
    NetworkHandler::Instance().OnceHandlerClear();
    // No reply handler is left to stop it.
    ShowIndicator(false);
    HalvTime::SetTimeScale(1);
    ChattingManager::Instance().Open(false, true, 0);
    TooltipManager::Instance().Close();
    {
        // The popups that the page change closes stop at once, and their memory goes with the page left's.
        const Scene::FreeingLater later;
        PopupManager::Instance().CloseAll();
    }

    AlarmManager& alarms = AlarmManager::Instance();
    alarms.ForcedCompleteNotificationClose();
    alarms.SetEnabledCompleteNotification(false);
    alarms.SetEnabledCollectionNotification(false);
    GameMenu::Current().SetGlobalNotifyCheckPaused(true);
}

void GameMain::EndPageLoadProgress() {
    UnlockInput();
    mPageLoadProgress = false;
    mLoadingPageName.clear();
}

void GameMain::ReportPageLoaded(PageLoad& load) {
    (load.on_complete ? load.on_complete : mLoadPageAsyncCompleteCallback).Take()(load.name);
}

GameMain::ePageCheckType GameMain::CheckPage(const Ref<PageBase>& current, PageBase& next, const ValueList& params) {
    if (current && current->m_PageName == next.m_PageName) return ePageCheckType::Equal;
    return next.CheckValidParam(params) ? ePageCheckType::Different : ePageCheckType::ParamInvalid;
}

Routine GameMain::SwitchPage(Shared<PageLoad> load) {
    const Ref<PageBase> page = load->page;
    const Shared<WaitEventDelegate> wait = load->wait;
    const bool shows_background = GetAttribute(page->m_PageName).CheckFlag(ePAGE_FLAGS::ShowBackground);
    ProcMenu(mCurrentPage, page);
    const std::string hide_page_name = CurrentPageName();
    if (mCurrentPage) mCurrentPage->HidePage(wait);
    if (shows_background && mGameMenu) {
        mGameMenu->ShowBackgroundImage(true);
        co_await NextFrame();
    }
    while (wait->IsWaitting()) co_await NextFrame();

    QJX_ImageLoaderCache::Instance().ClearAllCachedData();
    const double start_time = Time::UnscaledNow();
    const Ref<LoadingManager> screen = ShowLoadingScreen(*page, hide_page_name) ? LoadingManager::Find() : nullptr;
    if (screen) co_await NextFrame();

    if (mCurrentPage) ++left_pages_waiting;
    PrefabManager::Instance().ReleasePage(mCurrentPage);
    mCurrentPage = nullptr;
    // What nothing drew while the old page stood; the old page's own go once the new one stands.
    ReleasePicturesNotDrawn();
    if (screen) {
        screen->SetLoadingStep(1);
        co_await NextFrame();
    }

    mCurrentPage = page;
    for (const Routine init = page->Init(); init.Step();) co_await NextFrame();
    page->EndInit();
    if (screen) screen->SetLoadingStep(2);
    // By the end of a frame the old page has left the scene, stopped and told of its end; its memory goes once nothing
    // has opened for a while.
    co_await NextFrame();
    freed_by_page_change = true;

    if (screen) {
        screen->SetLoadingStep(3);
        while (screen->WaittingTimeout(static_cast<float>(Time::UnscaledNow() - start_time))) co_await NextFrame();
    }
    if (screen && !page->IsRelayLoading()) {
        screen->Complete();
        co_await NextFrame();
        screen->Hide();
    }
    page->ShowPage(wait, m_PageRoot);
    while (wait->IsWaitting()) co_await NextFrame();

    EndPageLoadProgress();
    load->enable_banners = page->AutoEnableCompleteNotification();
    load->enable_collections = page->AutoEnableCollectionNotification();
    if (!shows_background) GameMenu::Current().ShowBackgroundImage(false);
    page->Begin();
}

bool GameMain::ShowLoadingScreen(PageBase& next, const std::string& hidePageName) {
    LoadingManager& screen = LoadingManager::Instance();
    const bool is_relay = next.IsRelayLoading() || (mCurrentPage && mCurrentPage->IsRelayLoading());
    return (is_relay && screen.ChangeStepValue(mRelayLoadingShowStepValues)) ||
           screen.Show(next.m_PageName, hidePageName, false, next.GetLoadingParam(),
                       is_relay ? mRelayLoadingShowStepValues : mLoadingShowStepValues) ||
           screen.Show(hidePageName, {}, true, mCurrentPage ? mCurrentPage->GetLoadingParam() : std::string(),
                       is_relay ? mRelayLoadingHideStepValues : mLoadingHideStepValues);
}

void GameMain::ProcMenu(const Ref<PageBase>& current, const Ref<PageBase>& next) {
    if (!mGameMenu && next->m_PageName == "PAGE_Main")
        mGameMenu = PrefabManager::Instance().TakeUI<GameMenu>(&Object());
    if (mGameMenu && current) mGameMenu->ProcStack(current, next);
    mIsFromPageMain = current && current->m_PageName == "PAGE_Main";
}

void GameMain::SetMenuBarForCurrentPage(const Shared<WaitEventDelegate>& wait) {
    if (!mGameMenu) return;
    const std::string name = CurrentPageName();
    const Shared<CS_PageMainConfig> config = PlayerData::Instance().PageMainConfig();
    mGameMenu->SetMenuBar(name, wait, config ? config->GetPointMenu(name) : nullptr);
}

}  // namespace zqd
