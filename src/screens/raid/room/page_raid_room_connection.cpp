// The raid room's connection: a short loss is mended by reconnecting and entering the room again; the room's end, a
// ban, the server going down and any other failure end the stay with a message and a return to the lobby.

#include "base/format.h"
#include "client/network_content.h"
#include "net/content_server.h"
#include "net/disconnect_error_code.h"
#include "net/packets/content_server.h"
#include "net/packets/raid_enums.h"
#include "net/packets/raid_room.h"
#include "player/player_raid_data.h"
#include "screens/raid/room/page_raid_room.h"
#include "shell/game_main.h"
#include "system/global_data.h"
#include "ui/alarm_manager.h"
#include "ui/framework/popup_manager.h"
#include "ui/framework/popup_message.h"

namespace zqd {
namespace {

using Code = VRL::DisconnectErrorCode;
using Reason = eGameDisconnectedReason;

}  // namespace

// The page is left only from the popup's callback, so the room stays on screen until the message
// is answered, whichever button that is. An open progress popup is closed before the lobby loads.
void PAGE_RaidRoom::ShowLossAndLeave(const std::string& message) {
    POPUP_Message::OpenPopup(message, Bind(this, [this](int) {
                                 mIsPageExitConfirmIgnore = true;
                                 PopupManager::Instance().CloseCurrentPopupByName("POPUP_Progress");
                                 GameMain::Instance().LoadPage("PAGE_RaidLobby");
                             }));
}

// No exit goes out on a connection that is lost.
bool PAGE_RaidRoom::OnServerDisconnected(ContentServer& server, int error_code, const std::string& message) {
    // The result is false only while a reconnect is being tried, and true where the loss is
    // settled. Codes of two enums share this switch, so their numbers must stay distinct.
    switch (error_code) {
        case ToNumber(Code::Normal): return true;
        case ToNumber(Code::HeartbeatError):
        case ToNumber(Code::UnknownError):
        case ToNumber(Code::PingCheckError):
            // The reconnect runs as a routine and reports to OnServerConnected, which carries on
            // from there.
            StartRoutine(NetworkContent::Instance().ProcessNetworkReconnect(
                &server, Bind(this, &PAGE_RaidRoom::OnServerConnected)));
            return false;
        case ToNumber(Reason::RaidRoomDestroyed):
        case ToNumber(Reason::RaidRoomBan):
            ShowLossAndLeave(PlayerRaidData::Instance().RoomEndMessage(error_code));
            return true;
        case ToNumber(Code::Shutdown):
        case ToNumber(Code::ServerMaintenance):
            GameMain::Instance().CheckDisconnectedReason(static_cast<Code>(error_code), message, {});
            return true;
        // A failed reconnect arrives here as ConnectFail, which has no case of its own, so it ends
        // in the message and doesn't start another attempt.
        default:
            ShowLossAndLeave(GlobalData::GetLocalizeText("PAGE_RaidRoom_RaidServerDisconnected", error_code, message));
            return true;
    }
}

bool PAGE_RaidRoom::OnServerConnected(ContentServer& server, bool connected, bool) {
    if (!connected) return OnServerDisconnected(server, ToNumber(Code::ConnectFail), "");
    // The callback is set before the first request goes out, so a further loss during the re-entry
    // is handled here too. The room is entered only after the reconnect request has been answered.
    PlayerRaidData::Instance().SetOnServerDisconnectedCallback(Bind(this, &PAGE_RaidRoom::OnServerDisconnected));
    C2CS_ContentReconnect request;
    request.prev_socket_userindex = server.PrevSocketUserIndex();
    NetworkContent::Instance().Ask(request, eContentServerFlags::Raid,
                                   Bind(this, &PAGE_RaidRoom::CS2C_ContentReconnectAckHandler));
    return false;
}

// The reply's content is not read; its arrival is the signal to enter. The key comes from
// mRoomData, which must therefore outlive the loss.
void PAGE_RaidRoom::CS2C_ContentReconnectAckHandler(const CS2C_ContentReconnectAck&) {
    PlayerRaidData::Instance().DoRaidRoomEnter(mRoomData->raid_key, Bind(this, &PAGE_RaidRoom::OnRoomEnteredAgain));
}

// Back in the room, nothing that was under way before the loss is waited for any more.
void PAGE_RaidRoom::OnRoomEnteredAgain(bool is_success, int error_code) {
    if (is_success) {
        PopupManager::Instance().CloseCurrentPopupByName("POPUP_Progress");
        // While this flag is set, OnPaused leaves a ready player's state alone, so it has to be
        // cleared for a pause to cancel the ready again.
        mIsGoingToBattle = false;
        // The exchange clears each flag and tells whether it was set, so input is unlocked once
        // for each wait that was pending and not otherwise. A ready flag left standing would also
        // keep AutoBanCheck from counting.
        if (std::exchange(mSendingReadyPacket, false)) GameMain::UnlockInput();
        if (std::exchange(mIsChangingRoomType, false)) GameMain::UnlockInput();
        RefreshRoom();
        // The button follows the member's state after the refresh, not what was pressed before the
        // loss.
        if (const auto self = LocalMember()) UpdateReadyButton(true, self->is_ready);
        return;
    }
    // When the room can't be entered again, an alarm is shown in place of a popup, so the lobby
    // loads at once without an answer. Error code 12 appears as "(12)" after the text.
    mIsPageExitConfirmIgnore = true;
    PlayerRaidData::Instance().ExitRaidRoom(false);
    AlarmManager::Instance().Show(
        Format("{0}({1})", GlobalData::GetLocalizeText("PAGE_RaidRoom_ExitDisconnectMessage"), error_code));
    PopupManager::Instance().CloseCurrentPopupByName("POPUP_Progress");
    GameMain::Instance().LoadPage("PAGE_RaidLobby");
}

}  // namespace zqd
