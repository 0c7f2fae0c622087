/*
 * Builds the root scene and carries the client from start-up through its frames to pause and quit.
 * `OnCreated` publishes the object that `Find` hands out, `OnStart` brings up the services in a
 * fixed order, and the first `OnUpdate` chooses the opening page. Later frames pump the
 * connections and the clock, but only once `mGameInit` is set. Logged failures wait in
 * `mLoggedException` and are reported at the top of a frame.
 */
#include "shell/game_main.h"
#include "base/folders.h"
#include "base/format.h"
#include "base/freed_memory.h"
#include "base/log.h"
#include "base/partial_file.h"
#include "battle/battle_log.h"
#include "client/network.h"
#include "client/network_content.h"
#include "engine/scene/describe.h"
#include "engine/scene/scene.h"
#include "engine/templates/template.h"
#include "engine/toolkit/controls/ui_button.h"
#include "engine/toolkit/controls/ui_camera.h"
#include "engine/toolkit/ui_root.h"
#include "engine/window/window.h"
#include "net/input_round.h"
#include "net/packets/account.h"
#include "platform/local_services.h"
#include "platform/qjn_system.h"
#include "platform/zqd_native.h"
#include "player/player_data.h"
#include "shell/chatting_manager.h"
#include "system/bundles/skin_manager.h"
#include "system/bundles/zqd_bundle_manager.h"
#include "system/global_data.h"
#include "system/halv_time.h"
#include "system/localize_manager.h"
#include "system/save/save_main_data.h"
#include "tables/config_manager.h"
#include "ui/alarm_manager.h"
#include "ui/anim/sound_manager.h"
#include "ui/loading_manager.h"
#include "ui/ui_label_color_preset_data.h"

namespace zqd {

namespace {

Ref<GameMain> _instance;

}  // namespace

ZQD_DESCRIBE(GameMain) {
    ZQD_FIELDS(m_CommonRoot, m_PageRoot, m_Indicator, m_EditorServiceType, m_EditorGlobalType, m_EditorBeginSplash,
               mIsBattleTest);
}

// The root, and with it the main object below it, outlives scene changes, as does the effect
// camera. `mFirstPage` may be set after instantiation because `GameStart` reads it only from the
// first update.
Ref<GameMain> GameMain::CreateRootScene(std::optional<std::string> first_page) {
    const Ref<UIRoot> root = UIRoot::Create();
    root->SetLabelColorPresets(UILabelColorPresetData::ForGame());
    root->Object().KeepAcrossScenes();
    Template::Get("EffectCamera")->Instantiate(nullptr)->KeepAcrossScenes();
    const Ref<GameMain> main = Template::Get("RootScene")->Instantiate<GameMain>(&root->Object());
    main->mFirstPage = std::move(first_page);
    return main;
}

// A successful search is cached. A failed one is not, so the next call searches and warns again.
Ref<GameMain> GameMain::Find() {
    if (!_instance) _instance = Scene::FindComponent<GameMain>();
    if (!_instance) LogWarning("GameMain instance not yet!");
    return _instance;
}

Action& GameMain::DebugConsoleOpener() {
    static Action opener;
    return opener;
}

// Looks at the cached reference only, so it neither searches the scene nor warns.
bool GameMain::Exists() {
    return static_cast<bool>(_instance);
}

void GameMain::OnCreated() {
    _instance = this;
}

Ref<UIRoot> GameMain::GetRoot() {
    if (!mUIRoot) mUIRoot = GetComponentInParent<UIRoot>();
    if (!mUIRoot) LogWarning("GameMain:GetRoot: UIRoot not found!");
    return mUIRoot;
}

Ref<UICamera> GameMain::GetUICamera() {
    if (!mUICamera) mUICamera = UICamera::FindCameraForLayer(Object().Layer());
    if (!mUICamera) LogWarning("GameMain:GetUICamera: UICamera not found!");
    return mUICamera;
}

void GameMain::OnStart() {
    ZQDBundleManager::m_OnLoadFailedHandler = Bind(this, &GameMain::OnAssetbundleLoadFailed);
    Window::SetKeepAwake(true);
    // With a window or without: the heap's reserve that `ReturnFreedMemory` keeps lies under this bound, and the
    // allocator's own bound starts far below it.
    MapLargeBlocks();
    GlobalData::Init();
    // Before the first bridge looks for its module: a phone has put its own services in place, and the stand-ins
    // fill the rest.
    InstallLocalServices(DeviceServices::Instance());
    QJN_System::MakeInstance();
    // Must come before the console test below, since it can replace the service type which that
    // test reads.
    ChooseEdition();
    WatchLog();
    // What a killed run was writing.
    for (const std::string& folder : {Folders::Documents(), Folders::Cache()}) {
        if (const int swept = PartialFile::SweepLeftovers(folder))
            LogInfo(Format("Removed {0} unfinished files", swept));
    }
    // The first call fetches the stored action to see whether one is set, and the doubled
    // parentheses then run it.
    if (GlobalData::g_ServiceType != eServiceType::Release && DebugConsoleOpener()) DebugConsoleOpener()();

    SetPageAttribute();
    HalvTime::SetSERVER_TIME(DateTime::Now());
    SaveMainData::Instance().LoadData();
    ConfigManager::Instance().FirstInit();
    ConfigManager::Instance().Reload();

    SoundManager::Instance().Init();
    UIButton::play_sound = [](const std::string& name) { SoundManager::Instance().PlayOneShot(name); };
    LocalizeManager::Instance().Init();
    LoadingManager::Instance().Init();
    SkinManager::Instance().Init();
    ZQDNative::Instance().DeleteLocalNotification();
    ZQDNative::Instance().PreInit();
    BattleLogSwitch::BATTLE_LOG_ENABLE = GlobalData::IsEditor();
    UIButton::g_HoverEnable = false;
}

// Outside the editor identity nothing changes. Within it the development fields win, except that
// Release becomes Test: a scene set to Release runs with `g_ServiceType` Test. A battle test takes
// the editor identity too but keeps the global type it already had.
void GameMain::ChooseEdition() {
    if (mIsBattleTest || GlobalData::IsEditor()) GlobalData::g_ApplicationIdentifier = ApplicationIdentifier::editor;
    if (GlobalData::g_ApplicationIdentifier != ApplicationIdentifier::editor) return;

    GlobalData::g_ServiceType = m_EditorServiceType;
    if (m_EditorServiceType == eServiceType::Release) {
        LogWarning("Do Not Connect LIVE on Editor!");
        GlobalData::g_ServiceType = eServiceType::Test;
    }
    GlobalData::g_StoreType = eAppStoreType::Develop;
    if (!mIsBattleTest) GlobalData::SetGlobalType(m_EditorGlobalType);
    GlobalData::ConfigureTables();
}

void GameMain::GameStart() {
    // Set before the early return below, so a start without a page also counts as started and is
    // not tried again each frame.
    mGameStarted = true;
    UICamera::on_key = Bind(this, &GameMain::OnKeyClicked);
    // A developer's test scene takes the place of the pages.
    if (mFirstPage && mFirstPage->empty()) return;
    // An unset `mFirstPage` gives the splash page, or the title page in an editor with
    // `m_EditorBeginSplash` off. A given name such as "PAGE_Main" is loaded as it stands.
    LoadPage(mFirstPage.value_or(GlobalData::IsEditor() && !m_EditorBeginSplash ? "PAGE_Title" : "PAGE_Splash"));
}

void GameMain::OnUpdate() {
    // The text is taken out before it is reported, so a failure logged during the report stays for
    // the next frame.
    if (!mLoggedException.empty()) UnHandledException(std::exchange(mLoggedException, {}));
    if (!mGameStarted) GameStart();
    if (!mGameInit) return;
    {
        // The frame's pumps ask the system once which connections have anything to read.
        const VRL::InputRound round;
        Network::Instance().UpdateNetwork();
        NetworkContent::Instance().UpdateNetwork();
    }
    HalvTime::UpdateTime();
}

void GameMain::OnPaused(bool paused) {
    AddGameActionLog(eGAME_ACTION_LOG_TYPE::AP, {ToText(paused)});
    if (paused) {
        mApplicationPausedTime = HalvTime::REAL_TIME();
        ChattingManager::Instance().Open(false, true, 0);
        ZQDNative::Instance().CreateLocalNotification();
    } else {
        // Taking the time also clears it, so a resume without a pause before it reports nothing. A
        // pause at 12:00:00 and a resume at 12:05:00 give 300 seconds.
        if (const DateTime since = std::exchange(mApplicationPausedTime, {}); since != DateTime::MinValue()) {
            PlayerData::Instance().SetAddictionRuntimeOfflineTime(
                ToInt((HalvTime::REAL_TIME() - since).TotalSeconds()));
        }
        ZQDNative::Instance().DeleteLocalNotification();
    }

    // The server hears of both pause and resume, but the local work above must happen without a
    // connection as well.
    if (!Network::Instance().is_Connected()) return;
    C2G_ApplicationPause notice;
    notice.is_paused = paused;
    Network::Instance().SendPacket(notice);
}

void GameMain::OnQuit() {
    ZQDBundleManager::DestroyAll();
    // `BugToString` empties what it reports, so the pending bug text leaves with this disconnect,
    // without the action log.
    Network::Instance().DisconnectAll(ErrorCode::ClientQuit, BugToString(false));
}

void GameMain::OnKeyboardClosed() {
    ZQDNative::Instance().HideAndroidNavUI();
}

void GameMain::DevelopAlarm() {
    AlarmManager::Instance().Show("COMMON_Develop");
}

}  // namespace zqd
