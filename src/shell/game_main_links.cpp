/*
 * Turns the text of links and shortcuts into an action: loading a page, opening a portal or popup,
 * or showing a web page. OpenURLText splits an in-game link into a name and a parameter and hands
 * them to ShortcutJump, which picks by prefix between CheckShortcutJumpPage and JumpToPopup. Other
 * links end in the device's browser or in the webview popup. Parameters travel as plain text and
 * are parsed where they are used, with a fallback for text that does not parse. CheckWebView is a
 * separate way in, for pages that are due on a condition rather than named by a link.
 */
#include "base/guards.h"
#include "base/text.h"
#include "engine/device/device_facts.h"
#include "net/packets/common.h"
#include "player/player_arena_data.h"
#include "player/player_card_data.h"
#include "player/player_data.h"
#include "player/player_duel2_data.h"
#include "player/player_duel_data.h"
#include "player/player_dungeon_data.h"
#include "player/player_event_data.h"
#include "player/player_event_dungeon_data.h"
#include "player/player_guild_data.h"
#include "player/player_notice_data.h"
#include "player/player_package_data.h"
#include "player/player_raid_data.h"
#include "player/player_soul_tower_data.h"
#include "qjlib/qjx_text.h"
#include "shell/game_main.h"
#include "system/link_text.h"
#include "system/url_data.h"
#include "ui/alarm_manager.h"
#include "ui/framework/popup_manager.h"
#include "ui/framework/popup_webview.h"
#include "ui/requests/shop.h"
#include "ui/services/tutorial.h"

namespace zqd {

namespace {

// The bound itself counts as Zuriredir. Lower numbers go to WorldDungeon, and so does the fallback
// 0 of a field that does not parse.
constexpr int kFirstZuriredirDungeon = 1000;

// The fields are the dungeon and the stage. "1003|4" gives Zuriredir, dungeon 1003, stage 4; "12"
// alone gives WorldDungeon, dungeon 12, stage 1. The difficulty is Normal whatever the text says.
void JumpToDungeon(const List<std::string>& fields) {
    const int dungeon = QJX_Text::SafeParse(fields.AtOr(0), 0);
    const auto stage = QJX_Text::SafeParse<uint8_t>(fields.AtOr(1), 1);
    const auto content = dungeon >= kFirstZuriredirDungeon ? ePORTAL_CONTENS::Zuriredir : ePORTAL_CONTENS::WorldDungeon;
    PlayerDungeonData::Instance().OnDungeonPortalSelected(content, dungeon, stage, eDUNGEON_DIFFICULTY::Normal, {});
}

void JumpToSoulTower(const std::string& param) {
    // A locked tower ends the jump with an alarm. The level that the check is given to fill in
    // goes into the alarm's text.
    if (int level = 0; PlayerData::Instance().IsLockedContent("SoulTower", level)) {
        return AlarmManager::Instance().Show("COMMON_LevelLockedContent", level);
    }
    // Only the exact text "2" picks the second tower; an empty parameter or any other text picks
    // the first.
    const auto tower = param == "2" ? ePORTAL_CONTENS::SoulTower2 : ePORTAL_CONTENS::SoulTower1;
    PlayerSoulTowerData::Instance().OnSoulTowerPortalSelected(tower, false);
}

void JumpToRaid(const List<std::string>& fields) {
    // There is no default raid: if the first field does not parse, nothing opens. The second field
    // may be absent and then counts as 0.
    const ePORTAL_CONTENS content = QJX_Text::SafeParse(fields.AtOr(0), ePORTAL_CONTENS::None);
    if (content == ePORTAL_CONTENS::None) return;
    PlayerRaidData::Instance().OnRaidPortalSelected(content, QJX_Text::SafeParse(fields.AtOr(1), 0));
}

// Types without a case, None among them, open nothing, so a parameter that does not parse is
// dropped without a message.
void OpenPortal(ePORTAL_TYPE type) {
    switch (type) {
        case ePORTAL_TYPE::Raid: PlayerRaidData::Instance().LoadPortal(); break;
        case ePORTAL_TYPE::SoulTower: PlayerSoulTowerData::Instance().LoadPortal(); break;
        case ePORTAL_TYPE::Dungeon: PlayerDungeonData::Instance().LoadPortal(); break;
        case ePORTAL_TYPE::Arena: PlayerArenaData::Instance().LoadPortal(); break;
        default: break;
    }
}

void OpenGemStore(ePOINT_TYPE point, delegatePopupCallback callback) {
    // A parameter that does not parse arrives as None and is turned away here together with the
    // other point types. The callback is not called then.
    if (point != ePOINT_TYPE::Gold && point != ePOINT_TYPE::Gem) return;
    const auto request = MakeShared<PopupGemStoreProperty>();
    request->m_TargetPoint = point;
    request->m_Callback = std::move(callback);
    PopupManager::Instance().OpenPopup(request);
}

}  // namespace

// A null shortcut gives None, the same result as a name with neither prefix.
eSHORTCUT_JUMP_TYPE GameMain::ShortcutJump(const Shared<CS_ShortcutContentsData>& shortcut) {
    return shortcut ? ShortcutJump(shortcut->contents_name, shortcut->contents_param) : eSHORTCUT_JUMP_TYPE::None;
}

// The result tells which family the name belongs to, not whether something opened: a locked tower
// still gives PAGE, and a popup that was open already still gives POPUP. The callback is for
// popups only; the page branch does not use it.
eSHORTCUT_JUMP_TYPE GameMain::ShortcutJump(const std::string& name, const std::string& param,
                                           delegatePopupCallback callback) {
    if (StartsWith(name, "PAGE_")) {
        // Capturing by value copies the strings behind the two references, so the action does not
        // depend on the caller's strings. It runs only for pages that CheckShortcutJumpPage does
        // not route itself.
        CheckShortcutJumpPage(name, param, Bind(this, [=, this] { LoadPageByShortcut(name, param); }));
        return eSHORTCUT_JUMP_TYPE::PAGE;
    }
    if (!StartsWith(name, "POPUP_")) return eSHORTCUT_JUMP_TYPE::None;
    if (!PopupManager::Instance().IsAlreadyOpen(name)) JumpToPopup(name, param, std::move(callback));
    return eSHORTCUT_JUMP_TYPE::POPUP;
}

// The named cases need a typed parameter or an opener of their own; any other name goes to the
// generic request at the end, with the parameter passed on unparsed. The portal and
// quick-selection cases do not use the callback.
void GameMain::JumpToPopup(const std::string& name, const std::string& param, delegatePopupCallback callback) {
    // The parameter decides which portal opens, so despite the name this also leads to the
    // SoulTower, Dungeon and Arena portals.
    if (name == "POPUP_RaidPortal") return OpenPortal(QJX_Text::SafeParse(param, ePORTAL_TYPE::None));
    if (name == "POPUP_GemStore") return OpenGemStore(QJX_Text::SafeParse(param, ePOINT_TYPE::None), callback);
    if (name == "POPUP_Package") {
        return PlayerPackageData::Instance().OpenPackagePopup(QJX_Text::SafeParse(param, 0), std::move(callback));
    }
    // The name is used up here whatever the parameter is, so an unknown selection opens nothing
    // instead of reaching the generic request below.
    if (name == "POPUP_QuickSelection") {
        if (param == "ArenaLabVoteBanCard") PlayerArenaData::Instance().OpenPopupVoteBanCard();
        return;
    }
    const auto request = MakeShared<PopupProperty>(name);
    request->m_CustomParams = param;
    request->m_Callback = std::move(callback);
    PopupManager::Instance().OpenPopup(request);
}

// Pages with a branch are handed to the player data object that owns them, and success is not
// called for them; what follows is up to that object. For any other name success runs at once,
// before this method returns.
void GameMain::CheckShortcutJumpPage(const std::string& pageName, const std::string& param, Action success) {
    if (pageName == "PAGE_WorldDungeonMap") {
        JumpToDungeon(Split(param, '|'));
    } else if (pageName == "PAGE_SoulTower") {
        JumpToSoulTower(param);
    } else if (pageName == "PAGE_Guild") {
        // A parameter that names no tab leads to the lobby tab.
        PlayerGuildData::Instance().CheckLoadGuildPage(QJX_Text::SafeParse(param, eGuildUITab::Lobby));
    } else if (pageName == "PAGE_CardPieceManagement") {
        PlayerCardData::Instance().LoadCardPiecePage();
    } else if (pageName == "PAGE_InAppPackage") {
        PlayerPackageData::Instance().GoInAppPackagePage();
    } else if (pageName == "PAGE_RaidLobby") {
        JumpToRaid(Split(param, '|'));
    } else if (pageName == "PAGE_Arena") {
        PlayerArenaData::Instance().LoadArena();
    } else if (pageName == "PAGE_ArenaLab") {
        PlayerArenaData::Instance().OnArenaPortalSelected(ePORTAL_CONTENS::ArenaLab, false);
    } else if (pageName == "PAGE_EventDungeon") {
        PlayerEventDungeonData::Instance().LoadEventDungeon(QJX_Text::SafeParse(param, 0));
    } else if (pageName == "PAGE_Duel") {
        PlayerDuelData::Instance().LoadDuel();
    } else if (pageName == "PAGE_Duel2") {
        PlayerDuel2Data::Instance().LoadDuel2();
    } else if (pageName == "PAGE_UEvent") {
        PlayerEventData::Instance().LoadUEvent();
    } else {
        success();
    }
}

// True means that the text was a web address and was not held back for today. It does not prove
// that a page came up: a browser that failed to open gives true as well, and so does the editor,
// where the webview is skipped. In-game links give false even when the jump worked. The callback
// goes to the in-game jump or to the webview; the browser branch does not use it.
bool GameMain::OpenURLText(const std::string& text, bool checkHideToday, delegatePopupCallback callback) {
    if (StartsWith(text, URL_INGAME_PREFIX)) {
        // With the prefix gone, "PAGE_SoulTower|2" becomes the name "PAGE_SoulTower" and the
        // parameter "2", which leads to the second tower.
        const List<std::string> fields = Split(Replace(text, URL_INGAME_PREFIX, ""), '|');
        ShortcutJump(fields[0], fields.AtOr(1), std::move(callback));
        return false;
    }
    const std::optional<std::string> plain = WithoutLinkPrefix(text, URL_ZQDWEB_PREFIX);
    const std::optional<std::string> hideable = WithoutLinkPrefix(text, URL_ZQDWEB_PREFIX_HT);
    // The prefix is cut off before the address is checked or opened. If both matched, the plain
    // one would win; with neither, the whole text is taken as the address and goes to the browser.
    const std::string address = plain.value_or(hideable.value_or(text));
    if (!IsWebAddress(address)) return false;
    // The lookup uses the address without its prefix. Without checkHideToday the player's choice
    // to hide the page is not consulted.
    if (checkHideToday && !PlayerNoticeData::Instance().EnableWebViewToday(address)) return false;

    if (!plain && !hideable) {
        // The page opens beside the game. A player who asked for it is told where it went, or that it went nowhere;
        // a page shown by itself (with the hide-for-today check, as on arrival) is not announced.
        // The browser takes the player's eyes as it comes up, so the word stays long enough to be read after it.
        // Where no browser took it, the word names the page's address, for the player to open elsewhere, and stays
        // as long again.
        const bool opened = DeviceFacts::OpenURL(address);
        // The word of success stays 3 seconds and the word of failure 2 * 3 = 6, both with fades
        // of half a second.
        constexpr float kKeepSeconds = 3;
        constexpr float kFadeSeconds = 0.5f;
        if (!checkHideToday && opened) {
            AlarmManager::Instance().ShowWithTime(kKeepSeconds, kFadeSeconds, kFadeSeconds,
                                                  "COMMON_LinkOpenedInBrowser");
        } else if (!checkHideToday) {
            AlarmManager::Instance().ShowWithTime(2 * kKeepSeconds, kFadeSeconds, kFadeSeconds, "COMMON_LinkOpenFailed",
                                                  address);
        }
    } else if (!GlobalData::IsEditor()) {
        // Which prefix matched is passed on as the second argument: true for the hideable one,
        // false for the plain one.
        POPUP_Webview::OpenPopup(address, hideable.has_value(), std::move(callback));
    }
    return true;
}

bool GameMain::CheckWebView(eWebViewCondition condition, const std::string& value, bool isLogin,
                            delegatePopupCallback closed) {
    // Nothing comes up over the forced basic guide or a running tutorial. The request is not kept
    // for later, so the pages show only if this is called again.
    if (PlayerData::Instance().NeedForcedDialogue(eFORCED_DIALOGUE_TYPE::BasicGuide) || Tutorial::Current().IsShow())
        return false;
    SharedList<std::string> plug_links;
    const SharedList<std::string> urls =
        PlayerNoticeData::Instance().GetEnableWebViewUrls(condition, value, isLogin, plug_links);
    // The list may be null as well as empty, and OrEmpty covers both, so the dereference below is
    // reached only with a list that has an address in it.
    if (OrEmpty(urls).IsEmpty() || PopupManager::Instance().IsAlreadyOpen("POPUP_Webview")) return false;
    // The closing callback is passed on only if the lookup also filled plug_links; otherwise the
    // popup gets none.
    POPUP_Webview::OpenPopup(*urls, true, OrEmpty(plug_links).IsEmpty() ? nullptr : closed);
    return false;
}

}  // namespace zqd
