// Where the lobby's buttons, content icons and trays lead, and the resumes of a raid or a climb of the tower.
#include "base/format.h"
#include "client/network.h"
#include "net/packets/account.h"
#include "net/packets/config.h"
#include "net/packets/mission.h"
#include "net/packets/raid.h"
#include "net/packets/soul_tower.h"
#include "platform/device_services.h"
#include "platform/zqd_native.h"
#include "player/battle_data.h"
#include "player/player_arena_data.h"
#include "player/player_card_data.h"
#include "player/player_data.h"
#include "player/player_duel2_data.h"
#include "player/player_dungeon_data.h"
#include "player/player_event_data.h"
#include "player/player_event_dungeon_data.h"
#include "player/player_guild_data.h"
#include "player/player_package_data.h"
#include "player/player_raid_data.h"
#include "player/player_soul_tower_data.h"
#include "screens/lobby/page_main.h"
#include "screens/lobby/ui_page_main_event.h"
#include "screens/lobby/ui_page_main_package_group.h"
#include "screens/lobby/ui_page_main_sliding_menu.h"
#include "screens/lobby/ui_page_main_uevent_group.h"
#include "screens/lobby/ui_profile.h"
#include "shell/game_main.h"
#include "system/global_data.h"
#include "system/halv_time.h"
#include "system/save/save_data.h"
#include "system/save/save_user_data.h"
#include "ui/alarm_manager.h"
#include "ui/anim/sound_manager.h"
#include "ui/framework/popup_manager.h"
#include "ui/framework/popup_message.h"
#include "ui/requests/dungeon.h"
#include "ui/requests/events.h"
#include "ui/requests/inventory.h"
#include "ui/widgets/icon_alarm_manager.h"

namespace zqd {

namespace {

// Shorthand for the click sounds. The handlers here call it first, so a press is heard even when a
// lock or a missing link then stops it.
void Sound(eSoundPreload sound) {
    SoundManager::Instance().PlayOneShot(sound);
}

// Returns void, which lets a handler leave with `return Load(...)`. The parameters are taken by
// value and moved on; with none given the page gets an empty list.
void Load(const std::string& page, ValueList params = {}) {
    GameMain::Instance().LoadPage(page, std::move(params));
}

// The content that the quest page opens on.
constexpr int kQuestAchievement = 1;

}  // namespace

// True means the content is locked and the player has already been told so, so a caller needs
// nothing more than to return. The level goes through IsLockedContent first, and the alarm shows
// what it holds after that call.
bool PAGE_Main::LevelLocked(const std::string& content) const {
    int level = 1;
    if (!PlayerData::Instance().IsLockedContent(content, level)) return false;
    AlarmManager::Instance().Show("COMMON_LevelLockedContent", level);
    return true;
}

void PAGE_Main::OnClickCardManagement() {
    Sound(eSoundPreload::UI_Button_B);
    Load("PAGE_CardManagement");
}

void PAGE_Main::OnClickEquipmentManagement() {
    Sound(eSoundPreload::UI_Button_B);
    if (LevelLocked("Equipment")) return;
    // While the equipment guide is still due, the inventory opens on its equipment content;
    // otherwise None is passed and no content is singled out.
    const bool guided = PlayerData::Instance().NeedForcedDialogue(eFORCED_DIALOGUE_TYPE::EquipmentGuide);
    Load("PAGE_Inventory", {guided ? eINVENTORY_CONTENTS::Equipment : eINVENTORY_CONTENTS::None});
}

void PAGE_Main::OnClickCardPieceManagement() {
    Sound(eSoundPreload::UI_Button_B);
    PlayerCardData::Instance().LoadCardPiecePage();
}

void PAGE_Main::OnClickAchievement() {
    Sound(eSoundPreload::UI_Button_B);
    Load("PAGE_Achievement");
}

void PAGE_Main::OnClickQuest() {
    Sound(eSoundPreload::UI_Button_B);
    // A pending achievement dialogue makes the quest page open on content 1, kQuestAchievement. In
    // the other case no parameter is sent at all, so the page starts as it does by default.
    if (PlayerData::Instance().NeedForcedDialogue(eFORCED_DIALOGUE_TYPE::Achievement))
        return Load("PAGE_Quest", {kQuestAchievement});
    Load("PAGE_Quest");
}

void PAGE_Main::OnClickMission() {
    Sound(eSoundPreload::UI_Button_A);
    PopupManager::Instance().OpenPopup(MakeShared<PopupMissionProperty>());
}

void PAGE_Main::OnClickShop() {
    Sound(eSoundPreload::UI_Button_B);
    if (LevelLocked("ItemShop")) return;
    Load("PAGE_Shop");
}

// Where the shop sells the summons, the summon button opens the shop.
std::string PAGE_Main::GachaButtonContent() {
    // This name decides which level lock applies to the summon button. OnClickedGachaPage repeats
    // the same region test to pick its page, so the two must change together, or the lock checked
    // would belong to a different page from the one opened.
    return GlobalData::IsGlobal({eGlobalType::NE, eGlobalType::CN}) ? "ItemShop" : "GachaShop";
}

void PAGE_Main::OnClickedGachaPage() {
    Sound(eSoundPreload::UI_Button_B);
    if (LevelLocked(GachaButtonContent())) return;
    Load(GlobalData::IsGlobal({eGlobalType::NE, eGlobalType::CN}) ? "PAGE_Shop" : "PAGE_GachaShop");
}

void PAGE_Main::OnFriendClicked() {
    Sound(eSoundPreload::UI_Button_B);
    Load("PAGE_Friend");
}

void PAGE_Main::OnCardBookClicked() {
    Sound(eSoundPreload::UI_Button_A);
    Load("PAGE_CardBook");
}

void PAGE_Main::OnCollectionClicked() {
    Sound(eSoundPreload::UI_Button_A);
    Load("PAGE_Collection");
}

void PAGE_Main::OnGuildClicked() {
    Sound(eSoundPreload::UI_Button_A);
    PlayerGuildData::Instance().CheckLoadGuildPage(eGuildUITab::Lobby);
}

void PAGE_Main::OnUEventClicked() {
    Sound(eSoundPreload::UI_Button_A);
    PlayerEventData::Instance().LoadUEvent();
}

void PAGE_Main::OnCafeClicked() {
    Sound(eSoundPreload::UI_Button_A);
}

void PAGE_Main::OnKeyCardSetClicked() {
    Sound(eSoundPreload::UI_Button_A);
    PlayerData::Instance().OpenPopupChangeKeyCard(Bind(this, [this](int button) {
        // The profile picture is redrawn on a yes alone; any other answer leaves it as it was.
        if (button == kYes) m_Profile->UpdateProfileImage();
    }));
}

void PAGE_Main::OnNoticeClicked() {
    Sound(eSoundPreload::UI_Button_A);
    _OnNoticeClicked(false, false);
}

void PAGE_Main::OnGameGuideClicked() {
    Sound(eSoundPreload::UI_Button_A);
    // Without a configured guide link the press makes its sound and opens nothing.
    if (const Shared<CS_UrlConfig> guide = LinkOf(eLinkURLType::GameGuideMain))
        GameMain::Instance().OpenURLText(guide->url);
}

void PAGE_Main::OnCSIconClicked() {
    Sound(eSoundPreload::UI_Button_A);
    C2G_CustomerServiceConfigGet request;
    // The config is demanded while the player data holds none; once one is held, the request goes
    // out unforced. Either way the popup waits for the answer, which
    // G2C_CustomerServiceConfigGetAckHandler takes purely as the signal to open it.
    request.need_force = PlayerData::Instance().CustomerServiceConfig() == nullptr;
    Network::Instance().Ask(request, Bind(this, &PAGE_Main::G2C_CustomerServiceConfigGetAckHandler));
}

void PAGE_Main::G2C_CustomerServiceConfigGetAckHandler(const G2C_CustomerServiceConfigGetAck&) {
    PopupManager::Instance().OpenPopup("POPUP_CustomerSupport", {});
}

void PAGE_Main::OnGooglePlayAchievementClicked() {
    Sound(eSoundPreload::UI_Button_A);
    const Shared<GamesService>& games = DeviceServices::Instance().play_games;
    // The service can be null, so it is tested before its connection is. Without a connection the
    // press asks for a silent connect in place of showing the achievements; the leaderboard button
    // follows the same pattern.
    if (games && games->IsConnected()) return games->ShowAchievements();
    ZQDNative::Instance().GooglePlaySilentConnect(false, true);
}

void PAGE_Main::OnGooglePlayLeaderboardClicked() {
    Sound(eSoundPreload::UI_Button_A);
    const Shared<GamesService>& games = DeviceServices::Instance().play_games;
    if (games && games->IsConnected()) return games->ShowLeaderboards();
    ZQDNative::Instance().GooglePlaySilentConnect(false, true);
}

// Attendance

void PAGE_Main::OnAttendanceGroupClicked() {
    Sound(eSoundPreload::UI_Button_A);
    // Without the shortcut jump the trays exclude one another, so the other three are closed
    // before this one is toggled. With it they are left as they are. The event, package and game
    // service buttons keep the same rule, each closing the three trays that are not its own.
    if (!PlayerData::Instance().UseMainUIShortCutJump()) {
        CloseTray(m_RecommandPackegeGroup);
        CloseTray(m_GooglePlay);
        CloseTray(m_MainUEventGroup);
    }
    // A press closes an open tray, opens a closed one if some event has a reward to take, and
    // otherwise skips the tray and goes straight to attendance.
    if (m_AttendanceEvent->IsShow()) {
        m_AttendanceEvent->Close(false, true);
    } else if (PlayerEventData::Instance().ExistRewardTakeEvent()) {
        m_AttendanceEvent->Open();
    } else {
        // The sound has already been played above, so false keeps it from playing twice.
        _OnAttendanceClicked(false);
    }
}

void PAGE_Main::OnAttendanceClicked() {
    _OnAttendanceClicked(true);
}

// Opens attendance from the data at hand if that is still current, and otherwise asks for a
// refresh and lets G2C_AttendanceRefreshAckHandler open it. Both ways end in the same
// OpenAttendance call.
void PAGE_Main::_OnAttendanceClicked(bool play_sound) {
    if (play_sound) Sound(eSoundPreload::UI_Button_A);
    const PlayerData& account = PlayerData::Instance();
    const Shared<CS_AttendnaceData> attendance = account.AttendanceData();
    // All three tests must pass to skip the request: data is present, no reset is flagged, and the
    // data is not due for a refresh at the present time. The null test comes first because the
    // last one reads through the pointer.
    if (attendance && !account.AttendanceNeedReset() && !attendance->NeedRefresh(HalvTime::REAL_TIME()))
        return OpenAttendance({});
    Network::Instance().Ask(C2G_AttendanceRefresh{}, Bind(this, &PAGE_Main::G2C_AttendanceRefreshAckHandler));
}

void PAGE_Main::G2C_AttendanceRefreshAckHandler(const G2C_AttendanceRefreshAck&) {
    OpenAttendance({});
}

// Trays

void PAGE_Main::OnEventClicked() {
    Sound(eSoundPreload::UI_Button_A);
    PlayerEventData& events = PlayerEventData::Instance();
    const bool shortcut = PlayerData::Instance().UseMainUIShortCutJump();
    if (!shortcut) {
        CloseTray(m_RecommandPackegeGroup);
        CloseTray(m_GooglePlay);
        CloseTray(m_AttendanceEvent);
    }
    // An open tray is closed and the press ends there; without the return it would go on to reopen
    // the tray or load the event page.
    if (m_MainUEventGroup->IsShow()) {
        m_MainUEventGroup->Close(false, true);
        return;
    }
    const auto& names = events.UEventNameList();
    // The two modes ask different questions: with shortcuts the tray needs at least one event
    // name, and the list itself may be null; without them it needs an event that
    // ExistRewardValueEvent accepts. If the answer is no, the event page is loaded directly.
    const bool has_tray = shortcut ? names && !names->IsEmpty() : events.ExistRewardValueEvent();
    // The cast drops the result of Open so that the call can be returned from a void method.
    if (has_tray) return static_cast<void>(m_MainUEventGroup->Open());
    events.LoadUEvent();
}

void PAGE_Main::OnPackageBtnClicked() {
    Sound(eSoundPreload::UI_Button_B);
    if (!PlayerData::Instance().UseMainUIShortCutJump()) {
        CloseTray(m_MainUEventGroup);
        CloseTray(m_AttendanceEvent);
        CloseTray(m_GooglePlay);
    }
    PlayerPackageData& packages = PlayerPackageData::Instance();
    // Same three steps as the other trays: close if open, open if there are shortcuts to list,
    // else go to the package page.
    if (m_RecommandPackegeGroup->IsShow()) {
        m_RecommandPackegeGroup->Close(false, true);
    } else if (packages.IsExistsPackagePageShortCutJumpList()) {
        m_RecommandPackegeGroup->Open();
    } else {
        packages.GoInAppPackagePage();
    }
}

void PAGE_Main::OnRecommandPackageClicked() {
    Sound(eSoundPreload::UI_Button_B);
    PlayerPackageData& packages = PlayerPackageData::Instance();
    // Unlike OnPackageBtnClicked, this uses the tray in shortcut mode alone. Without that mode it
    // goes straight to the package page and leaves every tray untouched, and in shortcut mode an
    // empty shortcut list falls through to the same page.
    if (PlayerData::Instance().UseMainUIShortCutJump()) {
        if (m_RecommandPackegeGroup->IsShow()) return static_cast<void>(m_RecommandPackegeGroup->Close(false, true));
        if (packages.IsExistsPackagePageShortCutJumpList()) return static_cast<void>(m_RecommandPackegeGroup->Open());
    }
    packages.GoInAppPackagePage();
}

void PAGE_Main::OnGooglePlayClicked() {
    Sound(eSoundPreload::UI_Button_A);
    if (!PlayerData::Instance().UseMainUIShortCutJump()) {
        CloseTray(m_MainUEventGroup);
        CloseTray(m_AttendanceEvent);
        CloseTray(m_RecommandPackegeGroup);
    }
    // A plain toggle: this tray has no page to fall back on, so it opens without asking whether it
    // has content.
    if (m_GooglePlay->IsShow()) {
        m_GooglePlay->Close(false, true);
    } else {
        m_GooglePlay->Open();
    }
}

// Contents

void PAGE_Main::OnMainContentsClicked(eMainContentsType type) {
    // The wait check is keyed by the enumerator's name, so renaming a value of eMainContentsType
    // changes the key that is looked up. A content that is still waiting stops here, before any
    // portal is tried.
    if (PlayerData::Instance().IsContentOpenWait(EnumName(type), true)) return;
    switch (type) {
        case eMainContentsType::WorldDungeon:
            // LoadPortal reports whether it took care of the move; the world map is loaded when it
            // did not.
            if (!PlayerDungeonData::Instance().LoadPortal()) Load("PAGE_WorldDungeonMap");
            return;
        case eMainContentsType::EventDungeon: return PlayerEventDungeonData::Instance().LoadEventDungeon(0);
        case eMainContentsType::Raid: return PlayerRaidData::Instance().LoadPortal();
        case eMainContentsType::Duel: return PlayerDuel2Data::Instance().LoadDuel2();
        case eMainContentsType::Arena: return PlayerArenaData::Instance().LoadPortal();
        case eMainContentsType::SoulTower: return PlayerSoulTowerData::Instance().LoadPortal();
        case eMainContentsType::HallOfFame:
            // With no tab flag set there is nothing to show on the page, so the develop alarm is
            // raised instead of loading it.
            if (PlayerData::Instance().HallOfFameUITabFlags() != eHallOfFameUI_TabFlag::None)
                return Load("PAGE_HallOfFame");
            return GameMain::DevelopAlarm();
        default: return;
    }
}

// The questionnaire

void PAGE_Main::OnQuestionnaireClicked() {
    Sound(eSoundPreload::UI_Button_A);
    const Shared<CS_UrlConfig> link = LinkOf(eLinkURLType::Questionnaire);
    if (!link) return;
    // For this link int_value is the lowest account level allowed in. With 10, a level 9 player
    // sees the alarm with 10 in it, while level 10 goes on.
    if (PlayerData::Instance().AccountLevel() < link->int_value) {
        AlarmManager::Instance().Show("Main_QuestionnaireNotyetAlarm", link->int_value);
        return;
    }
    // The click is recorded before any confirmation, so a player who then declines still counts as
    // having clicked. The icon's alarm is refreshed after the flag is stored so that it can take
    // the new value into account.
    SaveData::Instance().SetQuestionnaireClicked(true);
    IconAlarmManager::Instance().SimpleAlarmUpdate("main_questionnaire");
    if (HasAnyFlag(link->config_flags, eUrlConfigFlag::ShowConfirm)) {
        POPUP_Message::OpenCancelOkPopup(true, "Main_QuestionnaireConfirm",
                                         Bind(this, &PAGE_Main::OnQuestionnairePopup));
        return;
    }
    // A link that asks for no confirmation takes the same path as an accepted one.
    OnQuestionnairePopup(kYes);
}

void PAGE_Main::OnQuestionnairePopup(int button) {
    if (button != kYes) return;
    // The link is looked up afresh, because the answer may come well after the click. If it has
    // gone by then, nothing is sent or opened.
    const Shared<CS_UrlConfig> link = LinkOf(eLinkURLType::Questionnaire);
    if (!link) return;
    if (HasAnyFlag(link->config_flags, eUrlConfigFlag::CallbackClicked)) {
        C2G_LinkURLCallback request;
        request.url_type = eLinkURLType::Questionnaire;
        // Sent without a handler: the page opens at once and does not wait for a reply.
        Network::Instance().SendPacket(request);
    }
    GameMain::Instance().OpenURLText(link->url);
}

// Resuming a raid

void PAGE_Main::G2C_RaidInfoGetAckHandler(const G2C_RaidInfoGetAck*) {
    // The answer's content is not read; its arrival is the cue to go on. The room asked about is
    // the one in the save data, and the Check enter type goes with the saved raid, key and content
    // server.
    const SaveUserData& save = SaveData::Instance();
    C2G_RaidRoomEnter request;
    request.enter_type = eRAID_ROOM_ENTER_TYPE::Check;
    request.raid_idn = save.LastRaidIdn();
    request.raid_key = save.LastRaidKey();
    request.content_server_id = save.LastRaidContentServerID();
    Network::Instance().Ask(request, Bind(this, &PAGE_Main::G2C_RaidRoomEnterAckHandler));
}

void PAGE_Main::G2C_RaidRoomEnterAckHandler(const G2C_RaidRoomEnterAck& packet) {
    SaveUserData& save = SaveData::Instance();
    // Zeroes the raid and its key together, so that the two never disagree. The saved content
    // server is left as it is.
    const auto forget = [&save] {
        save.SetLastRaidIdn(0);
        save.SetLastRaidKey(0);
    };
    if (!packet.raid_room_connection) {
        // The room state becomes the tail of the text key, so each state that can arrive here
        // needs a text of its own.
        AlarmManager::Instance().Show(Format("PAGE_RaidLobby_StateAlarm_{0}", packet.room_state));
        // A refusal for any other state keeps the saved raid and ends here. Only a destroyed room
        // is forgotten, after which the arrival starts over without it.
        if (packet.room_state != eRAID_ROOM_STATE_TYPE::Destroyed) return;
        forget();
        RestartArrival();
        return;
    }
    // The popup is answered after this handler has returned, when the packet may be gone. The
    // shared pointer captured by the callback keeps the connection data alive until then.
    const Shared<CS_RaidRoomConnectionData> connection = packet.raid_room_connection;
    POPUP_Message::OpenNoYesPopup("Main_CheckRaid", Bind(this, [this, connection](int button) {
                                      if (button == kYes) {
                                          PlayerRaidData::Instance().DoRaidRoomBattleConnect(
                                              *connection, Bind(this, &PAGE_Main::OnRaidRoomEntered));
                                          return;
                                      }
                                      // Anything but a yes gives the raid up for good: the saved
                                      // ids are cleared first, then the arrival starts over. On a
                                      // yes they stay until OnRaidRoomEntered knows how the
                                      // connect went.
                                      SaveData::Instance().SetLastRaidIdn(0);
                                      SaveData::Instance().SetLastRaidKey(0);
                                      RestartArrival();
                                  }));
}

void PAGE_Main::OnRaidRoomEntered(bool is_success, int error_code) {
    // Success leaves the saved raid in place. Failure clears it before RestartArrival.
    if (is_success) return Load("PAGE_Battle");
    SaveUserData& save = SaveData::Instance();
    save.SetLastRaidKey(0);
    save.SetLastRaidIdn(0);
    std::string message = GlobalData::GetLocalizeText("Main_NotFoundRaidBattle");
    // A code of 12 puts "(12)" straight after the text; 0 stands for no code and adds nothing.
    if (error_code != 0) message += Format("({0})", error_code);
    POPUP_Message::OpenPopup(message, {{kNo, "ico_ok", "POPUP_OK", true}}, {});
    RestartArrival();
}

// Resuming a climb of the tower

void PAGE_Main::G2C_SoulTowerResumeAckHandler(const G2C_SoulTowerResumeAck& packet) {
    PlayerSoulTowerData& towers = PlayerSoulTowerData::Instance();
    // The last floor was already finished, so there is no battle to return to: the resume flag is
    // dropped and the popup shows the floor, time and rewards that came with the answer. Without
    // finished_data this falls through to the error alarm below.
    if (packet.result == eSoulTowerResumeResult::LastFloorFinished && packet.finished_data) {
        towers.ResumeSoulTower = false;
        const P_SoulTowerFinishedData& finished = *packet.finished_data;
        const auto request = MakeShared<Popup_SoulTowerProperty>();
        request->m_ClearFloor = finished.last_clear_floor;
        request->m_TimeSeconds = finished.last_clear_time_seconds;
        request->m_RewardList = finished.real_reward_list;
        request->m_RewardApplyData = finished.reward_apply_data;
        PopupManager::Instance().OpenPopup(request);
        return;
    }
    // The setup runs as the last part of the condition, so it is tried only for a success that
    // carries data. If it returns false, no page is loaded and the code goes on to the alarms.
    if (packet.result == eSoulTowerResumeResult::Success && packet.resume_data &&
        BattleData::Instance().SetupResumeBattleSoulTower(packet.resume_data)) {
        BattleData::Instance().LAST_PAGE_ENTER_BATTLE = "PAGE_SoulTower";
        return Load("PAGE_Battle");
    }
    // Reached when no resume was possible. The flag is cleared before the reason is shown.
    towers.ResumeSoulTower = false;
    switch (packet.result) {
        case eSoulTowerResumeResult::InvalidResumeData:
            return AlarmManager::Instance().Show("PAGE_SoulTower_ResumeResult_InvalidResumeData");
        case eSoulTowerResumeResult::SeasonExpired:
            return AlarmManager::Instance().Show("PAGE_SoulTower_ResumeResult_SeasonExpired");
        // Also catches a Success whose data was absent or could not be set up, and a
        // LastFloorFinished without its data.
        default: return AlarmManager::Instance().Show("PAGE_SoulTower_ResumeResult_Error");
    }
}

}  // namespace zqd
