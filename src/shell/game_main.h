#pragma once

#include <optional>
#include <string>
#include "base/date_time.h"
#include "base/enum.h"
#include "client/login_progress.h"
#include "engine/scene/component.h"
#include "net/disconnect_error_code.h"
#include "net/packets/fwd.h"
#include "net/packets/purchase_enums.h"
#include "net/server_type.h"
#include "system/bug_report.h"
#include "system/shell.h"
#include "ui/framework/page_attribute.h"
#include "ui/framework/pooled_ui.h"
#include "ui/requests/popup_property.h"

namespace zqd {

class GameMenu;
class PageBase;
class UICamera;
class UIRoot;
class WaitEventDelegate;
enum class eGlobalType : int32_t;

enum class ePvPRequestResult : uint8_t;
enum class eServiceType : int32_t;
enum class KeyCode : int32_t;

ZQD_ENUM(eSHORTCUT_JUMP_TYPE, int32_t, None, PAGE, POPUP);

// The application's main object. It starts the client, pumps the network, switches pages, and deals with the back key,
// disconnects, errors and links. Each of these has its own source file.
class GameMain : public Component {
    ZQD_COMPONENT(GameMain, Component);

public:
    ZQD_NESTED_ENUM(ePageCheckType, int32_t, Equal, Different, ParamInvalid);
    using ErrorCode = VRL::DisconnectErrorCode;
    using delegateLoginProcess = Delegate<void(bool success, eLoginProgress, ErrorCode, const std::string& message)>;
    using delCheckIAPRestoreFinishHandler = Action;

    static constexpr std::string_view URL_INGAME_PREFIX = Shell::URL_INGAME_PREFIX;
    static constexpr std::string_view URL_ZQDWEB_PREFIX = Shell::URL_ZQDWEB_PREFIX;
    static constexpr std::string_view URL_ZQDWEB_PREFIX_HT = Shell::URL_ZQDWEB_PREFIX_HT;
    static constexpr std::string_view URL_NCAFE_PREFIX = Shell::URL_NCAFE_PREFIX;
    static constexpr int GAME_ACTION_LOG_MAX = BugReport::GAME_ACTION_LOG_MAX;

    // Opens the developer console of a build that is not for release. The debug tools put it in place.
    static Action& DebugConsoleOpener();

    // Builds the root scene. The next frame starts the client and loads the splash page, or `first_page` in its place,
    // or none for an empty one.
    static Ref<GameMain> CreateRootScene(std::optional<std::string> first_page = {});
    // Without a main object in the scene both warn; the first then gives none and the second throws.
    static Ref<GameMain> Find();
    static GameMain& Instance() { return *Find(); }
    static bool Exists();

    // Start-up

    // Loads the tables and starts the services; only then the network is pumped. It reports percents.
    Routine GameInit(Delegate<void(int)> progress_callback, bool is_async);
    bool IsGameInit() const { return mGameInit; }
    bool IsGameStarted() const { return mGameStarted; }
    bool IsBattleTest() const { return mIsBattleTest; }
    Ref<UIRoot> GetRoot();
    Ref<UICamera> GetUICamera();
    // None before the first main page; `GameMenu::Current` needs no test.
    Ref<GameMenu> GetGameMenu() const { return mGameMenu.Get(); }
    // Tells the player that a feature is not there yet.
    static void DevelopAlarm();
    // Does nothing on a machine that cannot vibrate, and no desktop can.
    static void DeviceVibrate() {}
    // Hides a phone's soft navigation keys again once its keyboard has closed.
    static void OnKeyboardClosed();

    // Pages. A request that comes during a load waits for it.

    void LoadPage(const std::string& pageName, ValueList params = {}) {
        LoadPageCheck(pageName, {}, std::move(params));
    }
    void LoadPageByShortcut(const std::string& pageName, const std::string& shortcut) {
        LoadPageCheck(pageName, shortcut);
    }
    void LoadPageCheck(const std::string& pageName, const std::string& shortcut, ValueList params = {});
    // Without asking the current page.
    void LoadPageForce(const std::string& pageName, const std::string& shortcut = {}, ValueList params = {});
    // The callback gets `kYes` when the current page may be left, and nothing when it refuses.
    void CheckConfirmPage(bool isBack, delegatePopupCallback callback);
    // For the next load only, also when its template is missing.
    void SetLoadPageAsyncCompleteCallback(Delegate<void(const std::string&)> callback) {
        mLoadPageAsyncCompleteCallback = std::move(callback);
    }

    Ref<PageBase> CurrentPage() const { return mCurrentPage; }
    void SetCurrentPage(Ref<PageBase> page) { mCurrentPage = std::move(page); }
    std::string CurrentPageName() const;
    const std::string& LoadingPageName() const { return mLoadingPageName; }
    // From the start of a load until it unlocks input.
    bool PageLoadProgress() const { return mPageLoadProgress; }
    // Until the last step of the last load that was asked for.
    bool HasPendingPageLoad() const { return !mPageRequests.IsEmpty(); }
    bool IsFromPageMain() const { return mIsFromPageMain; }
    void SetIsFromPageMain(bool from_main) { mIsFromPageMain = from_main; }

    static void SetPageAttribute();
    static void AddPageAttribute(const std::string& pageName, ePAGE_FLAGS flags, List<ePOINT_TYPE> points);
    // That of "PAGE_Default" for a page without one.
    static PageAttribute GetAttribute(std::string_view pageName);

    // Input. The lock is not counted: one unlock ends any number of locks.

    // With `checkNetwork` it locks only while the game server is connected. `showIndicator` has no effect.
    static void LockInput(bool showIndicator = false, bool checkNetwork = true);
    static void UnlockInput();
    static void LockInputExcept(Ref<SceneObject> exceptObject, Ref<SceneObject> callbackObject);
    static void UnLockInputExcept();
    void ShowIndicator(bool show);
    void OnKeyClicked(Ref<SceneObject> touched, KeyCode key);
    void ApplicationQuit(bool showConfirm);

    // Disconnects

    void SetServerDisconnectedHandler();
    void OnServerDisconnected(VRL::ServerType type, ErrorCode code, const std::string& message);
    void CheckDisconnectedReason(ErrorCode code, const std::string& message, delegateLoginProcess relogin);
    void ShowReconnectServer(const std::string& message, ErrorCode code, delegatePopupCallback callback = {});
    void ShowDisconneted_GotoTitle(const std::string& message, ErrorCode code);
    void OnRelogin(bool success, eLoginProgress progress, ErrorCode code, const std::string& message);
    void ReloginCheckPage(eLoginProgress progress);
    void GoToTitle(ErrorCode code);
    void GoToSplash(ErrorCode code);

    // Errors

    // Shows the report, unless one is up already.
    void UnHandledException(const std::string& text);
    // Keeps the text for the next report, and gives it back.
    static std::string AddCriticalBug(std::string text);
    static void SetCriticalBugIgnore(bool ignore);
    // Empties what it reports.
    static std::string BugToString(bool includeActionLog);
    static void AddGameActionLog(eGAME_ACTION_LOG_TYPE type, const List<std::string>& params = {});

    // Shortcuts and links

    eSHORTCUT_JUMP_TYPE ShortcutJump(const Shared<CS_ShortcutContentsData>& shortcut);
    eSHORTCUT_JUMP_TYPE ShortcutJump(const std::string& name, const std::string& param,
                                     delegatePopupCallback callback = {});
    // Goes to a page that has to ask the server first; for any other it calls back.
    void CheckShortcutJumpPage(const std::string& pageName, const std::string& param, Action success);
    // True when a web page was opened.
    bool OpenURLText(const std::string& text, delegatePopupCallback callback = {}) {
        return OpenURLText(text, false, std::move(callback));
    }
    bool OpenURLText(const std::string& text, bool checkHideToday, delegatePopupCallback callback);
    // Opens the web notices that are due. Always false.
    bool CheckWebView(eWebViewCondition condition, const std::string& value, bool isLogin,
                      delegatePopupCallback closed = {});

    // Purchases, challenges and damaged resources

    // False when there is nothing to restore and it is not forced.
    bool CheckIAPRestoreSilent(delCheckIAPRestoreFinishHandler finished, bool showMessage, bool isForced);
    void PvPRequestNotifyOpen(const G2C_PvPRequestNotify& request);
    void OnAssetbundleLoadFailed(const std::string& path);
    bool RecoveryResourceEnabled() const { return mRecoveryResourceEnabled; }
    void SetRecoveryResourceEnabled(bool enabled) { mRecoveryResourceEnabled = enabled; }

    // The parent of what lies over every page: tooltips, the chat window, toasts.
    Ref<SceneObject> m_CommonRoot;
    Ref<SceneObject> m_PageRoot;

protected:
    void OnCreated() override;
    void OnStart() override;
    void OnPaused(bool paused) override;
    void OnQuit() override;

private:
    struct PageLoad;

    void OnUpdate() override;
    void ChooseEdition();
    void GameStart();
    void OnNativeInitComplete(bool complete);

    Routine RunPageLoads();
    Routine LoadPageAsync(Shared<PageLoad> load);
    Routine SwitchPage(Shared<PageLoad> load);
    void BeginPageLoad(const std::string& pageName);
    void EndPageLoadProgress();
    void AbandonPageLoad(PageLoad& load);
    void ReleasePageLoad(PageLoad& load);
    void GiveUpLostPageLoad(const Shared<PageLoad>& load);
    void ReportPageLoaded(PageLoad& load);
    void SetMenuBarForCurrentPage(const Shared<WaitEventDelegate>& wait);
    bool ShowLoadingScreen(PageBase& next, const std::string& hidePageName);
    static ePageCheckType CheckPage(const Ref<PageBase>& current, PageBase& next, const ValueList& params);
    void ProcMenu(const Ref<PageBase>& current, const Ref<PageBase>& next);

    static void OnAppExitConfirmPopup(int button);

    // A silent login again, reported to the given handler, or to the shell's own without one.
    void Relogin(bool lockInput, delegateLoginProcess handler = {});
    // Has the running page load start again, or give way, once a new login has replaced the connection it used.
    void LosePageLoad(bool load_again);
    void ShowBlocked(const std::string& message);
    void ShowMaintenance(const std::string& message, delegateLoginProcess relogin);
    void ShowClientDownload(const std::string& message, const char* buttonKey);
    void OnReconnectServer(int button);
    void OnGotoTitle(int button, const ValueList& params);
    void OnGotoSplash(int button, const ValueList& params);
    void RepairBattlePage(bool fast);

    void WatchLog();
    void OnPopupException(int button, const ValueList& params);

    void JumpToPopup(const std::string& name, const std::string& param, delegatePopupCallback callback);

    void StartIAPRestore(delCheckIAPRestoreFinishHandler finished);
    void OnIAPRestoreResult(eInAppPurchaseResult result, const std::string& message);
    void EndIAPRestore();
    Routine CheckIAPTimeout();
    std::optional<ePvPRequestResult> PvPRefusal() const;
    Routine OpenPvPRequest(Shared<G2C_PvPRequestNotify> request);
    void OpenRecoveryPopup(const Shared<PopupProperty>& request, delegatePopupCallback callback);
    void EndRecovery(bool dialogueHidden, bool recovered);

    Ref<SceneObject> m_Indicator;
    // Development settings, for the editor and the battle test.
    eServiceType m_EditorServiceType{};
    eGlobalType m_EditorGlobalType{3};
    bool m_EditorBeginSplash = false;
    bool mIsBattleTest = false;

    std::optional<std::string> mFirstPage;
    Ref<UIRoot> mUIRoot;
    Ref<UICamera> mUICamera;
    PooledUI<GameMenu> mGameMenu;
    bool mGameStarted = false;
    bool mGameInit = false;
    DateTime mApplicationPausedTime;

    Ref<PageBase> mCurrentPage;
    // The first is the one that is running.
    List<Shared<PageLoad>> mPageRequests;
    std::string mLoadingPageName;
    bool mPageLoadProgress = false;
    enum class LostPageLoad : uint8_t { None, LoadAgain, GiveUp };
    LostPageLoad mLostPageLoad = LostPageLoad::None;
    bool mIsFromPageMain = false;
    Delegate<void(const std::string&)> mLoadPageAsyncCompleteCallback;

    // A logged failure that the next frame reports.
    std::string mLoggedException;
    bool mIsErrorReportOpen = false;

    delCheckIAPRestoreFinishHandler mRestoreIAPFinishedHandler;
    DateTime mRestoreTimeoutTime;
    bool mRestoreTimeoutCheck = false;
    bool tmpPvPReqeustWait = false;
    bool mRecoveryResourceEnabled = false;
    bool mIsRecoveryResourceOpened = false;
};

}  // namespace zqd
