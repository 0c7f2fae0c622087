/*
 * Decides what the player sees and where the game goes when a server connection ends.
 * OnServerDisconnected hands the code to CheckDisconnectedReason, which ignores it, signs in
 * again, or opens a popup whose answer leads to the title, the splash page, a new sign-in or the
 * end of the program. OnRelogin takes the outcome of a sign-in: a failure goes back through
 * CheckDisconnectedReason, and after a success ReloginCheckPage brings the current page in line
 * with the new session. Popups carry the code in their parameters, so that the page change that
 * follows can pass it on.
 */
#include "base/format.h"
#include "base/log.h"
#include "base/parse.h"
#include "base/text.h"
#include "client/network.h"
#include "client/network_content.h"
#include "client/network_handler.h"
#include "engine/device/device_facts.h"
#include "net/packets/content_server.h"
#include "player/player_data.h"
#include "player/player_dungeon_data.h"
#include "player/player_soul_tower_data.h"
#include "qjlib/qjx_text.h"
#include "shell/game_main.h"
#include "shell/zqd_login.h"
#include "system/global_data.h"
#include "system/halv_time.h"
#include "system/save/save_main_data.h"
#include "ui/alarm_manager.h"
#include "ui/framework/page_base.h"
#include "ui/framework/popup_manager.h"
#include "ui/framework/popup_message.h"
#include "ui/services/page_roles.h"
#include "ui/services/tutorial.h"
#include "ui/tooltips/tooltip_manager.h"

namespace zqd {

namespace {

using ErrorCode = GameMain::ErrorCode;

// The servers send it with a message that is meant for the player. It has no name.
constexpr ErrorCode kEndedWithNotice{115};
constexpr int kShortMessageLength = 100;

// A server's "message|address|flag".
struct ServerNotice {
    // Cuts the text at each '|', so "Closed today| help.page |TRUE" gives the message "Closed
    // today", the address "help.page" and go_title true. The message keeps its spaces, while the
    // address and the flag are trimmed.
    explicit ServerNotice(const std::string& text) {
        const List<std::string> fields = Split(text, '|');
        message = fields.AtOr(0);
        address = Trim(fields.AtOr(1));
        go_title = EqualsIgnoreCase(Trim(fields.AtOr(2)), "true");
    }

    std::string message;
    std::string address;
    bool go_title = false;
};

// Puts the player's values in for the tokens of the query, and escapes what an address may not hold.
std::string WithPlayerTokens(const std::string& address) {
    const List<std::string> parts = Split(address, '?');
    // An address without a query has no tokens to fill in and comes back unchanged, and so does an
    // empty one.
    if (parts.Count() < 2) return address;
    std::string result = parts[0] + "?";
    // Tokens are replaced first and the result is escaped afterwards, byte by byte, so that the
    // values put in are escaped too. Reserved characters pass as they are, which keeps the '&' and
    // '=' between the query's fields: "name=Al Bo&id=7" becomes "name=Al%20Bo&id=7".
    for (const char character : PlayerData::Instance().GetPlayerTextParse(parts[1])) {
        const std::string_view piece(&character, 1);
        result += Contains("!#$&'()*+,/:;=?@[]", piece) ? std::string(piece) : PercentEncode(piece);
    }
    return result;
}

// Reads the code that a popup was opened with. The InvalidConnectionKey popup is opened without
// parameters, for example, so its way to the title uses ClientDisconnect.
ErrorCode CodeIn(const ValueList& params) {
    return params.AtOr(0).GetOr(ErrorCode::ClientDisconnect);
}

// What a player reads of a lost connection: the server's own words, or in place of a failed connect's technical ones
// a plain sentence. The code and the connection's words go to the log, for whoever looks into it.
std::string ShownReason(const std::string& message, ErrorCode code) {
    LogWarning(Format("Disconnected: {0} (code {1})", message, ToNumber(code)));
    return code == ErrorCode::ConnectFail ? GlobalData::GetLocalizeText("COMMON_ServerConnectFailed") : message;
}

}  // namespace

void GameMain::SetServerDisconnectedHandler() {
    NetworkHandler::Instance().OnServerDisconnectedHandler = Bind(this, &GameMain::OnServerDisconnected);
}

void GameMain::OnServerDisconnected(VRL::ServerType type, ErrorCode code, const std::string& message) {
    AddGameActionLog(eGAME_ACTION_LOG_TYPE::ND, {ToText(ToNumber(code))});
    // Only the game server's loss stops the time sync; the other server types leave it running.
    if (type == VRL::ServerType::GameServer) HalvTime::SetTimeSyncEnable(false);
    ShowIndicator(false);
    CheckDisconnectedReason(code, message, Bind(this, &GameMain::OnRelogin));
}

// The relogin handler is what a new sign-in reports to, whether it starts here at once or later
// from the retry button of the maintenance popup. The other branches do not use it.
void GameMain::CheckDisconnectedReason(ErrorCode code, const std::string& message, delegateLoginProcess relogin) {
    using enum VRL::DisconnectErrorCode;
    // Tested ahead of the switch, whose default branch would cut the message to
    // kShortMessageLength. Here the player gets the server's words in full.
    if (code == kEndedWithNotice) return ShowDisconneted_GotoTitle(message, code);
    switch (code) {
        // These codes need no answer from the player, so neither a popup nor a sign-in follows.
        case Normal:
        case BackToLogin:
        case ClientQuit:
        case ClientDisconnect: return;

        // Clears the custom login host before falling through, so that the sign-in below no longer
        // uses it.
        case VersionToLive: Network::Instance().SetCustomLoginHost("", 0); [[fallthrough]];
        case HeartbeatError:
        case UnknownError:
        // A sign-in that the title or the login popup began goes on there, so that it does not wait for good.
        case PingCheckError: return Relogin(false, std::move(relogin));

        case ConnectFail: return ShowReconnectServer(message, code);
        case LoginDuplicated:
            // Closes the content connections with Normal, one of the codes that this switch passes
            // over in silence, so the duplicate sign-in is the one thing the player is told about.
            NetworkContent::Instance().DisconnectAll(Normal, "");
            SaveMainData::Instance().SetLastLoginPlatform(LoginPlatform::None);
            return ShowDisconneted_GotoTitle(message, code);
        case LoginRegistBlocked: return ShowBlocked(message);
        case VersionInvalid: return ShowClientDownload(message, "POPUP_Update");
        case ClientInvalid: return ShowClientDownload(message, "POPUP_Download");

        case UserLimit:
        case VersionExpire:
        case VersionMax: return POPUP_Message::OpenPopup(message, Bind(this, &GameMain::OnGotoSplash), {code});

        case ServerMaintenance:
        case Shutdown: return ShowMaintenance(message, std::move(relogin));

        case InvalidConnectionKey:
            return POPUP_Message::OpenPopup("Main_InvalidConnectionKey", Bind(this, &GameMain::OnGotoTitle));
        case ClientException:
            Tutorial::Current().CloseGuide(true);
            // OnPopupException passes this code along with a whole error report as the message, so
            // only a short piece of it is shown before the way back to the splash page.
            return POPUP_Message::OpenPopup(
                GlobalData::GetLocalizeText("Main_ClientException",
                                            QJX_Text::EllipsisText(message, kShortMessageLength), code),
                Bind(this, &GameMain::OnGotoSplash), {code});
        default: return ShowDisconneted_GotoTitle(QJX_Text::EllipsisText(message, kShortMessageLength), code);
    }
}

void GameMain::ShowDisconneted_GotoTitle(const std::string& message, ErrorCode code) {
    // The guide is closed before the popup opens, since the only way on from here leaves the page
    // it belongs to.
    Tutorial::Current().CloseGuide(true);
    POPUP_Message::OpenPopup(
        GlobalData::GetLocalizeText("Main_NetworkDisconnectedGoTitle", ShownReason(message, code), ToNumber(code)),
        Bind(this, &GameMain::OnGotoTitle), {code});
}

void GameMain::ShowReconnectServer(const std::string& message, ErrorCode code, delegatePopupCallback callback) {
    Tutorial::Current().CloseGuide(true);
    // A caller may handle the buttons itself; an empty callback gets the usual pair, quit for kNo
    // and a new sign-in for kYes.
    if (!callback) callback = Bind(this, &GameMain::OnReconnectServer);
    POPUP_Message::OpenPopup(
        GlobalData::GetLocalizeText("Main_NetworkDisconnected", ShownReason(message, code), ToNumber(code)),
        {{kNo, "ico_cancel", "POPUP_Exit", true}, {kYes, "ico_ok", "POPUP_Reconnect", true}}, callback, {code});
}

void GameMain::ShowBlocked(const std::string& message) {
    const ServerNotice notice(message);
    POPUP_Message::Buttons buttons{{0, "POPUP_OK", true}};
    // The second button appears only when there is an address to open. The handler compares with
    // kYes, so this number has to equal it.
    if (!notice.address.empty()) buttons.Add({1, "POPUP_GoCS", true});
    // The address is filled with the player's values now, before the popup opens, and not when the
    // button is pressed. Both buttons end the program; the second one opens the address first.
    POPUP_Message::OpenPopup(notice.message, buttons,
                             Bind(this, [this, address = WithPlayerTokens(notice.address)](int button) {
                                 if (button == kYes) DeviceFacts::OpenURL(address);
                                 ApplicationQuit(false);
                             }));
}

void GameMain::ShowClientDownload(const std::string& message, const char* buttonKey) {
    const ServerNotice notice(message);
    // The single button has one outcome, so its number is not looked at: the address is opened if
    // there is one, and the program ends.
    POPUP_Message::OpenPopup(notice.message, {{0, buttonKey, true}}, Bind(this, [this, notice] {
                                 if (!notice.address.empty()) DeviceFacts::OpenURL(notice.address);
                                 ApplicationQuit(false);
                             }));
}

void GameMain::ShowMaintenance(const std::string& message, delegateLoginProcess relogin) {
    const ServerNotice notice(message);
    // The notice's flag gives the first button its meaning. With go_title set it leads to the
    // title; without it, it tries the login again with the handler that was passed in. The label
    // below is chosen by the same flag and must stay in step with this.
    const auto on_answer = [this, notice, relogin](int button) {
        if (button == kYes) {
            OpenURLText(notice.address);
        } else if (notice.go_title) {
            GoToTitle(ErrorCode::ClientDisconnect);
        } else {
            ZQDLogin::Instance().LoginToServer(relogin, false);
        }
    };
    POPUP_Message::OpenPopup(
        notice.message, {{0, notice.go_title ? "POPUP_GoTitle" : "POPUP_Retry", true}, {1, "POPUP_GoNotice", false}},
        Bind(this, on_answer));
}

void GameMain::OnReconnectServer(int button) {
    if (button == kNo) ApplicationQuit(false);
    if (button == kYes) Relogin(true);
}

void GameMain::OnGotoTitle(int, const ValueList& params) {
    GoToTitle(CodeIn(params));
}

void GameMain::OnGotoSplash(int, const ValueList& params) {
    GoToSplash(CodeIn(params));
}

void GameMain::GoToTitle(ErrorCode code) {
    // The title cannot be the way out when it is already the current page, so the game goes back
    // one step further, to the splash page.
    if (CurrentPageName() == "PAGE_Title") return GoToSplash(code);
    Network::Instance().DisconnectAll(code, "");
    LoadPageForce("PAGE_Title", {}, {true});
}

void GameMain::GoToSplash(ErrorCode code) {
    Network::Instance().DisconnectAll(code, "");
    LoadPageForce("PAGE_Splash");
}

void GameMain::Relogin(bool lockInput, delegateLoginProcess handler) {
    // An empty handler falls back to OnRelogin, so a sign-in is never started without someone to
    // take its outcome.
    if (!handler) handler = Bind(this, &GameMain::OnRelogin);
    StartRoutine(ZQDLogin::Instance().LoginWithNetworkCheck(std::move(handler), lockInput));
}

void GameMain::OnRelogin(bool success, eLoginProgress progress, ErrorCode code, const std::string& message) {
    // The new code gets the same treatment as a fresh disconnect. If the retry fails with
    // ConnectFail, for instance, the player gets the reconnect popup again.
    if (!success) return CheckDisconnectedReason(code, message, Bind(this, &GameMain::OnRelogin));
    auto* title = dynamic_cast<TitlePageRole*>(mCurrentPage.Get());
    if (title && progress == eLoginProgress::AccountSelect) return title->GoOnAfterRelogin(progress);
    // Other progress values are not the end of a sign-in, so input and the page are left alone
    // until Finished or FastFinished arrives.
    if (progress != eLoginProgress::Finished && progress != eLoginProgress::FastFinished) return;
    UnlockInput();
    ReloginCheckPage(progress);
}

// A fast login keeps the player's state. A full one replaces it, so no page may go on with what it had.
void GameMain::ReloginCheckPage(eLoginProgress progress) {
    AlarmManager::Instance().Show("POPUP_Login_FastLoginAlarm");
    const bool fast = progress == eLoginProgress::FastFinished;
    // Comes before the test for a current page, so that a page load still under way is dealt with
    // even when no page is there yet.
    LosePageLoad(fast);
    if (!mCurrentPage) return;
    const std::string page = CurrentPageName();
    // Battle is handled apart, because after a fast login it can go on and after a full one the
    // player must first be told that it cannot.
    if (page == "PAGE_Battle") return RepairBattlePage(fast);
    // Left to the title, whose sign-in the login has taken the place of: it must end in something to press.
    if (auto* title = dynamic_cast<TitlePageRole*>(mCurrentPage.Get())) return title->GoOnAfterRelogin(progress);

    if (fast) {
        auto* arena = dynamic_cast<ArenaPageRole*>(mCurrentPage.Get());
        // After a fast login the other pages simply go on. An arena that is searching for an
        // opponent has its search ended, with input unlocked first.
        if (!arena || !arena->IsSearching()) return;
        UnlockInput();
        arena->EndSearching("", true);
    } else if (page == "PAGE_Splash" || page == "PAGE_Title" || page == "PAGE_Prolog") {
        // These pages stay where they are after a full login; only the tooltips and popups that
        // lie on them are closed.
        TooltipManager::Instance().Close();
        PopupManager::Instance().CloseAll();
    } else if (page == "PAGE_Main") {
        // PAGE_Main is already the current page, so it is loaded anew by way of PAGE_PageRelay.
        LoadPage("PAGE_PageRelay", {"PAGE_Main"});
    } else {
        LoadPage("PAGE_Main");
    }
}

void GameMain::RepairBattlePage(bool fast) {
    // The current page must be a BattlePageRole: a failed cast to a reference throws
    // std::bad_cast. The caller makes sure that a page exists and that it is PAGE_Battle.
    auto& battle = dynamic_cast<BattlePageRole&>(*mCurrentPage);
    if (!fast) {
        // The battle is paused before the popup opens, so that it does not run on behind it.
        // Confirming leads to PAGE_Main.
        battle.DoPause(true);
        return POPUP_Message::OpenPopup("COMMON_FastLoginFaild", Bind(this, [this] { LoadPage("PAGE_Main"); }));
    }
    battle.NoteFastRelogin();
    // Some modes need to know about the new connection: the tower and the dungeons through a flag
    // in the player's data, the raid through a packet. The rest need nothing more than the note
    // above.
    switch (battle.BattleMode()) {
        case eBattleMode::SoulTower: PlayerSoulTowerData::Instance().IsRelogin = true; return;
        case eBattleMode::WorldDungeon:
        case eBattleMode::ZuriredirDungeon: return PlayerDungeonData::Instance().SetIsRelogin(true);
        case eBattleMode::RaidGuildCrackBoss: {
            C2CS_BattleGameServerFastLogin request;
            request.battle_mode = battle.BattleMode();
            request.battle_key = battle.BattleKey();
            request.gameserver_guid = ZQDLogin::Instance().GameServerGUID();
            NetworkContent::Instance().SendRaidPacket(request);
            return;
        }
        default: return;
    }
}

}  // namespace zqd
