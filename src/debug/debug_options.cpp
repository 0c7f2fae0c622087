/*
 * Builds the table of debug actions for the in-game console and carries each of them out. A
 * constant initialised at program start gives GameMain the opener; when that is called, the
 * console is created and filled from the table. Actions take no arguments and return nothing: they
 * write to the console, change saved or global state, send a packet, or work on the current page.
 * Those that change the page or the battle put the panel away first.
 */
#include "debug/debug_options.h"

#include <bit>

#include "base/files.h"
#include "base/log.h"
#include "base/text.h"
#include "battle/battle.h"
#include "battle/card.h"
#include "client/network.h"
#include "client/network_content.h"
#include "engine/debug_gui/debug_console.h"
#include "engine/device/device_facts.h"
#include "engine/toolkit/ui_root.h"
#include "net/packets/account.h"
#include "net/packets/battle_action.h"
#include "platform/device_services.h"
#include "platform/qjn_system.h"
#include "platform/zqd_native.h"
#include "player/player_notice_data.h"
#include "screens/battle/page_battle.h"
#include "screens/dungeons/page_world_dungeon_map.h"
#include "shell/game_main.h"
#include "shell/popup_account_level_up.h"
#include "shell/zqd_login.h"
#include "system/app_settings.h"
#include "system/bundles/zqd_bundle_manager.h"
#include "system/global_data.h"
#include "system/save/save_data.h"
#include "system/save/save_user_data.h"
#include "system/url_data.h"
#include "title/popup_download.h"
#include "title/popup_terms_and_conditions.h"
#include "ui/framework/popup_manager.h"

namespace zqd {

namespace {

// The tags of the native log that are kept, at error level.
constexpr const char* kNativeLogTags[] = {
    "ZQD",
    "AudioResamplerMTK",
    "AudioMTKStreamOut",
    "NativeCrypto",
    "ADB_SERVICES",
    "BufferQueue",
    "SurfaceTextureClient",
    "AlarmManager",
    "PowerManagerService",
    "dalvikvm",
    "SurfaceFlinger",
    "StateMachine",
    "WifiStateMachine",
    "WifiCommon",
    "wpa_supplicant",
};

// Drops the text when there is no console, so an action can report without checking first.
void Console(const std::string& text) {
    if (const Ref<DebugConsole> console = DebugConsole::Instance()) console->Log(text);
}

// Empty before the game's main object exists and while another page is shown, so callers test the
// result before they use it.
Ref<PAGE_Battle> CurrentBattlePage() {
    if (!GameMain::Exists()) return {};
    return As<PAGE_Battle>(GameMain::Instance().CurrentPage());
}

// The modes whose battle the server drives.
bool IsServerDriven(eBattleMode mode) {
    using enum eBattleMode;
    // BattleEnemyForcedDead does nothing in these modes, since the client does not decide their
    // outcome. A new mode that the server drives has to be added here as well.
    return mode == Arena || mode == Raid || mode == RaidGuildCrackBoss || mode == PvPBattle || mode == ArenaLab;
}

// Client tutorials are queued and sent on; the second generation is cleared so that it runs again.
void QueueClientTutorial(eClientDialogueType type) {
    SaveData::Instance().AddClientDialogue(type, true);
}
void ForgetIntroduction(eClientDialogueFlagV2 flag) {
    SaveData::Instance().ClientDialogueFlagV2_Remove(flag);
}

// Turns a plain function into a console entry. The handler belongs to no object and holds only the
// function pointer, so it stays valid as long as the program runs. Without `sort` the entry
// carries no number.
DebugOption Option(std::string category, void (*call)(), std::string name, std::optional<int> sort = {}) {
    return {std::move(category), sort, std::move(name), Unowned([call] { call(); })};
}

// Waits for one server authorisation code, and only stops waiting when it comes.
class AuthCodeWaiter : public Trackable {
public:
    // One object for the whole run: the handler is bound to the same target each time, which lets
    // AddUnique recognise it and `-=` find it again. It also outlives the wait for the answer.
    static AuthCodeWaiter& Instance() {
        static AuthCodeWaiter waiter;
        return waiter;
    }

    // Takes itself off the event whether the request succeeded or not, so the next request can
    // subscribe afresh. The code itself is neither shown nor kept.
    void OnAnswer(bool /*success*/, const std::string& /*code*/) {
        // The service is looked up again, because the handle may have been emptied since the
        // request was made.
        if (const Shared<GamesService>& games = DeviceServices::Instance().play_games)
            games->on_server_auth_code -= Bind(this, &AuthCodeWaiter::OnAnswer);
    }
};

}  // namespace

// The label is the method's own name, so renaming a method renames its entry. `__VA_OPT__` adds
// the comma only when a sort number follows: ("Effect", EffectClear) becomes Option("Effect",
// &DebugOptions::EffectClear, "EffectClear"), and a trailing 1 would be passed on as `sort`.
#define ZQD_OPTION(category, name, ...) Option(category, &DebugOptions::name, #name __VA_OPT__(, ) __VA_ARGS__)

// A new action needs its method and a line here, or the console does not offer it. The list is
// built anew at each call. Sort numbers are not unique, as two System entries share 5, so they
// cannot serve as keys.
List<DebugOption> DebugOptions::Table() {
    return {
        ZQD_OPTION("Debug", DBG_GetNativeLog, 1),
        ZQD_OPTION("Effect", EffectClear),
        ZQD_OPTION("Patch", PatchResetDownload),
        ZQD_OPTION("ClientTutorial", CT_BonusBox),
        ZQD_OPTION("ClientTutorial", CT_ItemShop),
        ZQD_OPTION("ClientTutorial", CT_SpecialDungeon),
        ZQD_OPTION("ClientTutorial", CT_Dungeon_9),
        ZQD_OPTION("ClientTutorial", CT_Dungeon_17),
        ZQD_OPTION("ClientTutorial", CT_AutoBattle),
        ZQD_OPTION("ClientTutorial", CT_FastNextDungeon),
        ZQD_OPTION("ClientTutorial", CT_MercenaryGuide),
        ZQD_OPTION("ClientTutorial", CT_Dungeon_2_Start),
        ZQD_OPTION("ClientTutorial", CT_SoulTower2Introduce),
        ZQD_OPTION("ClientTutorial", CT_ArenaLab2Introduce1),
        ZQD_OPTION("ClientTutorial", CT_ArenaLab2Introduce2),
        ZQD_OPTION("ClientTutorial", CT_ArenaLab2Introduce3),
        ZQD_OPTION("ClientTutorial", CT_Duel2Introduce),
        ZQD_OPTION("PAGE", ShowProlog),
        ZQD_OPTION("PAGE", ShowPrologZuriredir),
        ZQD_OPTION("PAGE", GoToTitle),
        ZQD_OPTION("Clear", ClearWebViewToday),
        ZQD_OPTION("Clear", ClearDailyAlarm),
        ZQD_OPTION("Clear", ClearWebImages),
        ZQD_OPTION("Exception", ClientException),
        ZQD_OPTION("Info", ContentServerInfo),
        ZQD_OPTION("Info", ByteOrder),
        ZQD_OPTION("Info", OSFont),
        ZQD_OPTION("Info", SystemLanguage),
        ZQD_OPTION("Info", LocalizationText),
        ZQD_OPTION("POPUP", OpenTerms),
        ZQD_OPTION("POPUP", OpenAccountLevelup),
        ZQD_OPTION("WebVieW", WebView_EnableBackKey),
        ZQD_OPTION("", WebView_DisableBackKey),
        ZQD_OPTION("System", System_Debug_1, 1),
        ZQD_OPTION("System", System_Debug_2, 2),
        ZQD_OPTION("System", System_Debug_3, 3),
        ZQD_OPTION("System", System_Debug_4, 4),
        ZQD_OPTION("System", System_Debug_5, 5),
        ZQD_OPTION("System", System_Debug_CurrentPage, 5),
        ZQD_OPTION("Login", Login_GooglServerAuthGet),
        ZQD_OPTION("Login", Login_GPSignoutToggle),
        ZQD_OPTION("Login", Login_GPState),
        ZQD_OPTION("Battle", BattleEnemyForcedDead),
        ZQD_OPTION("Battle", BattleFriendDead_1),
    };
}

#undef ZQD_OPTION

void DebugOptions::OpenConsole() {
    // Before the game's main object exists, the first UI root found serves instead. If there is no
    // root at all, the console is created without a parent.
    const Ref<UIRoot> root = GameMain::Exists() ? GameMain::Instance().GetRoot() : UIRoot::First();
    const Ref<DebugConsole> console = DebugConsole::Create(root ? Ref<SceneObject>(&root->Object()) : nullptr);
    console->SetOptions(Table());
}

// Puts away the panel but leaves the console in place, so later messages still have somewhere to
// go. Does nothing without a console.
void DebugOptions::HidePanel() {
    if (const Ref<DebugConsole> console = DebugConsole::Instance()) console->ShowPanel(false);
}

// Runs in three stages: ask for the permission, request the log, then print it. The last two
// happen in callbacks, which may come long after this method has returned, so they capture nothing
// from it.
void DebugOptions::DBG_GetNativeLog() {
    if (!DebugConsole::IsInitialized()) return;
    QJN_System::Instance().CheckPermission(
        true, "", {"android.permission.READ_LOGS"}, Unowned([](QJN_System::eCheckPermissionResult result) {
            // A refusal ends the action without a message.
            if (result != QJN_System::eCheckPermissionResult::Granted) return;
            std::string arguments;
            // Builds filters in logcat's tag:priority form, where E is error: "ZQD:E
            // AudioResamplerMTK:E ... -v time". The space after each filter separates it from the
            // next one and from the format option.
            for (const char* tag : kNativeLogTags) arguments += std::string(tag) + ":E ";
            arguments += "-v time";
            QJN_System::Instance().GetNativeLog(0, arguments, Unowned([](const std::string& log) {
                                                    // Looked up again rather than kept from the start,
                                                    // as the console may have gone while the log was
                                                    // being fetched.
                                                    const Ref<DebugConsole> console = DebugConsole::Instance();
                                                    if (!console) return;
                                                    for (const std::string& line : Split(log, "\n")) {
                                                        // Each line becomes an entry of its own. Trimming
                                                        // serves only to skip blank lines; the others are
                                                        // logged with their spacing intact.
                                                        if (!Trim(line).empty()) console->Log(line, "Native");
                                                    }
                                                }));
        }));
}

void DebugOptions::EffectClear() {
    // The bundles go first, so that none is still loaded from a file that is about to be removed.
    // They are destroyed even when the folder does not exist.
    ZQDBundleManager::DestroyAll();
    const std::string folder = URLData::GetDataFilePath() + "/bundle/fx";
    if (!FolderExists(folder)) return;
    // The file names are gathered before the first removal, so deleting does not disturb the walk
    // through the folder.
    for (const std::string& file : ListFiles(folder)) RemoveFile(file);
}

void DebugOptions::PatchResetDownload() {
    // Pressing the option twice would otherwise open a second download popup over the first. The
    // popup is found by its name, so this text must match the one it is registered under.
    if (PopupManager::Instance().IsAlreadyOpen("POPUP_Download")) return;
    POPUP_Download::OpenPopup(true, 0.5f, {}, {});
}

// This action and those down to CT_Dungeon_2_Start differ only in the dialogue type that they add
// to the save data. Nothing is shown at once by the code here.
void DebugOptions::CT_BonusBox() {
    QueueClientTutorial(eClientDialogueType::BonusBox);
}
void DebugOptions::CT_ItemShop() {
    QueueClientTutorial(eClientDialogueType::ItemShop);
}
void DebugOptions::CT_SpecialDungeon() {
    QueueClientTutorial(eClientDialogueType::SpecialDungeon);
}
void DebugOptions::CT_Dungeon_9() {
    QueueClientTutorial(eClientDialogueType::Dungeon_9);
}
void DebugOptions::CT_Dungeon_17() {
    QueueClientTutorial(eClientDialogueType::Dungeon_17);
}
void DebugOptions::CT_AutoBattle() {
    QueueClientTutorial(eClientDialogueType::AutoBattle);
}
void DebugOptions::CT_FastNextDungeon() {
    QueueClientTutorial(eClientDialogueType::FastNextDungeon);
}
void DebugOptions::CT_MercenaryGuide() {
    QueueClientTutorial(eClientDialogueType::MercenaryGuide);
}
void DebugOptions::CT_Dungeon_2_Start() {
    QueueClientTutorial(eClientDialogueType::Dungeon_2_Start);
}
// From here on the tutorials are replayed by removing their flag instead: nothing is queued, and
// the introduction runs when the game next finds the flag missing.
void DebugOptions::CT_SoulTower2Introduce() {
    ForgetIntroduction(eClientDialogueFlagV2::SoulTower2Introduce);
}
void DebugOptions::CT_ArenaLab2Introduce1() {
    ForgetIntroduction(eClientDialogueFlagV2::ArenaLabIntroduce1);
}
void DebugOptions::CT_ArenaLab2Introduce2() {
    ForgetIntroduction(eClientDialogueFlagV2::ArenaLabIntroduce2);
}
void DebugOptions::CT_ArenaLab2Introduce3() {
    ForgetIntroduction(eClientDialogueFlagV2::ArenaLabIntroduce3);
}
// Clears all three steps together so that the introduction starts from its beginning, whereas the
// ArenaLab steps each have their own action.
void DebugOptions::CT_Duel2Introduce() {
    ForgetIntroduction(eClientDialogueFlagV2::Duel2Introduce1);
    ForgetIntroduction(eClientDialogueFlagV2::Duel2Introduce2);
    ForgetIntroduction(eClientDialogueFlagV2::Duel2Introduce3);
}

// The panel is put away before the load so that it does not cover the new page. The page is named
// by text, which the compiler cannot check against the page's class.
void DebugOptions::ShowProlog() {
    HidePanel();
    GameMain::Instance().LoadPage("PAGE_Prolog");
}

void DebugOptions::ShowPrologZuriredir() {
    HidePanel();
    GameMain::Instance().LoadPage("PAGE_PrologZuriredir");
}

// Returns to the title with the code for a disconnect on the client's side, so it takes that route
// rather than a plain page load.
void DebugOptions::GoToTitle() {
    HidePanel();
    GameMain::Instance().GoToTitle(VRL::DisconnectErrorCode::ClientDisconnect);
}

void DebugOptions::ClearWebViewToday() {
    PlayerNoticeData::Instance().ClearWebViewTodayNotShow();
}

void DebugOptions::ClearDailyAlarm() {
    PlayerNoticeData::Instance().ClearDailyAlarmData();
}

void DebugOptions::ClearWebImages() {
    GlobalData::WebImageCacheClear();
}

// Following an empty handle throws, as every null reference of the game does, and nothing here catches it.
void DebugOptions::ClientException() {
    const Ref<SceneObject> nothing;
    nothing->SetActive(true);
}

void DebugOptions::ContentServerInfo() {
    NetworkContent::Instance().DebugInfo();
}

void DebugOptions::ByteOrder() {
    // Settled at compile time for the target processor. Whatever is not little-endian is shown as
    // BigEndian.
    Console(std::string("ByteOrder: ") + (std::endian::native == std::endian::little ? "LittleEndian" : "BigEndian"));
}

void DebugOptions::OSFont() {
    std::string names;
    // Each name brings its own comma, so the list ends in one: two fonts give "A,B,".
    for (const std::string& name : DeviceFacts::InstalledFontNames()) names += name + ",";
    Console("OSFont: " + names);
}

void DebugOptions::SystemLanguage() {
    Console("SystemLanguage: " + DeviceFacts::SystemLanguage());
}

void DebugOptions::LocalizationText() {
    for (const char* category : {"POPUP_GuildPointDonation", "PAGE_GuildWaiting"}) {
        // A missing category comes back as null and is counted as 0, so in the output it looks the
        // same as an empty one.
        const auto texts = GlobalData::GetStringCategoryAll(category);
        Console(std::string(category) + ": " + std::to_string(texts ? texts->Count() : 0) + " texts");
    }
}

void DebugOptions::OpenTerms() {
    POPUP_TermsAndConditions::OpenPopup(PopupTermsAndConditionsProperty::POPUP_TYPE::SETTING, {});
}

void DebugOptions::OpenAccountLevelup() {
    // Fixed sample values fill the popup, so its look can be checked without a level up. Nothing
    // is read from the player's account.
    POPUP_AccountLevelUp::OpenPopup(1, 5, 0, 10, 0, 10, {}, {});
}

void DebugOptions::WebView_EnableBackKey() {
    ZQDNative::Instance().SetWebViewBackButtonEnabled(true);
}

void DebugOptions::WebView_DisableBackKey() {
    ZQDNative::Instance().SetWebViewBackButtonEnabled(false);
}

// The number is all that the request carries, and no answer is awaited here. Console entries call
// functions without arguments, which is why each number from 1 to 5 has a small method of its own.
void DebugOptions::_SystemDebug(int debug_idn) {
    C2G_SystemDebug request;
    request.debug_idn = debug_idn;
    Network::Instance().SendPacket(request);
}

void DebugOptions::System_Debug_1() {
    _SystemDebug(1);
}
void DebugOptions::System_Debug_2() {
    _SystemDebug(2);
}
void DebugOptions::System_Debug_3() {
    _SystemDebug(3);
}
void DebugOptions::System_Debug_4() {
    _SystemDebug(4);
}
void DebugOptions::System_Debug_5() {
    _SystemDebug(5);
}

void DebugOptions::System_Debug_CurrentPage() {
    if (!GameMain::Exists()) return;
    // On another page the cast gives an empty handle and the action passes without a message.
    if (const Ref<PAGE_WorldDungeonMap> map = As<PAGE_WorldDungeonMap>(GameMain::Instance().CurrentPage()))
        map->DebugWorldMap();
}

void DebugOptions::Login_GooglServerAuthGet() {
    const Shared<GamesService>& games = DeviceServices::Instance().play_games;
    if (!games) return;
    // Subscribing comes before the request, so an answer that arrives at once is not missed.
    // AddUnique keeps a second press, made before the first answer, from adding the handler twice.
    games->on_server_auth_code.AddUnique(Bind(&AuthCodeWaiter::Instance(), &AuthCodeWaiter::OnAnswer));
    games->RequestServerAuthCode(AppSettings::Current().google_web_client_id);
}

void DebugOptions::Login_GPSignoutToggle() {
    // Flips the switch for the running program and prints nothing; Login_GPState shows how it
    // stands.
    ZQDLogin::DUMMY_TEST_FOR_GP_LOGOUT_SIGNOUT = !ZQDLogin::DUMMY_TEST_FOR_GP_LOGOUT_SIGNOUT;
}

// Whether the games service is there, connected and signed in, and how the sign-out test switch stands.
void DebugOptions::Login_GPState() {
    const Shared<GamesService>& games = DeviceServices::Instance().play_games;
    // Puts everything on one line, such as "Login_GPState: connected, not signed in, sign-out test
    // off". The switch is reported even when there is no games service.
    std::string state = "Login_GPState: ";
    if (!games) {
        state += "no games service";
    } else {
        const std::optional<GamesService::Player> player = games->SignedInPlayer();
        state += games->IsConnected() ? "connected" : "not connected";
        // Connection and sign-in are reported apart, as either can be missing. The name is read
        // only when a player is there.
        state += player ? ", signed in as " + player->name : ", not signed in";
    }
    state += ZQDLogin::DUMMY_TEST_FOR_GP_LOGOUT_SIGNOUT ? ", sign-out test on" : ", sign-out test off";
    Console(state);
}

void DebugOptions::BattleEnemyForcedDead() {
    HidePanel();
    const Ref<PAGE_Battle> page = CurrentBattlePage();
    // The page can be up while it has no battle, so both are checked before the reference is
    // taken.
    if (!page || !page->GetBattle()) return;
    Battle& battle = *page->GetBattle();
    if (IsServerDriven(battle.BattleMode())) return;
    // The deaths are requested as an action that the battle carries out, rather than by changing
    // cards here as BattleFriendDead_1 does. The fields are filled in before AddBattleAction hands
    // the action over.
    const Shared<BattleAction> action = battle.POP_BattleAction();
    action->action_type = eBattleActionType::ForcedAllDead;
    action->owner_battle_index = 1;
    action->intValue = 0;
    battle.AddBattleAction(action, false);
}

void DebugOptions::BattleFriendDead_1() {
    HidePanel();
    const Ref<PAGE_Battle> page = CurrentBattlePage();
    if (!page || !page->GetBattle()) return;
    const Shared<Card> card = page->GetBattle()->FindCard(0, 0);
    // That place may have no card, in which case nothing changes.
    if (!card) return;
    // The hit points are brought to 0 before the card is marked dead, so that the two agree. The
    // page runs its deck actions last, when the card's state is complete.
    card->SetHP(0, true);
    card->SetDead(card.Get(), eBattleAllDeadType::None);
    page->Do_DeckActions();
}

}  // namespace zqd

namespace zqd {
namespace {

// The shell opens the console at its start in builds that are not for release.
const bool kConsoleOffered = (GameMain::DebugConsoleOpener() = Unowned([] { DebugOptions::OpenConsole(); }), true);

}  // namespace
}  // namespace zqd
